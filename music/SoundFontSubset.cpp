#include "music/SoundFontSubset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "music/MidiEvents.h"

namespace hexmonger {

// ---- Which presets a piece can select.

bool PiecePresets::Contains(int bank, int program) const {
    if (program < 0 || program >= 128 || bank < 0) {
        return false;
    }
    return bank == kDrumBank ? drumKits.test(static_cast<std::size_t>(program))
                             : melodic.test(static_cast<std::size_t>(program));
}

PiecePresets PiecePresets::Without(const PiecePresets& other) const {
    PiecePresets rest;
    rest.melodic = melodic & ~other.melodic;
    rest.drumKits = drumKits & ~other.drumKits;
    return rest;
}

PiecePresets& PiecePresets::operator|=(const PiecePresets& other) {
    melodic |= other.melodic;
    drumKits |= other.drumKits;
    return *this;
}

std::optional<PiecePresets> PresetsOfPiece(std::span<const char> midi) {
    // A note sounds with the preset its channel starts with (program 0)
    // unless a program change for the channel came before it. Only within a
    // track is that order certain: the synthesizer's player takes the tracks'
    // events one track after the other for each stretch of time it plays.
    constexpr int kDrumChannel = 9;  // channel 10, counted from 1
    PiecePresets presets;
    bool exclusive = false;
    int track = -1;
    std::bitset<16> programChosen;
    MidiFileHeader header;
    const bool wellFormed = ReadMidiFile(midi, header, [&](const MidiEvent& event) {
        if (event.track != track) {
            track = event.track;
            programChosen.reset();
        }
        if (event.status == 0xF0 || event.status == 0xF7) {
            exclusive = true;  // may change what a channel plays
        }
        if (!event.IsChannelMessage()) {
            return;
        }
        const auto channel = static_cast<std::size_t>(event.Channel());
        auto& programs = event.Channel() == kDrumChannel ? presets.drumKits : presets.melodic;
        if (event.Kind() == 0xC) {
            programs.set(event.Data(0));
            programChosen.set(channel);
        } else if (event.Kind() == 0x9 && event.Data(1) > 0 && !programChosen.test(channel)) {
            programs.set(0);
        }
    });
    if (!wellFormed || exclusive) {
        return std::nullopt;
    }
    return presets;
}

// ---- The sound font's structure.

namespace {

// Record sizes of the nine lists of a sound font's preset data, in their order.
constexpr std::size_t kPresetHeader = 38;
constexpr std::size_t kBag = 4;
constexpr std::size_t kModulator = 10;
constexpr std::size_t kGenerator = 4;
constexpr std::size_t kInstrumentHeader = 22;
constexpr std::size_t kSampleHeader = 46;
constexpr std::array<std::pair<std::string_view, std::size_t>, 9> kLists{{
    {"phdr", kPresetHeader},
    {"pbag", kBag},
    {"pmod", kModulator},
    {"pgen", kGenerator},
    {"inst", kInstrumentHeader},
    {"ibag", kBag},
    {"imod", kModulator},
    {"igen", kGenerator},
    {"shdr", kSampleHeader},
}};
enum List { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr };

constexpr std::uint16_t kInstrumentGenerator = 41;
constexpr std::uint16_t kSampleIdGenerator = 53;
// Sample types: mono, right, left, linked; anything else (compressed, ROM) is not cut.
constexpr std::uint16_t kPlainTypes = 1 | 2 | 4 | 8;
// The standard asks for 46 zero points after each sample; the synthesizer may
// read into them, so they travel with the sample.
constexpr std::uint64_t kGuardPoints = 46;

std::uint16_t U16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) |
                                      static_cast<std::uint8_t>(p[1]) << 8);
}
std::uint32_t U32(const char* p) {
    return static_cast<std::uint32_t>(U16(p)) | static_cast<std::uint32_t>(U16(p + 2)) << 16;
}
void PutU16(char* p, std::uint32_t value) {
    p[0] = static_cast<char>(value & 0xFF);
    p[1] = static_cast<char>((value >> 8) & 0xFF);
}
void PutU32(char* p, std::uint32_t value) {
    PutU16(p, value & 0xFFFF);
    PutU16(p + 2, value >> 16);
}

