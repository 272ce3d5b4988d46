// The committed pieces are exactly what the composer writes, and each is a
// well-formed MIDI file that lasts at least half a minute.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Reads the file's bytes in binary mode. A file that cannot be opened gives an empty vector, which
// the byte-comparison test rejects.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the tests need to know of a Standard MIDI File.
struct MidiSummary {
    int format = -1;
    int trackCount = 0;
    double seconds = 0;     // up to the last track's end
    double firstTempo = 0;  // beats per minute at tick 0
    bool drums = false;     // any note on channel 10
};

// Walks a Standard MIDI File forward from m_pos and throws runtime_error at the first malformed
// structure. m_pos is never reset, so Read works only once per reader. The reader holds a
// reference, so the byte vector must outlive it.
class MidiReader {
public:
    explicit MidiReader(const Bytes& bytes) : m_bytes(bytes) {}

    MidiSummary Read() {
        Expect("MThd");
        if (Number(4) != 6) {
            throw std::runtime_error("header length");
        }
        MidiSummary summary;
        summary.format = static_cast<int>(Number(2));
        summary.trackCount = static_cast<int>(Number(2));
        const std::uint32_t division = Number(2);
        // A division of 0 would divide by zero in the time sum. A set top bit means SMPTE timecode
        // rather than ticks per beat, which this reader does not measure.
        if (division == 0 || (division & 0x8000) != 0) {
            throw std::runtime_error("division");
        }

        // Keyed by tick. The default of 500000 microseconds a beat is 120 bpm, and a tempo event
        // at tick 0 replaces it. One map is shared by all tracks, so tempo events from any track
        // count.
        std::map<std::uint32_t, std::uint32_t> tempos{
            {0, 500'000}};  // tick -> microseconds per beat
        std::uint32_t end = 0;
        for (int track = 0; track < summary.trackCount; ++track) {
            end = std::max(end, ReadTrack(tempos, summary.drums));
        }
        // Rejects trailing bytes, so the header's track count must match the chunks actually
        // present.
        if (m_pos != m_bytes.size()) {
            throw std::runtime_error("bytes after the last track");
        }

        summary.firstTempo = 60'000'000.0 / tempos.begin()->second;
        // Adds one segment per tempo, clipped to the latest track end: ticks × seconds per beat ÷
        // ticks per beat. In the test below, at division 96, 0 to 192 at 0.5 s gives 1 s, and 192
        // to 384 at 1.0 s gives 2 s. Tempos at or past end add nothing.
        for (auto it = tempos.begin(); it != tempos.end() && it->first < end; ++it) {
            const auto next = std::next(it);
            const std::uint32_t until = next == tempos.end() ? end : std::min(end, next->first);
            summary.seconds += (until - it->first) * (it->second / 1e6) / division;
        }
        return summary;
    }

private:
    // Reads one MTrk chunk, summing delta times into an absolute tick. It records tempo changes
    // into the shared map, sets drums on a sounding channel-10 note, and returns the tick of the
    // end-of-track event.
    std::uint32_t ReadTrack(std::map<std::uint32_t, std::uint32_t>& tempos, bool& drums) {
        Expect("MTrk");
        const std::uint32_t length = Number(4);
        const std::size_t trackEnd = m_pos + length;
        std::uint32_t tick = 0;
        std::uint8_t status = 0;
        while (m_pos < trackEnd) {
            tick += VariableLength();
            std::uint8_t byte = Byte();
            // Steps back so the byte is read again as the first data byte under the last channel
            // status. If no channel status came before, status is 0 and the event is rejected
            // below.
            if (byte < 0x80) {  // running status: the byte is data
                --m_pos;
                byte = status;
            }
            if (byte == 0xFF) {
                const std::uint8_t type = Byte();
                const std::uint32_t length = VariableLength();
                if (type == 0x2F) {
                    // The end-of-track event must carry no data and finish exactly at the chunk's
                    // declared length.
                    if (length != 0 || m_pos != trackEnd) {
                        throw std::runtime_error("end of track is not last");
                    }
                    return tick;
                }
                if (type == 0x51) {
                    tempos[tick] = Number(3);
                } else {
                    Skip(length);
                }
            } else if (byte == 0xF0 || byte == 0xF7) {
                Skip(VariableLength());
            } else if (byte >= 0x80) {
                status = byte;
                const int kind = byte >> 4;
                const std::uint8_t first = Byte();
                // Program change (C) and channel pressure (D) carry one data byte; every other
                // channel message carries two.
                const std::uint8_t second = (kind == 0xC || kind == 0xD) ? 0 : Byte();
                if (first > 0x7F || second > 0x7F) {
                    throw std::runtime_error("data byte above 127");
                }
                // A note-on with velocity 0 acts as a note-off, so it does not count. Low nibble 9
                // is channel 10 in one-based numbering.
                if (kind == 0x9 && (byte & 0x0F) == 9 && second > 0) {
                    drums = true;
                }
            } else {
                throw std::runtime_error("data without a status");
            }
        }
        throw std::runtime_error("track without an end");
    }

    void Expect(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) {
            if (Byte() != static_cast<std::uint8_t>(tag[i])) {
                throw std::runtime_error(std::string("expected ") + tag);
            }
        }
    }
    std::uint8_t Byte() {
        if (m_pos >= m_bytes.size()) {
            throw std::runtime_error("file ends early");
        }
        return m_bytes[m_pos++];
    }
    void Skip(std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            Byte();
        }
    }
    // Big-endian: 0x07 0xA1 0x20 gives 500000.
    std::uint32_t Number(int byteCount) {
        std::uint32_t value = 0;
        for (int i = 0; i < byteCount; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }
    // Seven bits per byte, and a set high bit means more bytes follow, up to four. 0x81 0x40 gives
    // (1 << 7) | 0x40 = 192, and 0x83 0x00 gives 384.
    std::uint32_t VariableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t byte = Byte();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        throw std::runtime_error("variable-length number too long");
    }

