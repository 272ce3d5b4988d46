// The music files' names and the player calls of start, switch and quit,
// against a player that records what it was told and which files lay in the
// working directory at that moment.

#include "music/BackgroundMusic.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

namespace hexmonger {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted; folders end in '/'.
std::string Listing(const fs::path& folder) {
    // Sorting makes the result independent of the order the directory is iterated in; the names
    // are joined with single spaces, and an empty folder gives "".
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

// Each call is recorded with the folder listing at that moment, so a test can tell whether a
// rename came before or after the player was told something.
class RecordingPlayer : public MusicPlayer {
public:
    explicit RecordingPlayer(fs::path folder) : m_folder(std::move(folder)) {}

    void SetFileName(const std::string& name) override {
        m_name = name;
        Record("FileName=\"" + name + "\"");
    }
    // Returns the last name set, "" until SetFileName is first called.
    std::string FileName() const override { return m_name; }
    void Play() override { Record("Play"); }
    void Stop() override { Record("Stop"); }

    /** Every call so far, each with the folder's listing when it came; then forgets them. */
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }

private:
    void Record(const std::string& call) {
        m_calls.push_back(call + " [" + Listing(m_folder) + "]");
    }

    fs::path m_folder;
    std::string m_name;
    std::vector<std::string> m_calls;
};

// m_temp is declared before m_folder, so m_folder is taken from a folder that already exists.
class BackgroundMusicTest : public ::testing::Test {
protected:
    // Each file holds its own name, so that a file that was overwritten shows.
    void Create(const std::string& name) { std::ofstream(m_folder / name) << name; }
    // Reads the whole file; a missing file yields "".
    std::string Content(const std::string& name) const {
        std::ifstream in(m_folder / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testkit::TempFolder m_temp{"music"};
    fs::path m_folder = m_temp.Path();
};

TEST_F(BackgroundMusicTest, StartGivesTheRestingFileItsPlayingNameBeforePlaying) {
    Create("Choices.zub");
    Create("Tklog.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);

    music.Start();

    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "FileName=\"Choices.mid\" [Choices.mid Tklog.zub]",
                                      "Play [Choices.mid Tklog.zub]",
                                  }));
    EXPECT_EQ(Content("Choices.mid"), "Choices.zub");
}

// A name ending in '/' stands for a folder rather than a file.
struct StartCase {
    const char* label;
    std::vector<std::string> files;  // made before the start
    std::string after;               // the listing after it
};

// Makes gtest print only the label for a case.
void PrintTo(const StartCase& start, std::ostream* out) {
    *out << start.label;
}

class StartWithoutRestingFileTest : public BackgroundMusicTest,
                                    public ::testing::WithParamInterface<StartCase> {};

// Start leaves every case's folder exactly as it found it, yet still names Choices.mid and plays.
// For example, in PlayingNameTaken both Choices.zub and Choices.mid exist, the listing stays
// "Choices.mid Choices.zub", and the Choices.mid already there keeps its own content.
TEST_P(StartWithoutRestingFileTest, RenamesNothingAndPlaysChoicesAllTheSame) {
    for (const std::string& name : GetParam().files) {
        // Drops the trailing '/' to get the folder name.
        if (name.back() == '/') {
            fs::create_directory(m_folder / name.substr(0, name.size() - 1));
        } else {
            Create(name);
        }
    }
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);

    music.Start();

    const std::string after = GetParam().after;
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "FileName=\"Choices.mid\" [" + after + "]",
                                      "Play [" + after + "]",
                                  }));
    EXPECT_EQ(Listing(m_folder), after);
    for (const std::string& name : GetParam().files) {
        if (name.back() != '/') {
            EXPECT_EQ(Content(name), name) << name << " was overwritten";
        }
    }
}

// The label also becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartWithoutRestingFileTest,
    ::testing::Values(
        StartCase{"LastRunDidNotQuit", {"Choices.mid"}, "Choices.mid"},
        StartCase{"NoMusicFileAtAll", {}, ""},
        StartCase{"NameDiffersInCase", {"choices.zub"}, "choices.zub"},
        StartCase{"UpperCaseExtension", {"Choices.ZUB"}, "Choices.ZUB"},
        StartCase{"FolderOfThatName", {"Choices.zub/"}, "Choices.zub/"},
        StartCase{"PlayingNameTaken", {"Choices.zub", "Choices.mid"}, "Choices.mid Choices.zub"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.label); });

// The first switch stops the player, renames Tklog.zub to Tklog.mid before naming it, and returns
// true for the Hacker Music. The second switch returns false and goes back to Choices.mid, leaving
// Tklog.mid where it is. The third switch renames nothing.
TEST_F(BackgroundMusicTest, SwitchGoesToTheHackerMusicAndBackWithTheCheckMark) {
    Create("Choices.zub");
    Create("Tklog.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);
    music.Start();
    player.TakeCalls();

    EXPECT_TRUE(music.SwitchPiece());
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "Stop [Choices.mid Tklog.zub]",
                                      "FileName=\"Tklog.mid\" [Choices.mid Tklog.mid]",
                                      "Play [Choices.mid Tklog.mid]",
                                  }));

    EXPECT_FALSE(music.SwitchPiece());
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "Stop [Choices.mid Tklog.mid]",
                                      "FileName=\"Choices.mid\" [Choices.mid Tklog.mid]",
                                      "Play [Choices.mid Tklog.mid]",
                                  }));

    // "Tklog.zub" is gone now: the Hacker Music plays under the name it has.
    EXPECT_TRUE(music.SwitchPiece());
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "Stop [Choices.mid Tklog.mid]",
                                      "FileName=\"Tklog.mid\" [Choices.mid Tklog.mid]",
                                      "Play [Choices.mid Tklog.mid]",
                                  }));
}

