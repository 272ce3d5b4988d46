/*
 * Reads the phrase notation. Tokens splits the text at spaces into a pitch and a unit count.
 * ParsePhrase turns the units into tick offsets and lengths, and drops rests, which still move
 * time on. Key converts a pitch name to a MIDI key. Malformed input throws std::invalid_argument.
 */
#include "tools/compose_music/Phrase.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace hexmonger::music {

namespace {

struct Token {
    std::string_view pitch;  // "R" for a rest
    std::uint32_t units;
};

int ParseInt(std::string_view digits, std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use every character: an empty string or a trailing character fails. A
    // leading minus is accepted.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        throw std::invalid_argument("bad number in \"" + std::string(token) + "\"");
    }
    return value;
}

std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        // find gives npos for the last token, which the min turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            throw std::invalid_argument("missing length in \"" + std::string(token) + "\"");
        }
        const int units = ParseInt(token.substr(colon + 1), token);
        // Rejects zero and negative counts, such as "C4:-1".
        if (units <= 0) {
            throw std::invalid_argument("empty length in \"" + std::string(token) + "\"");
        }
        tokens.push_back(Token{token.substr(0, colon), static_cast<std::uint32_t>(units)});
        pos = end;
    }
    return tokens;
}

}  // namespace

int Key(std::string_view pitch) {
    // Semitones above C of the letters A..G.
    static constexpr int kLetterSteps[] = {9, 11, 0, 2, 4, 5, 7};
    // Both a letter and at least one more character are required.
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') {
        throw std::invalid_argument("bad pitch \"" + std::string(pitch) + "\"");
    }
    int semitone = kLetterSteps[pitch[0] - 'A'];
    std::size_t octaveAt = 1;
    if (pitch[1] == '#') {
        ++semitone;
        ++octaveAt;
    } else if (pitch[1] == 'b') {
        --semitone;
        ++octaveAt;
    }
    const int octave = ParseInt(pitch.substr(octaveAt), pitch);
    // For example, "Bb2" gives 11 - 1 = 10 and 12 * 3 + 10 = 46, and "C-1" gives key 0.
    const int key = 12 * (octave + 1) + semitone;
    if (key < 0 || key > 127) {
        throw std::invalid_argument("pitch out of range \"" + std::string(pitch) + "\"");
    }
    return key;
}

std::vector<PhraseNote> ParsePhrase(std::string_view text, std::uint32_t unitTicks) {
    std::vector<PhraseNote> notes;
    std::uint32_t offset = 0;
    for (const Token& token : Tokens(text)) {
        const std::uint32_t length = token.units * unitTicks;
        // A rest adds no note, but its length still moves the offset. For example, "A4:3 R:1 C5:2"
        // at 240 ticks puts C5 at offset 960.
        if (token.pitch != "R") {
            notes.push_back(PhraseNote{offset, length, Key(token.pitch)});
        }
        offset += length;
    }
    return notes;
}

std::uint32_t PhraseUnits(std::string_view text) {
    std::uint32_t units = 0;
    for (const Token& token : Tokens(text)) {
        // Rests count towards the total as well.
        units += token.units;
    }
    return units;
}

}  // namespace hexmonger::music
