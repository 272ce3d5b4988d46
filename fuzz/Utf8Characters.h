#pragma once

// The fuzz targets' own reading of UTF-8, written apart from the program's so
// that the two check each other.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hexmonger::fuzz {

// Where characters start: a well-formed UTF-8 sequence is one character,
// every other byte one character by itself. Decoded by value, so that an
// overlong form, a surrogate or a value past U+10FFFF is not well-formed.
struct Characters {
    std::vector<bool> starts;  // one more than the text: the end is a start too
    std::size_t count = 0;
    std::size_t utf16 = 0;
};

inline Characters CountCharacters(std::string_view text) {
    Characters characters;
    characters.starts.assign(text.size() + 1, false);
    std::size_t at = 0;
    while (at < text.size()) {
        characters.starts[at] = true;
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF8 ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
        std::uint32_t value = length == 4   ? lead & 0x07U
                              : length == 3 ? lead & 0x0FU
                                            : lead & 0x1FU;
        bool wellFormed = length > 1 && at + length <= text.size();
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            wellFormed = (next & 0xC0U) == 0x80U;
            value = (value << 6) | (next & 0x3FU);
        }
        if (wellFormed) {
            const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            wellFormed = value >= least && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        }
        if (!wellFormed) {
            length = 1;
        }
        at += length;
        ++characters.count;
        characters.utf16 += length == 4 ? 2 : 1;
    }
    characters.starts[text.size()] = true;
    return characters;
}

}  // namespace hexmonger::fuzz
