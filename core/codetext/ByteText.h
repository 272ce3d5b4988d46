#pragma once

// Byte texts: the conversions that turn what the user chose or typed into the
// two-digit upper-case hexadecimal byte texts of the game's control codes.
// All functions are pure; none throws or has undefined behaviour on any input.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexmonger {

// Each character's value as a hexadecimal digit: a table, as the explainer
// asks it of every digit of every byte it reads.
inline constexpr std::array<signed char, 256> kHexDigitValues = [] {
    std::array<signed char, 256> values{};
    for (int i = 0; i < 256; ++i) {
        values[i] = static_cast<signed char>(i >= '0' && i <= '9'   ? i - '0'
                                             : i >= 'A' && i <= 'F' ? i - 'A' + 10
                                             : i >= 'a' && i <= 'f' ? i - 'a' + 10
                                                                    : -1);
    }
    return values;
}();

/** The hex digit of the low four bits of `value`: upper case, or lower case when `lower`. */
constexpr char HexDigit(unsigned value, bool lower = false) {
    return "0123456789ABCDEF0123456789abcdef"[(value & 0xFU) + (lower ? 16U : 0U)];
}

/** The value of a hexadecimal digit of either case; -1 for any other character. */
constexpr int HexDigitValue(char c) {
    return kHexDigitValues[static_cast<unsigned char>(c)];
}

/** Upper-case hex digits of a 16-bit value, no leading zeros; negatives as two's complement (-1 -> "FFFF"). */
std::string HexText16(std::int16_t value);

/** Upper-case hex digits of a 32-bit value, no leading zeros; negatives as two's complement (-1 -> "FFFFFFFF"). */
std::string HexText32(std::int32_t value);

/**
 * The leading number of a typed text. Spaces, tabs and line feeds are removed
 * wherever they stand; then the longest beginning that forms a decimal number
 * (sign, digits, '.', exponent E) is read, or a hexadecimal (&H) or octal (&O)
 * number. The decimal point is always '.', whatever the locale.
 * Returns 0 for a text that does not begin with a number.
 */
double LeadingNumber(std::string_view text);

/**
 * The leading number rounded half to even into a 32-bit signed integer.
 * Values beyond the 32-bit range are clamped to the nearest bound.
 */
std::int32_t RoundedLeadingNumber(std::string_view text);

/** A list position as byte text: at least two hex digits ("0A"); -1 (nothing chosen) gives "FFFF". */
std::string HexByte(std::int16_t position);

/** A decimal item number as byte text: 80 -> "50"; outside 0..255 gives three or eight digits. */
std::string ItemByte(std::string_view text);

/** A decimal amount as "LL HH" (little-endian, no trailing space): 4660 -> "34 12". */
std::string AmountBytes(std::string_view text);

/**
 * A hex address typed high byte first, as its three bytes low byte first, each
 * followed by one space: "123456" -> "56 34 12 ". Characters are copied as
 * typed (case and non-hex characters kept). A text shorter than six
 * characters is the number with its leading zeros left out, so it is padded
 * with "0" on the left first: "1234" -> "34 12 00 ".
 */
std::string AddressBytes(std::string_view text);

/** A decimal level 0..99 as two hex digits ("99" -> "63"); no result for an empty, non-whole or negative text. */
std::optional<std::string> LevelByte(std::string_view text);

/** A position on the value list as two characters: 0..23 -> "00".."17"; -1 (nothing chosen) -> "-01". */
std::string ValueByte(std::int16_t position);

}  // namespace hexmonger
