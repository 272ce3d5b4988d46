#include "core/codetext/ByteText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "core/codetext/Utf8.h"

namespace hexmonger {

namespace {

std::string HexDigits(std::uint32_t value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), HexDigit(value));
        value >>= 4;
    } while (value != 0);
    return digits;
}

std::string PadLeft(std::string text, std::size_t width, char fill) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), fill);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Typed numbers may carry blanks anywhere ("1 2" is twelve): spaces, tabs and
// line feeds are dropped before the number is read.
std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            kept.push_back(c);
        }
    }
    return kept;
}

// "&H" / "&O" numbers, read the old BASIC way: a value that fits in 16 bits is
// a 16-bit signed number (&HFFFF is -1), one that fits in 32 bits a 32-bit
// signed number (&HFFFFFFFF is -1). A longer run of digits is too big for
// either and reads as the largest 32-bit value.
double RadixNumber(std::string_view digits, unsigned radix) {
    std::uint64_t value = 0;
    bool tooBig = false;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) {
            break;
        }
        value = value * radix + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFULL) {
            tooBig = true;
            // Keep reading the digits but stop the value from growing further.
            value = 0xFFFFFFFFULL + 1;
        }
    }
    if (tooBig) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= 0xFFFFU) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The order of magnitude (power of ten) of a decimal number whose digits are
// not all zero: used only to tell an overflow from an underflow.
long long DecimalMagnitude(std::string_view mantissa, std::string_view exponent) {
    long long magnitude = 0;
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        magnitude = static_cast<long long>(whole.size() - firstWhole);
    } else if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        magnitude = -static_cast<long long>(fraction.find_first_not_of('0'));
    }
    // The exponent is saturated: anything beyond a billion is already far out of range.
    long long power = 0;
    bool negative = false;
    for (char c : exponent) {
        if (c == '-') {
            negative = true;
        } else if (IsDigit(c) && power < 1'000'000'000) {
            power = power * 10 + (c - '0');
        }
    }
    return magnitude + (negative ? -power : power);
}

double DecimalNumber(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    std::size_t digitCount = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
        ++digitCount;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
            ++digitCount;
        }
    }
    if (digitCount == 0) {
        return 0.0;
    }
    const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);
    std::string_view exponent;
    // An exponent counts only when digits follow it: "1E" and "1E+" read as 1.
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t end = pos + 1;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
            ++end;
        }
        const std::size_t digitsStart = end;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        if (end > digitsStart) {
            exponent = text.substr(pos + 1, end - pos - 1);
            pos = end;
        }
    }

    // from_chars does not take a '+' sign, and it always reads '.' as the
    // decimal point, whatever the locale.
    std::string number(mantissa);
    if (!exponent.empty()) {
        number += 'e';
        number.append(exponent.front() == '+' ? exponent.substr(1) : exponent);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        value = DecimalMagnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// Characters of a UTF-8 text, so that a typed "ä" stays whole when the text is
// cut into pairs.
std::vector<std::string_view> Utf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t length = CharacterLength(text, start);
        characters.push_back(text.substr(start, length));
        start += length;
    }
    return characters;
}

}  // namespace

std::string HexText16(std::int16_t value) {
    return HexDigits(static_cast<std::uint16_t>(value));
}

std::string HexText32(std::int32_t value) {
    return HexDigits(static_cast<std::uint32_t>(value));
}

double LeadingNumber(std::string_view text) {
    const std::string kept = WithoutBlanks(text);
    const std::string_view number(kept);
    if (number.size() >= 2 && number[0] == '&') {
        if (number[1] == 'H' || number[1] == 'h') {
            return RadixNumber(number.substr(2), 16);
        }
        if (number[1] == 'O' || number[1] == 'o') {
            return RadixNumber(number.substr(2), 8);
        }
    }
    return DecimalNumber(number);
}

std::int32_t RoundedLeadingNumber(std::string_view text) {
    const double value = LeadingNumber(text);
    // Half to even, done by hand so that the floating-point rounding mode does not matter.
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(kMin)) {
        return kMin;
    }
    if (rounded >= static_cast<double>(kMax)) {
        return kMax;
    }
    return static_cast<std::int32_t>(rounded);
}

std::string HexByte(std::int16_t position) {
    return PadLeft(HexText16(position), 2, '0');
}

std::string ItemByte(std::string_view text) {
    return PadLeft(HexText32(RoundedLeadingNumber(text)), 2, '0');
}

std::string AmountBytes(std::string_view text) {
    // Split by character position whatever the length: an amount beyond 16 bits
    // loses its fifth and later digits.
    const std::string hex = PadLeft(HexText32(RoundedLeadingNumber(text)), 4, '0');
    return hex.substr(2, 2) + " " + hex.substr(0, 2);
}

std::string AddressBytes(std::string_view text) {
    std::vector<std::string_view> characters = Utf8Characters(text);
    // A short address is the number without its leading zeros.
    if (characters.size() < 6) {
        characters.insert(characters.begin(), 6 - characters.size(), std::string_view("0"));
    }
    std::string bytes;
    for (std::size_t pair : {4U, 2U, 0U}) {
        bytes.append(characters[pair]);
        bytes.append(characters[pair + 1]);
        bytes.push_back(' ');
    }
    return bytes;
}

std::optional<std::string> LevelByte(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return PadLeft(HexText32(level), 2, '0');
}

std::string ValueByte(std::int16_t position) {
    if (position >= 10) {
        return PadLeft(HexText16(position), 2, '0');
    }
    // Below 10 the position is written in decimal, so nothing chosen (-1) reads "-01".
    const int value = position;
    const std::string digits = PadLeft(std::to_string(value < 0 ? -value : value), 2, '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace hexmonger