    const Bytes& m_bytes;
    std::size_t m_pos = 0;
};

struct PieceCase {
    const char* name;
    double minTempo;  // beats per minute
    double maxTempo;
    bool drums;
};

void PrintTo(const PieceCase& piece, std::ostream* out) {
    *out << piece.name;
}

class MusicPieceTest : public ::testing::TestWithParam<PieceCase> {
protected:
    // Runs once before every case. It makes a fresh temporary folder and has the composer write
    // into it. The result is stored rather than asserted here, so a failing composer fails only
    // the byte-comparison cases, while the well-formedness cases still read the committed files.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "hexmonger-compose-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder. It
        // returns null on failure.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        s_folder = pattern;
        const std::string command =
            std::string("\"") + COMPOSE_MUSIC + "\" \"" + s_folder.string() + "\"";
        // 0 means the shell and composer succeeded. It stays at -1 if this line never ran.
        s_composerResult = std::system(command.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    static fs::path s_folder;
    static int s_composerResult;
};

fs::path MusicPieceTest::s_folder;
int MusicPieceTest::s_composerResult = -1;

TEST_P(MusicPieceTest, CommittedPieceIsWhatTheComposerWrites) {
    ASSERT_EQ(s_composerResult, 0);
    const Bytes fresh = ReadAll(s_folder / GetParam().name);
    const Bytes committed = ReadAll(fs::path(HEXMONGER_WORKDIR) / GetParam().name);
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == committed)
        << GetParam().name << " differs from the composer's output; rebuild it with the "
        << "compose_workdir_music target";
}

TEST_P(MusicPieceTest, PieceIsAWellFormedMidiFileOfHalfAMinuteOrMore) {
    const Bytes committed = ReadAll(fs::path(HEXMONGER_WORKDIR) / GetParam().name);
    MidiSummary summary;
    // Any parse error becomes a failure naming the piece. FAIL also returns from the test, so the
    // checks below never see a default summary.
    try {
        summary = MidiReader(committed).Read();
    } catch (const std::exception& error) {
        FAIL() << GetParam().name << ": " << error.what();
    }
    EXPECT_EQ(summary.format, 1);
    EXPECT_GE(summary.trackCount, 2);
    EXPECT_GE(summary.seconds, 30.0);
    EXPECT_GE(summary.firstTempo, GetParam().minTempo);
    EXPECT_LE(summary.firstTempo, GetParam().maxTempo);
    EXPECT_EQ(summary.drums, GetParam().drums);
}

// Each case is named after its file name up to the first dot, so "Choices.zub" becomes "Choices".
// Test names must not contain the dot.
INSTANTIATE_TEST_SUITE_P(Pieces, MusicPieceTest,
                         ::testing::Values(PieceCase{"Choices.zub", 60, 96, false},
                                           PieceCase{"Tklog.zub", 120, 140, true}),
                         [](const ::testing::TestParamInfo<PieceCase>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(MidiReaderTest, MeasuresTimeAcrossTempoChanges) {
    // Two tracks at 96 ticks a beat: 120 bpm for 192 ticks (1 s), then 60 bpm.
    // The first track ends at tick 288, the second at 384 (2 s more).
    // clang-format off
    const Bytes file{
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
        'M', 'T', 'r', 'k', 0, 0, 0, 19,
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // 500000 us a beat
        0x81, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // at 192: 1000000 us a beat
        0x60, 0xFF, 0x2F, 0x00,                          // end at 288
        'M', 'T', 'r', 'k', 0, 0, 0, 13,
        0x00, 0x99, 36, 100,                             // a kick on channel 10
        0x83, 0x00, 0x89, 36, 0,                         // off at 384
        0x00, 0xFF, 0x2F, 0x00,
    };
    // clang-format on
    const MidiSummary summary = MidiReader(file).Read();
    // The end is the later of 288 and 384. The drum flag comes from the 0x99 note-on with velocity
    // 100; the 0x89 note-off plays no part.
    EXPECT_EQ(summary.trackCount, 2);
    EXPECT_DOUBLE_EQ(summary.firstTempo, 120.0);
    EXPECT_DOUBLE_EQ(summary.seconds, 3.0);
    EXPECT_TRUE(summary.drums);
}

}  // namespace