TEST_F(BackgroundMusicTest, SwitchBeforeAnyMusicGoesToTheNormalMusic) {
    // Anything but exactly "Choices.mid" counts as not playing the normal music.
    Create("Choices.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);

    EXPECT_FALSE(music.SwitchPiece());
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "Stop [Choices.zub]",
                                      "FileName=\"Choices.mid\" [Choices.mid]",
                                      "Play [Choices.mid]",
                                  }));
}

// Both recorded listings still show Choices.mid, so the file gets back its resting name only after
// the player has been given the empty name.
TEST_F(BackgroundMusicTest, PutAwayReleasesTheFileBeforeItsRestingNameIsGiven) {
    Create("Choices.zub");
    Create("Tklog.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);
    music.Start();
    player.TakeCalls();

    music.PutAway();

    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "Stop [Choices.mid Tklog.zub]",
                                      "FileName=\"\" [Choices.mid Tklog.zub]",
                                  }));
    EXPECT_EQ(Listing(m_folder), "Choices.zub Tklog.zub");
    EXPECT_EQ(player.FileName(), "");
}

// Only Choices.mid goes back to .zub; Tklog stays Tklog.mid.
TEST_F(BackgroundMusicTest, PutAwayDuringTheHackerMusicLeavesTklogUnderItsPlayingName) {
    Create("Choices.zub");
    Create("Tklog.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);
    music.Start();
    music.SwitchPiece();

    music.PutAway();

    EXPECT_EQ(Listing(m_folder), "Choices.zub Tklog.mid");
}

// With both names present from the start, nothing is renamed and both files keep their own
// content.
TEST_F(BackgroundMusicTest, PutAwayNeverOverwritesARestingFile) {
    Create("Choices.mid");
    Create("Choices.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);
    music.Start();

    music.PutAway();

    EXPECT_EQ(Listing(m_folder), "Choices.mid Choices.zub");
    EXPECT_EQ(Content("Choices.mid"), "Choices.mid");
    EXPECT_EQ(Content("Choices.zub"), "Choices.zub");
}

TEST_F(BackgroundMusicTest, PutAwayWithoutAnyMusicFileChangesNothing) {
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);
    music.Start();

    music.PutAway();

    EXPECT_EQ(Listing(m_folder), "");
    // Even with no music files present, the player is still left with the empty name.
    EXPECT_EQ(player.TakeCalls().back(), "FileName=\"\" []");
}

// While music is off, Start and SwitchPiece call nothing on the player and rename nothing;
// SetOn(true) then renames and plays the chosen Tklog.
TEST_F(BackgroundMusicTest, OffFromTheStartTheFilesRestAndThePlayerIsNeverAskedToPlay) {
    Create("Choices.zub");
    Create("Tklog.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder, /*on=*/false);

    music.Start();
    EXPECT_TRUE(music.SwitchPiece());  // only the choice changes
    EXPECT_TRUE(player.TakeCalls().empty());
    EXPECT_EQ(Listing(m_folder), "Choices.zub Tklog.zub");

    music.SetOn(true);  // the chosen piece plays
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "FileName=\"Tklog.mid\" [Choices.zub Tklog.mid]",
                                      "Play [Choices.zub Tklog.mid]",
                                  }));
}

// Turning the music off renames only the playing Tklog.mid back to .zub; Choices.mid keeps its
// playing name. The switch that follows returns false, which moves the choice back to the normal
// music while the music is off.
TEST_F(BackgroundMusicTest, TurnedOffThePlayingPieceStopsAndGetsItsRestingName) {
    Create("Choices.zub");
    Create("Tklog.zub");
    RecordingPlayer player(m_folder);
    BackgroundMusic music(player, m_folder);
    music.Start();
    ASSERT_TRUE(music.SwitchPiece());
    player.TakeCalls();

    music.SetOn(false);
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{
                                      "Stop [Choices.mid Tklog.mid]",
                                      "FileName=\"\" [Choices.mid Tklog.mid]",
                                  }));
    EXPECT_EQ(Listing(m_folder), "Choices.mid Tklog.zub");
    EXPECT_FALSE(music.SwitchPiece());

    // Handed to a fresh player while off, the music plays there once on.
    RecordingPlayer fresh(m_folder);
    // After UsePlayer, the old player gets no calls; the fresh one plays Choices.mid while
    // Tklog.zub rests.
    music.UsePlayer(fresh);
    music.SetOn(true);
    EXPECT_TRUE(player.TakeCalls().empty());
    EXPECT_EQ(fresh.TakeCalls().back(), "Play [Choices.mid Tklog.zub]");
    EXPECT_EQ(fresh.FileName(), "Choices.mid");
}

}  // namespace
}  // namespace hexmonger
