// The program does not link FluidSynth: the player loads it, with the forty
// libraries it brings, only when a piece is first to play.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "music/FluidSynthPlayer.h"

namespace hexmonger {
namespace {

using namespace std::chrono_literals;

bool FluidSynthLoaded() {
    for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"}) {
        if (void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(library);
            return true;
        }
    }
    return false;
}

TEST(FluidSynthLoadingTest, LoadsFluidSynthWhenTheFirstPieceIsToPlay) {
    // No sound server: the piece plays into the null sink.
    unsetenv("PULSE_SERVER");
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(FluidSynthLoaded());
    FluidSynthPlayer player;
    player.SetFileName((std::filesystem::path(HEXMONGER_WORKDIR) / "Choices.zub").string());
    EXPECT_FALSE(FluidSynthLoaded());

    player.Play();
    ASSERT_TRUE(player.Settle(10s));  // loading the sound font on a busy machine
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(FluidSynthLoaded());
}

}  // namespace
}  // namespace hexmonger
