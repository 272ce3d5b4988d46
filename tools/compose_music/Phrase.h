#pragma once

// A compact text notation for writing melodies: "A4:3 G4:1 R:2 C5:2" is A4 for
// three units, G4 for one, a rest of two and C5 for two. Pitches are a letter,
// an optional '#' or 'b' and an octave, with C4 = MIDI key 60.

#include <cstdint>
#include <string_view>
#include <vector>

namespace hexmonger::music {

struct PhraseNote {
    std::uint32_t offset;  // ticks from the start of the phrase
    std::uint32_t length;  // ticks
    int key;               // MIDI key
};

/** The MIDI key of a pitch name such as "C4", "F#3" or "Bb2"; throws std::invalid_argument on
 * anything else. */
int Key(std::string_view pitch);

/**
 * The notes of a phrase, each unit `unitTicks` long; rests advance the time
 * without a note. Throws std::invalid_argument on a malformed token.
 */
std::vector<PhraseNote> ParsePhrase(std::string_view text, std::uint32_t unitTicks);

/** The length of a phrase in units (notes and rests together). */
std::uint32_t PhraseUnits(std::string_view text);

}  // namespace hexmonger::music
