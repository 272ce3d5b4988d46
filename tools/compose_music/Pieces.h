#pragma once

// The program's two background pieces, composed for it, as Standard MIDI File bytes.

#include <cstdint>
#include <vector>

namespace hexmonger::music {

/** The normal background music: a calm piece for piano, strings, bass and flute (48 s). */
std::vector<std::uint8_t> ComposeChoices();

/** The Hacker Music: an upbeat techno piece for drums, synth bass, leads and pad (45 s). */
std::vector<std::uint8_t> ComposeTklog();

}  // namespace hexmonger::music
