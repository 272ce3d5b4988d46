// Which presets a piece can sound, and the sound font cut down to them: the
// cut keeps exactly the asked-for presets with their instruments' sample data
// byte for byte, and declines any file it cannot cut faithfully. (That the
// pieces sound the same from the cut-down font is checked by rendering them,
// in the player's tests.)

#include "music/SoundFontSubset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/secrets/SecretsFixtures.h"
#include "music/FluidSynthPlayer.h"

namespace hexmonger {
namespace {

namespace fs = std::filesystem;

// The folder where the committed pieces lie, taken from a build-time macro.
const fs::path kWorkdir = HEXMONGER_WORKDIR;

// A file that cannot be opened gives an empty vector, which the piece tables then treat as
// malformed MIDI.
std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists the set bits in ascending order, so the result compares directly with the sorted expected
// vectors.
std::vector<int> Programs(const std::bitset<128>& programs) {
    std::vector<int> list;
    for (int i = 0; i < 128; ++i) {
        if (programs.test(static_cast<std::size_t>(i))) {
            list.push_back(i);
        }
    }
    return list;
}

// A format 1 MIDI file of the given tracks, each given as its events (delta
// times included) without the end-of-track event.
std::vector<char> Midi(std::initializer_list<std::vector<int>> tracks) {
    // The track count fills only the low byte of its field. The division is 96 ticks a beat.
    std::vector<char> file{
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<char>(tracks.size()), 0, 96};
    // Each track is taken by value, so the end-of-track event can be appended without touching the
    // caller's list.
    for (std::vector<int> track : tracks) {
        track.insert(track.end(), {0, 0xFF, 0x2F, 0});
        // The chunk length is written as one byte in the lowest position. This is correct only for
        // tracks under 256 bytes; every track in these tables is far shorter.
        file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<char>(track.size())});
        for (const int byte : track) {
            file.push_back(static_cast<char>(byte));
        }
    }
    return file;
}

// The expected melodic programs and drum kits, each listed in ascending order as Programs returns
// them.
struct PieceCase {
    const char* what;
    std::vector<char> midi;
    std::vector<int> melodic;
    std::vector<int> drumKits;
};

TEST(PresetsOfPieceTest, ProgramChangesAndTheStartingPresetsOfChannelsThatSoundBeforeOne) {
    // Every program change counts, even with no note after it, as the controller case shows.
    // Preset 0 (kit 0 on channel 10) counts only when a note-on of nonzero velocity sounds on a
    // channel before that track's first program change. The other-track case shows that a program
    // change in one track does not cover a note in another.
    const PieceCase cases[] = {
        {"a program change before the notes", Midi({{0, 0xC0, 48, 0, 0x90, 60, 100}}), {48}, {}},
        {"a note before the program change", Midi({{0, 0x90, 60, 100, 10, 0xC0, 48}}), {0, 48}, {}},
        {"a program change in another track decides nothing",
         Midi({{0, 0xC0, 48}, {0, 0x90, 60, 100}}),
         {0, 48},
         {}},
        {"channel 10 plays drum kits",
         Midi({{0, 0x99, 36, 100, 0, 0xC9, 25, 0, 0x99, 38, 90}}),
         {},
         {0, 25}},
        {"running status, and a note-on of velocity 0 is a note-off",
         Midi({{0, 0x90, 60, 0, 0, 62, 0, 0, 0xC0, 5, 0, 0x90, 60, 100, 0, 64, 100}}),
         {5},
         {}},
        {"meta events and controllers pass",
         Midi({{0, 0xFF, 0x03, 1, 'x', 0, 0xB3, 0, 8, 0, 0xC3, 1}}),
         {1},
         {}},
        {"Choices", ReadBytes(kWorkdir / "Choices.zub"), {0, 32, 48, 73}, {}},
        {"Tklog", ReadBytes(kWorkdir / "Tklog.zub"), {38, 80, 81, 89}, {0}},
    };
    for (const PieceCase& piece : cases) {
        // nullopt means the reader gave up on the file, which every case in this table must avoid.
        const std::optional<PiecePresets> presets = PresetsOfPiece(piece.midi);
        ASSERT_TRUE(presets.has_value()) << piece.what;
        EXPECT_EQ(Programs(presets->melodic), piece.melodic) << piece.what;
        EXPECT_EQ(Programs(presets->drumKits), piece.drumKits) << piece.what;
    }
}

TEST(PresetsOfPieceTest, GivesUpOnSystemExclusiveAndOnAnythingNotWellFormed) {
    std::vector<char> truncated = ReadBytes(kWorkdir / "Choices.zub");
    // Losing the last five bytes cuts into the final track, short of the length its chunk header
    // states.
    truncated.resize(truncated.size() - 5);
    const std::pair<const char*, std::vector<char>> cases[] = {
        {"system exclusive", Midi({{0, 0xF0, 3, 0x7E, 0x7F, 0xF7, 0, 0xC0, 1}})},
        {"data without a status", Midi({{0, 60, 100}})},
        {"a data byte above 127", Midi({{0, 0x90, 60, 0x80}})},
        {"a cut-off file", truncated},
        {"bytes after the last track",
         [] {
             // One stray zero byte after the last track chunk is enough to be refused.
             std::vector<char> file = Midi({{0, 0xC0, 1}});
             file.push_back(0);
             return file;
         }()},
        {"events after the end of a track", Midi({{0, 0xFF, 0x2F, 0, 0, 0xC0, 1}})},
        {"not MIDI at all", std::vector<char>{'R', 'I', 'F', 'F'}},
        {"nothing", std::vector<char>{}},
    };
    for (const auto& [what, midi] : cases) {
        EXPECT_FALSE(PresetsOfPiece(midi).has_value()) << what;
    }
}