bool ReadAt(int fd, std::uint64_t offset, char* to, std::uint64_t count) {
    while (count > 0) {
        const ssize_t got = pread(fd, to, count, static_cast<off_t>(offset));
        if (got <= 0) {
            return false;
        }
        to += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::uint64_t>(got);
    }
    return true;
}

struct ChunkHeader {
    std::array<char, 4> id{};
    std::uint64_t data = 0;  // where its data starts
    std::uint32_t size = 0;
    bool Is(std::string_view tag) const { return std::string_view(id.data(), 4) == tag; }
    std::uint64_t End() const { return data + size + (size & 1); }  // with its pad byte
};

std::optional<ChunkHeader> ChunkAt(int fd, std::uint64_t offset, std::uint64_t limit) {
    char bytes[8];
    if (offset + 8 > limit || !ReadAt(fd, offset, bytes, 8)) {
        return std::nullopt;
    }
    ChunkHeader chunk;
    std::memcpy(chunk.id.data(), bytes, 4);
    chunk.data = offset + 8;
    chunk.size = U32(bytes + 4);
    if (chunk.data + chunk.size > limit) {
        return std::nullopt;
    }
    return chunk;
}

// A LIST chunk of the given type at `offset`: its header, with data after the type.
std::optional<ChunkHeader> ListAt(int fd, std::uint64_t offset, std::uint64_t limit,
                                  std::string_view type) {
    const std::optional<ChunkHeader> list = ChunkAt(fd, offset, limit);
    char bytes[4];
    if (!list || !list->Is("LIST") || list->size < 4 || !ReadAt(fd, list->data, bytes, 4) ||
        std::string_view(bytes, 4) != type) {
        return std::nullopt;
    }
    return list;
}

// One of the nine lists: its records, the last one being the terminal record.
struct Records {
    const char* data = nullptr;
    std::size_t size = 0;  // of a record
    std::size_t count = 0;
    const char* At(std::size_t i) const { return data + i * size; }
};

// The preset data, with the indices between its lists checked, so that cutting
// never reads out of bounds.
class PresetData {
public:
    bool Parse(const std::vector<char>& bytes) {
        std::size_t pos = 0;
        for (std::size_t i = 0; i < kLists.size(); ++i) {
            if (bytes.size() - pos < 8 ||
                std::string_view(bytes.data() + pos, 4) != kLists[i].first) {
                return false;
            }
            const std::uint32_t size = U32(bytes.data() + pos + 4);
            pos += 8;
            if (size > bytes.size() - pos || size % kLists[i].second != 0 ||
                size < kLists[i].second) {
                return false;
            }
            m_lists[i] = Records{bytes.data() + pos, kLists[i].second, size / kLists[i].second};
            pos += size;
        }
        return Indices(kPhdr, 24, kPbag) && Indices(kInst, 20, kIbag) && Indices(kPbag, 0, kPgen) &&
               Indices(kPbag, 2, kPmod) && Indices(kIbag, 0, kIgen) && Indices(kIbag, 2, kImod);
    }

    const Records& operator[](List list) const { return m_lists[list]; }

    // The zones of header `i` of a header list, and the generators or
    // modulators of zone `i` of a bag list: [first, last).
    std::pair<std::size_t, std::size_t> Range(List list, std::size_t indexAt, std::size_t i) const {
        const Records& records = m_lists[list];
        return {U16(records.At(i) + indexAt), U16(records.At(i + 1) + indexAt)};
    }

private:
    // Each header's or zone's first index into `to`, rising, within `to`'s records.
    bool Indices(List from, std::size_t indexAt, List to) const {
        std::size_t previous = 0;
        for (std::size_t i = 0; i < m_lists[from].count; ++i) {
            const std::size_t index = U16(m_lists[from].At(i) + indexAt);
            if (index < previous || index >= m_lists[to].count) {
                return false;
            }
            previous = index;
        }
        return true;
    }

    std::array<Records, kLists.size()> m_lists;
};

