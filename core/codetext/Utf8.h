#pragma once

// Characters of a UTF-8 text that may not be UTF-8 at all: a well-formed
// sequence is one character, and every byte that does not start one is a
// character by itself (as a text box shows it, one replacement mark a byte).

#include <cstddef>
#include <string_view>

namespace hexmonger {

/** Bytes of the character that starts at `at` (1 to 4); 1 for a byte that starts no well-formed
 * sequence. */
constexpr std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;   // the range of the second byte, which rules out
    unsigned char high = 0xBF;  // overlong forms, surrogates and values past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (at + length > text.size()) {
        return 1;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) {
        return 1;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

/** UTF-16 code units of a character of `length` bytes: a four-byte character needs two. */
constexpr std::size_t Utf16Units(std::size_t length) {
    return length == 4 ? 2 : 1;
}

}  // namespace hexmonger
