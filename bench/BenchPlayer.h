#pragma once

// The music player a benchmark of the main window runs with. Kept apart from
// BenchSupport.h, which the bare Qt program uses too.

#include <memory>

#include "tests/ui/support/SilentPlayer.h"
#include "music/FluidSynthPlayer.h"
#include "music/MusicPlayer.h"

namespace hexmonger::bench {

/**
 * The real FluidSynth player, whose address goes to `music`; or, with
 * `silent`, one that only takes the file names, and `music` null.
 */
inline std::unique_ptr<MusicPlayer> MusicPlayerFor(bool silent, FluidSynthPlayer*& music) {
    if (silent) {
        music = nullptr;
        return std::make_unique<testkit::SilentPlayer>();
    }
    auto synthesizer = std::make_unique<FluidSynthPlayer>();
    music = synthesizer.get();
    return synthesizer;
}

}  // namespace hexmonger::bench
