// The player whose synthesizer plays in the helper program: FluidSynth is
// loaded in the helper's process, never in the program's, and goes with the
// helper when the player goes.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "music/HelperProcessPlayer.h"

namespace hexmonger {
namespace {

using namespace std::chrono_literals;

bool MapsFluidSynth(const std::string& process) {
    std::ifstream maps("/proc/" + process + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libfluidsynth") != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool Gone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;  // ended and waited for: no zombie left
}

const std::string kChoices = (std::filesystem::path(HEXMONGER_WORKDIR) / "Choices.zub").string();

class HelperProcessPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound server: the helper plays into the null sink.
        unsetenv("PULSE_SERVER");
        unsetenv("XDG_RUNTIME_DIR");
    }
};

TEST_F(HelperProcessPlayerTest, PlaysInTheHelperWhichEndsWithThePlayer) {
    pid_t helper = -1;
    {
        HelperProcessPlayer player(HEXMONGER_MUSIC_HELPER);
        player.SetFileName(kChoices);
        EXPECT_EQ(player.HelperProcess(), -1);  // nothing started before the first Play

        player.Play();
        helper = player.HelperProcess();
        ASSERT_GT(helper, 0);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!MapsFluidSynth(std::to_string(helper)) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(MapsFluidSynth(std::to_string(helper)));
        EXPECT_FALSE(MapsFluidSynth("self"));

        // Stop and another piece go to the same helper.
        player.Stop();
        player.Play();
        EXPECT_EQ(player.HelperProcess(), helper);
    }
    EXPECT_TRUE(Gone(helper));
    EXPECT_FALSE(MapsFluidSynth("self"));
}

TEST_F(HelperProcessPlayerTest, NothingToPlayOrNoHelperLeavesThePlayerSilent) {
    HelperProcessPlayer missingFile(HEXMONGER_MUSIC_HELPER);
    missingFile.SetFileName("no such piece.mid");
    missingFile.Play();
    EXPECT_EQ(missingFile.HelperProcess(), -1);

    HelperProcessPlayer noHelper("/nonexistent/hexmonger-music");
    noHelper.SetFileName(kChoices);
    noHelper.Play();
    noHelper.Play();
    EXPECT_EQ(noHelper.HelperProcess(), -1);
}

TEST_F(HelperProcessPlayerTest, AHelperThatWentIsReplacedOnTheNextPlay) {
    HelperProcessPlayer player(HEXMONGER_MUSIC_HELPER);
    player.SetFileName(kChoices);
    player.Play();
    const pid_t first = player.HelperProcess();
    ASSERT_GT(first, 0);
    kill(first, SIGKILL);
    std::this_thread::sleep_for(50ms);
    player.Play();  // finds the helper gone, and starts another on the next Play
    if (player.HelperProcess() == -1) {
        player.Play();
    }
    EXPECT_GT(player.HelperProcess(), 0);
    EXPECT_NE(player.HelperProcess(), first);
}

}  // namespace
}  // namespace hexmonger