// Contains takes a bank and a program. Bank 128 looks up the drum kits. Other banks look up
// melodic programs by program alone, so banks 0 and 8 both find program 48.
TEST(PiecePresetsTest, ContainsWithoutAndUnion) {
    PiecePresets presets;
    presets.melodic.set(48);
    presets.drumKits.set(0);
    EXPECT_TRUE(presets.Contains(0, 48));
    EXPECT_TRUE(presets.Contains(8, 48));  // a variation bank of the same program
    EXPECT_FALSE(presets.Contains(128, 48));
    EXPECT_TRUE(presets.Contains(128, 0));
    EXPECT_FALSE(presets.Contains(0, 0));

    PiecePresets loaded;
    loaded.drumKits.set(0);
    EXPECT_EQ(Programs(presets.Without(loaded).melodic), std::vector<int>{48});
    EXPECT_TRUE(presets.Without(loaded).drumKits.none());
    EXPECT_TRUE(presets.Without(presets).None());
    loaded |= presets;
    EXPECT_EQ(Programs(loaded.melodic), std::vector<int>{48});
}

// Builds the value from p[3] down to p[0], so p[0] is least significant, as RIFF fields are.
std::uint32_t U32(const char* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(p[i]);
    }
    return value;
}

// Where a chunk's data starts in a sound font file.
std::size_t ChunkData(const std::vector<char>& font, std::string_view tag) {
    // Finds the first occurrence of the tag anywhere in the bytes and skips 8 bytes, its 4-byte
    // tag and 4-byte size. The chunk's size therefore sits 4 bytes before the returned offset.
    return static_cast<std::size_t>(std::search(font.begin(), font.end(), tag.begin(), tag.end()) -
                                    font.begin()) +
           8;
}

struct Sample {
    std::string name;
    std::vector<char> points;  // from its start to its end
};

// The samples of a sound font file, as its sample headers name them.
std::vector<Sample> Samples(const std::vector<char>& font) {
    // The header chunk's size is read from the 4 bytes just before its data.
    const std::size_t headers = ChunkData(font, "shdr");
    const std::size_t data = ChunkData(font, "smpl");
    std::vector<Sample> samples;
    // The last header closes the list.
    for (std::size_t at = headers; at + 2 * 46 <= headers + U32(&font[headers - 4]); at += 46) {
        const char* header = &font[at];
        // The start and end at header offsets 20 and 24 count 16-bit sample points, so they are
        // doubled to give byte offsets into the sample data.
        const auto from = static_cast<std::ptrdiff_t>(data + 2 * U32(header + 20));
        const auto to = static_cast<std::ptrdiff_t>(data + 2 * U32(header + 24));
        // The name field is 20 bytes and may lack a terminating NUL, so strnlen bounds it.
        samples.push_back({std::string(header, strnlen(header, 20)),
                           std::vector<char>(font.begin() + from, font.begin() + to)});
    }
    return samples;
}

// A copy of the system's sound font to spoil, in a folder of its own.
class SoundFontSubsetTest : public testkit::TempDirTest {
protected:
    // A missing font fails here with a clear message, rather than letting the later chunk searches
    // run on nothing.
    void SetUp() override {
        TempDirTest::SetUp();
        m_font = ReadBytes(kDefaultSoundFont);
        ASSERT_GT(m_font.size(), 1000u) << "the sound font is missing";
    }

