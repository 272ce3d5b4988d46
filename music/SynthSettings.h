#pragma once

// The FluidSynth settings of the music player, whatever the output. Kept as
// data so that the music's sound can be checked against them offline.

namespace hexmonger {

struct SynthSetting {
    const char* name;
    double value;
    bool integer;  // set with fluid_settings_setint, else fluid_settings_setnum
};

inline constexpr SynthSetting kSynthSettings[] = {
    // Pinning the samples needs privileges, and only complains without them.
    {"synth.lock-memory", 0, true},
    // FluidSynth's own 0.2 sounds faint next to other programs.
    {"synth.gain", 0.5, false},
    // Each piece sets up its channels at its start, so the loop need not
    // reset the synth, which would cut the last notes' release short.
    {"player.reset-synth", 0, true},
    // The pieces sound at most 55 notes at once (layered instruments and
    // release tails included); each voice FluidSynth keeps costs some 10 kB,
    // and it keeps 256 unless told otherwise.
    {"synth.polyphony", 64, true},
};

}  // namespace hexmonger
