// The leading-number reader and the six conversions over arbitrary text.
//
// Input: the bytes are the typed text, whatever they hold (NULs, broken UTF-8,
// any length). The first two bytes, when present, are also a 16-bit list
// position, little-endian, for the two conversions that take a position.
//
// Beyond "no crash and no undefined behaviour", every result is checked
// against a reference computed here by other means (the C library's strtod
// and printf), so a wrong byte text fails as loudly as a crash.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/codetext/ByteText.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/Utf8Characters.h"

namespace hexmonger::fuzz {
namespace {

constexpr auto kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto kInt32Max = std::numeric_limits<std::int32_t>::max();

template <typename... Args>
std::string Printed(const char* format, Args... args) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            kept.push_back(c);
        }
    }
    return kept;
}

// Where the grammar of a typed number and that of strtod agree: texts made
// only of digits, signs, points and exponent letters. (strtod also reads
// "0x..", "inf" and "nan", which are not numbers here.)
bool IsPlainDecimal(std::string_view text) {
    return text.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

bool IsRadixNumber(std::string_view kept) {
    return kept.size() >= 2 && kept[0] == '&' &&
           (kept[1] == 'H' || kept[1] == 'h' || kept[1] == 'O' || kept[1] == 'o');
}

// "&H" and "&O" numbers: up to 16 bits a signed 16-bit value, up to 32 bits a
// signed 32-bit value, beyond that the largest 32-bit value.
void CheckRadixNumber(const std::string& kept, double value) {
    const bool hex = kept[1] == 'H' || kept[1] == 'h';
    const std::size_t end = kept.find_first_not_of(hex ? "0123456789ABCDEFabcdef" : "01234567", 2);
    const std::string digits = kept.substr(2, end == std::string::npos ? end : end - 2);
    errno = 0;
    const unsigned long long number = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 8);
    double expected = 0;
    if (errno == ERANGE || number > 0xFFFFFFFFULL) {
        expected = kInt32Max;
    } else if (number <= 0xFFFFU) {
        expected = static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
    } else {
        expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    }
    Check(value == expected, "an &H/&O number reads as a 16-bit, then 32-bit signed value");
}

void CheckLeadingNumber(std::string_view text, double value) {
    Check(std::isfinite(value), "LeadingNumber is finite");
    const std::string kept = WithoutBlanks(text);
    Check(LeadingNumber(kept) == value, "blanks do not change the leading number");

    if (IsRadixNumber(kept)) {
        CheckRadixNumber(kept, value);
    } else if (IsPlainDecimal(kept)) {
        errno = 0;
        const double reference = std::strtod(kept.c_str(), nullptr);
        if (std::isinf(reference)) {
            Check(value == std::copysign(DBL_MAX, reference),
                  "a decimal overflow reads as the largest finite value, signed");
        } else if (std::fabs(reference) < DBL_MIN) {
            // Underflow: strtod may keep a subnormal, the reader may give 0.
            Check(value == reference || value == 0.0,
                  "a decimal underflow reads as 0 or as strtod");
        } else {
            Check(value == reference, "a plain decimal reads as strtod reads it");
        }
    } else {
        Check(kept.empty() || value == 0.0 || kept[0] == '+' || kept[0] == '-' || kept[0] == '.' ||
                  (kept[0] >= '0' && kept[0] <= '9'),
              "a text that does not begin like a number reads as 0");
    }
}

void CheckRounding(double value, std::int32_t rounded) {
    if (value >= kInt32Max) {
        Check(rounded == kInt32Max, "values at or above the 32-bit range clamp to its top");
    } else if (value <= kInt32Min) {
        Check(rounded == kInt32Min, "values at or below the 32-bit range clamp to its bottom");
    } else {
        const double error = value - static_cast<double>(rounded);
        Check(std::fabs(error) <= 0.5, "rounding goes to the nearest whole number");
        Check(std::fabs(error) < 0.5 || rounded % 2 == 0, "a half goes to the even neighbour");
    }
}

void CheckItemAndAmount(std::string_view text, std::int32_t rounded) {
    const auto bits = static_cast<std::uint32_t>(rounded);
    CheckEqual(ItemByte(text), Printed("%02X", bits), "ItemByte is the rounded number in hex");

    const std::string amount = AmountBytes(text);
    Check(amount.size() == 5 && amount[2] == ' ', "AmountBytes is two bytes and one space");
    if (rounded >= 0 && rounded <= 0xFFFF) {
        CheckEqual(amount, Printed("%02X %02X", bits & 0xFFU, bits >> 8),
                   "an amount 0..65535 is little-endian");
    } else {
        // Beyond 16 bits the digits are split by position: the third and
        // fourth, then the first and second.
        const std::string hex = Printed("%04X", bits);
        CheckEqual(amount, hex.substr(2, 2) + " " + hex.substr(0, 2),
                   "an amount beyond 16 bits splits its hex digits by position");
    }
}

void CheckAddress(std::string_view text) {
    // Characters as a text box shows them: a well-formed UTF-8 sequence, or a
    // byte that starts none.
    const std::vector<bool> starts = CountCharacters(text).starts;
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (starts[at]) {
            characters.emplace_back();
        }
        characters.back().push_back(text[at]);
    }
    while (characters.size() < 6) {
        characters.insert(characters.begin(), "0");
    }
    const std::string expected = characters[4] + characters[5] + " " + characters[2] +
                                 characters[3] + " " + characters[0] + characters[1] + " ";
    CheckEqual(AddressBytes(text), expected, "AddressBytes lists the pairs low byte first");
}

void CheckLevel(std::string_view text) {
    bool digitsOnly = !text.empty();
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            digitsOnly = false;
            break;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > static_cast<std::uint64_t>(kInt32Max)) {
            value = static_cast<std::uint64_t>(kInt32Max) + 1;  // too big: stays too big
        }
    }
    const std::optional<std::string> level = LevelByte(text);
    if (digitsOnly && value <= static_cast<std::uint64_t>(kInt32Max)) {
        Check(level.has_value(), "a whole decimal number has a level byte");
        CheckEqual(*level, Printed("%02llX", static_cast<unsigned long long>(value)),
                   "LevelByte is the number in hex");
    } else {
        Check(!level.has_value(), "an empty, non-whole or oversized text has no level byte");
    }
}

void CheckPositions(std::int16_t position) {
    CheckEqual(HexByte(position),
               Printed("%02X", static_cast<unsigned>(static_cast<std::uint16_t>(position))),
               "HexByte is the 16-bit position in hex");
    std::string expected;
    if (position >= 10) {
        expected = Printed("%02X", static_cast<unsigned>(position));
    } else if (position >= 0) {
        expected = Printed("%02d", static_cast<int>(position));
    } else {
        expected = "-" + Printed("%02d", -static_cast<int>(position));
    }
    CheckEqual(ValueByte(position), expected, "ValueByte: hex from 10, decimal below");
}

}  // namespace
}  // namespace hexmonger::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hexmonger::fuzz::NoteSize(size);
    using namespace hexmonger;
    using namespace hexmonger::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double value = LeadingNumber(text);
    CheckLeadingNumber(text, value);
    const std::int32_t rounded = RoundedLeadingNumber(text);
    CheckRounding(value, rounded);
    CheckItemAndAmount(text, rounded);
    CheckAddress(text);
    CheckLevel(text);
    if (size >= 2) {
        CheckPositions(
            static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8))));
    }
    return 0;
}