    // Each call writes a newly numbered file, so every spoiled case is cut from a path of its own.
    std::string Write(const std::vector<char>& bytes) {
        const fs::path file = Dir() / ("font" + std::to_string(m_written++) + ".sf2");
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

    std::vector<char> m_font;
    int m_written = 0;
};

TEST_F(SoundFontSubsetTest, KeepsTheAskedForPresetsWithTheirSampleDataByteForByte) {
    PiecePresets keep;
    keep.melodic.set(48);  // Strings
    keep.drumKits.set(0);  // Standard
    const std::optional<SoundFontSubset> subset = SoundFontSubset::Cut(kDefaultSoundFont, keep);
    ASSERT_TRUE(subset.has_value());
    // The pairs are bank and program. They are sorted so the check does not depend on the order
    // Presets gives them.
    std::vector<std::pair<int, int>> presets = subset->Presets();
    std::sort(presets.begin(), presets.end());
    EXPECT_EQ(presets, (std::vector<std::pair<int, int>>{{0, 48}, {128, 0}}));

    std::vector<char> cut(subset->Size());
    // Read takes an offset, a buffer and a length, and fails when offset plus length runs past the
    // end. Reading the full size from offset 1 overruns by one byte.
    ASSERT_TRUE(subset->Read(0, cut.data(), cut.size()));
    EXPECT_FALSE(subset->Read(1, cut.data(), cut.size()));  // past its end
    EXPECT_LT(cut.size(), m_font.size() / 5);
    const std::vector<Sample> original = Samples(m_font);
    const std::vector<Sample> kept = Samples(cut);
    EXPECT_GT(kept.size(), 10u);
    for (const Sample& sample : kept) {
        // Kept samples are matched by name and content rather than by position, and their points
        // must equal the original's byte for byte.
        EXPECT_TRUE(std::any_of(original.begin(), original.end(),
                                [&sample](const Sample& o) {
                                    return o.name == sample.name && o.points == sample.points;
                                }))
            << sample.name << " is not as in the sound font";
    }
}

// Open succeeds only for kFileName and only while a Loading object lives; the real font's path is
// refused even then. ReadCallback returns 0 for a full read and -1 when too few bytes remain. Seek
// rejects a negative position, and SEEK_CUR adds to the current one, so 8 then 4 leaves Tell at
// 12.
TEST_F(SoundFontSubsetTest, FluidSynthOpensItOnlyUnderItsNameWhileLoading) {
    PiecePresets keep;
    keep.melodic.set(0);
    const std::optional<SoundFontSubset> subset = SoundFontSubset::Cut(kDefaultSoundFont, keep);
    ASSERT_TRUE(subset.has_value());
    // No Loading exists yet, so even the subset's own name opens nothing.
    EXPECT_EQ(SoundFontSubset::Open(SoundFontSubset::kFileName), nullptr);
    const SoundFontSubset::Loading loading(*subset);
    EXPECT_EQ(SoundFontSubset::Open(kDefaultSoundFont), nullptr);
    void* file = SoundFontSubset::Open(SoundFontSubset::kFileName);
    ASSERT_NE(file, nullptr);
    char riff[4];
    EXPECT_EQ(SoundFontSubset::ReadCallback(riff, 4, file), 0);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
    EXPECT_EQ(SoundFontSubset::Seek(file, 0, SEEK_END), 0);
    EXPECT_EQ(SoundFontSubset::Tell(file), static_cast<long long>(subset->Size()));
    EXPECT_EQ(SoundFontSubset::ReadCallback(riff, 1, file), -1);
    EXPECT_EQ(SoundFontSubset::Seek(file, -1, SEEK_SET), -1);
    EXPECT_EQ(SoundFontSubset::Seek(file, 8, SEEK_SET), 0);
    EXPECT_EQ(SoundFontSubset::Seek(file, 4, SEEK_CUR), 0);
    EXPECT_EQ(SoundFontSubset::Tell(file), 12);
    EXPECT_EQ(SoundFontSubset::Close(file), 0);
}

TEST_F(SoundFontSubsetTest, DeclinesWhatItCannotCutFaithfully) {
    PiecePresets keep;
    keep.melodic.set(0);
    // Copies the original font and overwrites bytes starting at the given offset.
    const auto spoiled = [this](std::size_t at, std::initializer_list<char> bytes) {
        std::vector<char> font = m_font;
        std::copy(bytes.begin(), bytes.end(), font.begin() + static_cast<std::ptrdiff_t>(at));
        return font;
    };
    std::vector<char> truncated = m_font;
    truncated.resize(truncated.size() / 2);
    const std::size_t shdr = ChunkData(m_font, "shdr");
    const std::pair<const char*, std::vector<char>> cases[] = {
        {"compressed samples (version 3)", spoiled(ChunkData(m_font, "ifil"), {3, 0})},
        {"sample data other than one smpl chunk",
         spoiled(ChunkData(m_font, "smpl") - 8, {'s', 'm', '2', '4'})},
        {"a cut-off file", truncated},
        {"another RIFF file", spoiled(8, {'W', 'A', 'V', 'E'})},
        {"sample pointers outside the sample data",
         [&] {
             std::vector<char> font = m_font;
             for (std::size_t header = shdr; header + 46 < shdr + U32(&font[shdr - 4]);
                  header += 46) {
                 // Byte 26 is the third byte of the end field at offset 24. Setting it to 0x7F
                 // puts the end at least 0x7F0000 points in.
                 font[header + 26] = 0x7F;  // each sample's end far past the data
             }
             return font;
         }()},
    };
    for (const auto& [what, font] : cases) {
        // Each spoiled font goes through Write, because Cut reads only from a path.
        EXPECT_FALSE(SoundFontSubset::Cut(Write(font), keep).has_value()) << what;
    }
    EXPECT_FALSE(SoundFontSubset::Cut((Dir() / "missing.sf2").string(), keep).has_value());
    // Written the same way, the unspoiled copy must cut, so the failures above come from the
    // spoiling and not from Write.
    EXPECT_TRUE(SoundFontSubset::Cut(Write(m_font), keep).has_value()) << "the unspoiled copy";
}

}  // namespace
}  // namespace hexmonger