// Appends a list's records to `out` as a chunk.
void AppendChunk(std::vector<char>& out, std::string_view tag, const std::vector<char>& body) {
    out.insert(out.end(), tag.begin(), tag.end());
    char size[4];
    PutU32(size, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), size, size + 4);
    out.insert(out.end(), body.begin(), body.end());
}

// The records of one list of the cut-down font, and the index of each kept
// item of the original list in it.
struct Kept {
    std::vector<char> records;
    std::map<std::size_t, std::size_t> newIndex;
};

// Copies the zones of the kept headers (presets or instruments) with their
// generators and modulators; `link` is the generator that names the next
// level down (instrument or sample), remapped through `linked`.
void CopyZones(const PresetData& data, List headers, std::size_t bagIndexAt, List bags,
               List generators, List modulators, std::uint16_t link,
               const std::map<std::size_t, std::size_t>& keptHeaders,
               const std::map<std::size_t, std::size_t>& linked, std::array<Kept, 9>& out) {
    for (const auto& [old, fresh] : keptHeaders) {
        std::vector<char> header(data[headers].At(old), data[headers].At(old) + data[headers].size);
        PutU16(header.data() + bagIndexAt,
               static_cast<std::uint32_t>(out[bags].records.size() / kBag));
        out[headers].records.insert(out[headers].records.end(), header.begin(), header.end());
        const auto [firstZone, lastZone] = data.Range(headers, bagIndexAt, old);
        for (std::size_t zone = firstZone; zone < lastZone; ++zone) {
            char bag[kBag];
            PutU16(bag, static_cast<std::uint32_t>(out[generators].records.size() / kGenerator));
            PutU16(bag + 2,
                   static_cast<std::uint32_t>(out[modulators].records.size() / kModulator));
            out[bags].records.insert(out[bags].records.end(), bag, bag + kBag);
            const auto [firstMod, lastMod] = data.Range(bags, 2, zone);
            out[modulators].records.insert(out[modulators].records.end(),
                                           data[modulators].At(firstMod),
                                           data[modulators].At(lastMod));
            const auto [firstGen, lastGen] = data.Range(bags, 0, zone);
            for (std::size_t g = firstGen; g < lastGen; ++g) {
                char generator[kGenerator];
                std::memcpy(generator, data[generators].At(g), kGenerator);
                if (U16(generator) == link) {
                    PutU16(generator + 2,
                           static_cast<std::uint32_t>(linked.at(U16(generator + 2))));
                }
                out[generators].records.insert(out[generators].records.end(), generator,
                                               generator + kGenerator);
            }
        }
    }
    // The terminal records, pointing past the last zone, generator and modulator.
    const auto terminal = [&](List list, std::size_t last) {
        out[list].records.insert(out[list].records.end(), data[list].At(last),
                                 data[list].At(last) + data[list].size);
    };
    std::vector<char> header(data[headers].At(data[headers].count - 1),
                             data[headers].At(data[headers].count - 1) + data[headers].size);
    PutU16(header.data() + bagIndexAt, static_cast<std::uint32_t>(out[bags].records.size() / kBag));
    out[headers].records.insert(out[headers].records.end(), header.begin(), header.end());
    char bag[kBag];
    PutU16(bag, static_cast<std::uint32_t>(out[generators].records.size() / kGenerator));
    PutU16(bag + 2, static_cast<std::uint32_t>(out[modulators].records.size() / kModulator));
    out[bags].records.insert(out[bags].records.end(), bag, bag + kBag);
    terminal(modulators, data[modulators].count - 1);
    terminal(generators, data[generators].count - 1);
}

// The items of the next level down that the kept headers' zones name through
// generator `link`, numbered in their original order; false if one is out of range.
bool Linked(const PresetData& data, List headers, std::size_t bagIndexAt, List bags,
            List generators, std::uint16_t link, std::size_t itemCount,
            const std::map<std::size_t, std::size_t>& keptHeaders,
            std::map<std::size_t, std::size_t>& linked) {
    for (const auto& [old, fresh] : keptHeaders) {
        const auto [firstZone, lastZone] = data.Range(headers, bagIndexAt, old);
        for (std::size_t zone = firstZone; zone < lastZone; ++zone) {
            const auto [firstGen, lastGen] = data.Range(bags, 0, zone);
            for (std::size_t g = firstGen; g < lastGen; ++g) {
                if (U16(data[generators].At(g)) != link) {
                    continue;
                }
                const std::size_t item = U16(data[generators].At(g) + 2);
                if (item >= itemCount) {
                    return false;
                }
                linked.emplace(item, 0);
            }
        }
    }
    std::size_t next = 0;
    for (auto& [old, fresh] : linked) {
        fresh = next++;
    }
    return true;
}

}  // namespace

