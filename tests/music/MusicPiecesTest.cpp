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
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "music/MidiEvents.h"
#include "tests/support/TempFolder.h"

namespace hexmonger {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector rather
// than an error, which the composer test catches with its emptiness check.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the tests need to know of a Standard MIDI File.
struct MidiSummary {
    // Starts at -1, so a summary that Read never filled in cannot pass the format check of 1.
    int format = -1;
    int trackCount = 0;
    double seconds = 0;     // up to the last track's end
    double firstTempo = 0;  // beats per minute at tick 0
    bool drums = false;     // any note on channel 10
};

// Reads the summary off a file, through the player's strict MIDI reader.
class MidiReader {
public:
    // Only a reference is kept, so the byte vector must outlive the reader. Every use here calls
    // Read within the same expression or on a local vector.
    explicit MidiReader(const Bytes& bytes) : m_bytes(bytes) {}

    // One pass of the strict reader fills three things: a tick-to-tempo map, the latest
    // end-of-track tick and the drum flag. After the pass, ticks are turned into seconds by
    // walking the tempo map one segment at a time.
    MidiSummary Read() const {
        MidiSummary summary;
        MidiFileHeader header;
        // Tick 0 is preset to 500000 microseconds per beat, which is 120 bpm and the Standard MIDI
        // File default. A file with no tempo event at tick 0 still has a first tempo, and a real
        // tempo event at tick 0 overwrites this entry.
        std::map<std::uint32_t, std::uint32_t> tempos{
            {0, 500'000}};  // tick -> microseconds per beat
        std::uint32_t end = 0;
        const bool wellFormed = ReadMidiFile(
            std::span(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()), header,
            [&](const MidiEvent& event) {
                // A set-tempo meta event carries three big-endian bytes of microseconds per beat.
                // Every track writes into the same map, so a later event at the same tick replaces
                // an earlier one.
                if (event.status == 0xFF && event.metaType == 0x51 && event.data.size() == 3) {
                    tempos[event.tick] = static_cast<std::uint32_t>(event.Data(0)) << 16 |
                                         static_cast<std::uint32_t>(event.Data(1)) << 8 |
                                         event.Data(2);
                } else if (event.status == 0xFF && event.metaType == 0x2F) {
                    // The end is the largest end-of-track tick over all tracks, so the length runs
                    // to the longest track.
                    end = std::max(end, event.tick);
                } else if (event.IsChannelMessage() && event.Kind() == 0x9 &&
                           event.Channel() == 9 && event.Data(1) > 0) {
                    summary.drums = true;
                }
            });
        // The test catches this and reports it through FAIL, naming the piece.
        if (!wellFormed) {
            throw std::runtime_error("not a well-formed MIDI file");
        }
        const auto division = static_cast<std::uint32_t>(header.division);
        // A division with its top bit set counts SMPTE frames rather than ticks per beat. Zero
        // would divide by zero below. Both are rejected before any seconds are computed.
        if (division == 0 || (division & 0x8000) != 0) {
            throw std::runtime_error("division");
        }
        summary.format = header.format;
        summary.trackCount = header.trackCount;
        // begin() is always the tick 0 entry, because that key is preset. The default 500000 gives
        // 60000000 / 500000 = 120 bpm.
        summary.firstTempo = 60'000'000.0 / tempos.begin()->second;
        // Each tempo entry lasts until the next change or the end, whichever comes first; entries
        // at or past the end add nothing. In the test below, at 96 ticks a beat: 192 ticks at 0.5
        // s a beat is 1 s, then 192 ticks at 1.0 s is 2 s, giving 3 s.
        for (auto it = tempos.begin(); it != tempos.end() && it->first < end; ++it) {
            const auto next = std::next(it);
            const std::uint32_t until = next == tempos.end() ? end : std::min(end, next->first);
            // until is never below it->first, because the loop runs only while it->first < end and
            // map keys ascend. The unsigned subtraction therefore cannot wrap.
            summary.seconds += (until - it->first) * (it->second / 1e6) / division;
        }
        return summary;
    }

private:
    const Bytes& m_bytes;
};

// The file name is relative to both the composer's output folder and the work directory. The
// bounds apply to the tempo at tick 0.
struct PieceCase {
    const char* name;
    double minTempo;  // beats per minute
    double maxTempo;
    bool drums;
};

// Lets gtest print a parameter as the piece name rather than as the struct's raw bytes.
void PrintTo(const PieceCase& piece, std::ostream* out) {
    *out << piece.name;
}

class MusicPieceTest : public ::testing::TestWithParam<PieceCase> {
protected:
    // Runs the composer once for the whole suite. Its exit status is kept so that each comparison
    // test can check it before reading output.
    static void SetUpTestSuite() {
        // A raw pointer, because the folder must outlive every test in the suite; it is deleted
        // only in TearDownTestSuite.
        s_temp = new testkit::TempFolder("compose");
        s_folder = s_temp->Path();
        // The composer path and the folder are each wrapped in double quotes, so spaces in either
        // survive the shell.
        const std::string command =
            std::string("\"") + COMPOSE_MUSIC + "\" \"" + s_folder.string() + "\"";
        s_composerResult = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        delete s_temp;
        s_temp = nullptr;
    }

    static testkit::TempFolder* s_temp;
    static fs::path s_folder;
    static int s_composerResult;
};

testkit::TempFolder* MusicPieceTest::s_temp = nullptr;
fs::path MusicPieceTest::s_folder;
int MusicPieceTest::s_composerResult = -1;

TEST_P(MusicPieceTest, CommittedPieceIsWhatTheComposerWrites) {
    // A failed composer run fails every comparison before any bytes are read.
    ASSERT_EQ(s_composerResult, 0);
    const Bytes fresh = ReadAll(s_folder / GetParam().name);
    const Bytes committed = ReadAll(fs::path(HEXMONGER_WORKDIR) / GetParam().name);
    // Without this check, a piece the composer never wrote would read as empty, and an empty
    // committed file would then match it.
    ASSERT_FALSE(fresh.empty());
    // Comparing with == inside EXPECT_TRUE prints only the message on a mismatch, not two whole
    // byte vectors.
    EXPECT_TRUE(fresh == committed)
        << GetParam().name << " differs from the composer's output; rebuild it with the "
        << "compose_workdir_music target";
}

TEST_P(MusicPieceTest, PieceIsAWellFormedMidiFileOfHalfAMinuteOrMore) {
    // Reads only the committed file, so this test does not depend on the composer run succeeding.
    const Bytes committed = ReadAll(fs::path(HEXMONGER_WORKDIR) / GetParam().name);
    MidiSummary summary;
    try {
        summary = MidiReader(committed).Read();
    } catch (const std::exception& error) {
        // FAIL returns from the test body, so none of the checks below run on a default summary.
        FAIL() << GetParam().name << ": " << error.what();
    }
    EXPECT_EQ(summary.format, 1);
    EXPECT_GE(summary.trackCount, 2);
    EXPECT_GE(summary.seconds, 30.0);
    EXPECT_GE(summary.firstTempo, GetParam().minTempo);
    EXPECT_LE(summary.firstTempo, GetParam().maxTempo);
    EXPECT_EQ(summary.drums, GetParam().drums);
}

// Each instance is named by its file name up to the first dot, for example "Choices.zub" becomes
// "Choices". The name must be a valid gtest name, which a dot is not.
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
    EXPECT_EQ(summary.trackCount, 2);
    EXPECT_DOUBLE_EQ(summary.firstTempo, 120.0);
    // The second track's end at tick 384, not the first track's at 288, sets the length: 192 ticks
    // at 120 bpm plus 192 ticks at 60 bpm.
    EXPECT_DOUBLE_EQ(summary.seconds, 3.0);
    EXPECT_TRUE(summary.drums);
}

}  // namespace
}  // namespace hexmonger