std::optional<SoundFontSubset> SoundFontSubset::Cut(const std::string& path,
                                                    const PiecePresets& keep) {
    SoundFontSubset subset;
    subset.m_source = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (subset.m_source < 0 || fstat(subset.m_source, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    const int fd = subset.m_source;

    // RIFF "sfbk" holding, in this order, LIST INFO, LIST sdta and LIST pdta.
    char riff[12];
    if (fileSize < 12 || !ReadAt(fd, 0, riff, 12) || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "sfbk" || U32(riff + 4) != fileSize - 8) {
        return std::nullopt;
    }
    const std::optional<ChunkHeader> info = ListAt(fd, 12, fileSize, "INFO");
    const std::optional<ChunkHeader> sdta =
        info ? ListAt(fd, info->End(), fileSize, "sdta") : std::nullopt;
    const std::optional<ChunkHeader> pdta =
        sdta ? ListAt(fd, sdta->End(), fileSize, "pdta") : std::nullopt;
    if (!pdta) {
        return std::nullopt;
    }
    // Version 2 (16-bit samples, not compressed); ifil is the first INFO chunk.
    const std::optional<ChunkHeader> ifil = ChunkAt(fd, info->data + 4, info->data + info->size);
    char version[4];
    if (!ifil || !ifil->Is("ifil") || ifil->size != 4 || !ReadAt(fd, ifil->data, version, 4) ||
        U16(version) != 2) {
        return std::nullopt;
    }
    // The sample data is one smpl chunk and nothing else (no 24-bit sm24 part).
    const std::optional<ChunkHeader> smpl = ChunkAt(fd, sdta->data + 4, sdta->data + sdta->size);
    if (!smpl || !smpl->Is("smpl") || smpl->End() != sdta->data + sdta->size) {
        return std::nullopt;
    }
    const std::uint64_t samplePoints = smpl->size / 2;

    std::vector<char> presetBytes(pdta->size - 4);
    PresetData data;
    if (!ReadAt(fd, pdta->data + 4, presetBytes.data(), presetBytes.size()) ||
        !data.Parse(presetBytes)) {
        return std::nullopt;
    }

    // The presets to keep, then the instruments they name, then the samples.
    std::map<std::size_t, std::size_t> presets;
    for (std::size_t i = 0; i + 1 < data[kPhdr].count; ++i) {
        const int program = U16(data[kPhdr].At(i) + 20);
        const int bank = U16(data[kPhdr].At(i) + 22);
        if (keep.Contains(bank, program)) {
            presets.emplace(i, presets.size());
            subset.m_presets.emplace_back(bank, program);
        }
    }
    std::map<std::size_t, std::size_t> instruments;
    std::map<std::size_t, std::size_t> samples;
    if (!Linked(data, kPhdr, 24, kPbag, kPgen, kInstrumentGenerator, data[kInst].count - 1, presets,
                instruments) ||
        !Linked(data, kInst, 20, kIbag, kIgen, kSampleIdGenerator, data[kShdr].count - 1,
                instruments, samples)) {
        return std::nullopt;
    }
    std::array<Kept, 9> kept;
    CopyZones(data, kPhdr, 24, kPbag, kPgen, kPmod, kInstrumentGenerator, presets, instruments,
              kept);
    CopyZones(data, kInst, 20, kIbag, kIgen, kImod, kSampleIdGenerator, instruments, samples, kept);

    // Each kept sample's points, loop and guard points included, one after
    // the other; its header's pointers moved along with them.
    struct Stretch {
        std::uint64_t from;
        std::uint64_t points;
    };
    std::vector<Stretch> stretches;
    std::uint64_t placed = 0;
    for (const auto& [old, fresh] : samples) {
        std::vector<char> header(data[kShdr].At(old), data[kShdr].At(old) + kSampleHeader);
        const std::uint64_t start = U32(header.data() + 20);
        const std::uint64_t end = U32(header.data() + 24);
        const std::uint64_t loopStart = U32(header.data() + 28);
        const std::uint64_t loopEnd = U32(header.data() + 32);
        // Pointers that the synthesizer corrects against the whole sample data
        // would be corrected differently against a part of it. Only a loop of
        // no length may point before the start: moved with the sample, its
        // pointers are corrected to the same places either way.
        const bool noLoop = loopStart == loopEnd;
        if (start > end || end > samplePoints || (U16(header.data() + 44) & ~kPlainTypes) != 0 ||
            loopStart > samplePoints || loopEnd > samplePoints ||
            (!noLoop && (loopStart < start || loopEnd < start))) {
            return std::nullopt;
        }
        std::uint64_t last = end;
        for (const std::uint64_t point : {loopStart, loopEnd}) {
            if (point >= start) {
                last = std::max(last, point);
            }
        }
        const std::uint64_t points = std::min(samplePoints, last + kGuardPoints) - start;
        const auto moved = [&](std::uint64_t point) {
            return static_cast<std::uint32_t>(placed + point -
                                              start);  // wraps like the synthesizer's
        };
        PutU32(header.data() + 20, moved(start));
        PutU32(header.data() + 24, moved(end));
        PutU32(header.data() + 28, moved(loopStart));
        PutU32(header.data() + 32, moved(loopEnd));
        // The synthesizer ignores a stereo sample's partner; a partner left out is named as 0.
        const auto partner = samples.find(U16(header.data() + 42));
        PutU16(header.data() + 42,
               partner != samples.end() ? static_cast<std::uint32_t>(partner->second) : 0);
        kept[kShdr].records.insert(kept[kShdr].records.end(), header.begin(), header.end());
        stretches.push_back({smpl->data + 2 * start, points});
        placed += points;
    }
    const char* endOfSamples = data[kShdr].At(data[kShdr].count - 1);
    kept[kShdr].records.insert(kept[kShdr].records.end(), endOfSamples,
                               endOfSamples + kSampleHeader);

    // The file: RIFF sfbk { LIST INFO (as it was), LIST sdta { smpl }, LIST pdta }.
    std::vector<char> presetList{'p', 'd', 't', 'a'};
    for (std::size_t i = 0; i < kLists.size(); ++i) {
        AppendChunk(presetList, kLists[i].first, kept[i].records);
    }
    std::vector<char> infoList(info->size);
    if (!ReadAt(fd, info->data, infoList.data(), infoList.size())) {
        return std::nullopt;
    }
    if (infoList.size() % 2 != 0) {
        infoList.push_back('\0');
    }
    const std::uint64_t sampleBytes = 2 * placed;
    const std::uint64_t riffSize =
        4 + 8 + info->size + (info->size & 1) + 8 + 4 + 8 + sampleBytes + 8 + presetList.size();
    if (riffSize > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }

    std::vector<char>& held = subset.m_held;
    const auto chunkHeader = [&held](std::string_view tag, std::uint64_t size) {
        held.insert(held.end(), tag.begin(), tag.end());
        char bytes[4];
        PutU32(bytes, static_cast<std::uint32_t>(size));
        held.insert(held.end(), bytes, bytes + 4);
    };
    chunkHeader("RIFF", riffSize);
    held.insert(held.end(), {'s', 'f', 'b', 'k'});
    chunkHeader("LIST", info->size);
    held.insert(held.end(), infoList.begin(), infoList.end());
    chunkHeader("LIST", 4 + 8 + sampleBytes);
    held.insert(held.end(), {'s', 'd', 't', 'a'});
    chunkHeader("smpl", sampleBytes);
    subset.m_pieces.push_back({0, held.size(), 0, 0, true});
    std::uint64_t offset = held.size();
    for (const Stretch& stretch : stretches) {
        subset.m_pieces.push_back({offset, 2 * stretch.points, stretch.from, 0, false});
        offset += 2 * stretch.points;
    }
    const std::size_t presetsAt = held.size();
    chunkHeader("LIST", presetList.size());
    held.insert(held.end(), presetList.begin(), presetList.end());
    subset.m_pieces.push_back({offset, held.size() - presetsAt, 0, presetsAt, true});
    return subset;
}

SoundFontSubset::SoundFontSubset(SoundFontSubset&& other) noexcept
    : m_source(std::exchange(other.m_source, -1)),
      m_held(std::move(other.m_held)),
      m_pieces(std::move(other.m_pieces)),
      m_presets(std::move(other.m_presets)) {}

SoundFontSubset& SoundFontSubset::operator=(SoundFontSubset&& other) noexcept {
    if (this != &other) {
        if (m_source >= 0) {
            close(m_source);
        }
        m_source = std::exchange(other.m_source, -1);
        m_held = std::move(other.m_held);
        m_pieces = std::move(other.m_pieces);
        m_presets = std::move(other.m_presets);
    }
    return *this;
}

SoundFontSubset::~SoundFontSubset() {
    if (m_source >= 0) {
        close(m_source);
    }
}

std::uint64_t SoundFontSubset::Size() const {
    return m_pieces.empty() ? 0 : m_pieces.back().offset + m_pieces.back().size;
}

bool SoundFontSubset::Read(std::uint64_t offset, char* to, std::uint64_t count) const {
    if (offset > Size() || count > Size() - offset) {
        return false;
    }
    // The first piece that ends after the offset.
    auto piece =
        std::upper_bound(m_pieces.begin(), m_pieces.end(), offset,
                         [](std::uint64_t at, const Piece& p) { return at < p.offset + p.size; });
    for (; count > 0; ++piece) {
        const std::uint64_t within = offset - piece->offset;
        const std::uint64_t take = std::min(count, piece->size - within);
        if (piece->held) {
            std::memcpy(to, m_held.data() + piece->heldOffset + within, take);
        } else if (!ReadAt(m_source, piece->sourceOffset + within, to, take)) {
            return false;
        }
        to += take;
        offset += take;
        count -= take;
    }
    return true;
}

// ---- FluidSynth's view of it as a file.

namespace {

thread_local const SoundFontSubset* tLoading = nullptr;

struct OpenFile {
    const SoundFontSubset* subset;
    std::uint64_t position = 0;
};

constexpr int kOk = 0;       // FLUID_OK
constexpr int kFailed = -1;  // FLUID_FAILED

}  // namespace

SoundFontSubset::Loading::Loading(const SoundFontSubset& subset) {
    tLoading = &subset;
}

SoundFontSubset::Loading::~Loading() {
    tLoading = nullptr;
}

void* SoundFontSubset::Open(const char* fileName) {
    if (tLoading == nullptr || fileName == nullptr || std::strcmp(fileName, kFileName) != 0) {
        return nullptr;
    }
    return new OpenFile{tLoading};
}

int SoundFontSubset::ReadCallback(void* buffer, long long count, void* handle) {
    auto* file = static_cast<OpenFile*>(handle);
    if (count < 0 || !file->subset->Read(file->position, static_cast<char*>(buffer),
                                         static_cast<std::uint64_t>(count))) {
        return kFailed;
    }
    file->position += static_cast<std::uint64_t>(count);
    return kOk;
}

int SoundFontSubset::Seek(void* handle, long long offset, int origin) {
    auto* file = static_cast<OpenFile*>(handle);
    long long base = 0;
    if (origin == SEEK_CUR) {
        base = static_cast<long long>(file->position);
    } else if (origin == SEEK_END) {
        base = static_cast<long long>(file->subset->Size());
    } else if (origin != SEEK_SET) {
        return kFailed;
    }
    if (offset < -base || base + offset > static_cast<long long>(file->subset->Size())) {
        return kFailed;
    }
    file->position = static_cast<std::uint64_t>(base + offset);
    return kOk;
}

long long SoundFontSubset::Tell(void* handle) {
    return static_cast<long long>(static_cast<OpenFile*>(handle)->position);
}

int SoundFontSubset::Close(void* handle) {
    delete static_cast<OpenFile*>(handle);
    return kOk;
}

}  // namespace hexmonger
