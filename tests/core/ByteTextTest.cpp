/*
 * Checks the conversions that turn typed text and list positions into the hex text of codes.
 * LeadingNumber reads a number from the start of a text, and RoundedLeadingNumber rounds it to 32
 * bits. The byte writers build on these: HexByte, ItemByte, AmountBytes, AddressBytes, LevelByte
 * and ValueByte. Most checks are tables of named rows, so a failing row is reported by its name
 * rather than by its index.
 */
#include "core/codetext/ByteText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <string>

namespace hexmonger {
namespace {

// The 32-bit bounds that rounding clamps to and that the hex writers show as 7FFFFFFF and
// 80000000.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// A row of a text-to-text conversion.
struct TextCase {
    // Used as the gtest parameter name, so it must be letters and digits and unique within its
    // suite.
    const char* name;
    std::string_view input;
    std::string_view expected;
};

// Rows print as their names in test listings.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

// Gives each instantiated test its row's name as suffix.
std::string TextCaseName(const testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

// A row of a position-to-text conversion.
struct PositionCase {
    const char* name;
    // A 16-bit position, so -1 shows as the 16-bit two's complement FFFF in HexByte.
    std::int16_t position;
    std::string_view expected;
};

// Rows print as their names in test listings.
void PrintTo(const PositionCase& row, std::ostream* out) {
    *out << row.name;
}

std::string PositionCaseName(const testing::TestParamInfo<PositionCase>& info) {
    return info.param.name;
}

// Negatives are shown as two's complement of the stated width, -1 as FFFF or FFFFFFFF, and 171 is
// AB with no padding to four digits.
TEST(HexTextTest, WritesTwosComplementInUpperCaseWithoutLeadingZeros) {
    EXPECT_EQ(HexText16(0), "0");
    EXPECT_EQ(HexText16(171), "AB");
    EXPECT_EQ(HexText16(-1), "FFFF");
    EXPECT_EQ(HexText16(std::numeric_limits<std::int16_t>::min()), "8000");
    EXPECT_EQ(HexText32(0), "0");
    EXPECT_EQ(HexText32(65536), "10000");
    EXPECT_EQ(HexText32(-1), "FFFFFFFF");
    EXPECT_EQ(HexText32(kMax32), "7FFFFFFF");
    EXPECT_EQ(HexText32(kMin32), "80000000");
}

// ---- LeadingNumber

struct NumberCase {
    const char* name;
    std::string_view input;
    double expected;
};

// Rows print as their names in test listings.
void PrintTo(const NumberCase& row, std::ostream* out) {
    *out << row.name;
}

class LeadingNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    // DOUBLE_EQ allows for the rounding in values such as 25E-1 being read as 2.5.
    EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().input), GetParam().expected);
}

// Blanks, tabs and line feeds are skipped even inside the number, so "1 2" is 12, but a carriage
// return ends it. Reading stops at a second sign, second point or comma. An exponent without
// digits is ignored. &H and &O read hex and octal: up to four hex digits or six octal are 16-bit
// signed, so &H8000 is 32768 - 65536 = -32768; five to eight hex digits are 32-bit, so &HFFFFFFFF
// is -1; the nine-digit &H123456789 gives 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    testing::Values(
        NumberCase{"Empty", "", 0}, NumberCase{"Letters", "abc", 0},
        NumberCase{"DigitsThenLetters", "12a", 12}, NumberCase{"BlankInside", "1 2", 12},
        NumberCase{"TabsAndLineFeedsAnywhere", "\t1\n2 3 ", 123},
        NumberCase{"CarriageReturnStops", "1\r2", 1}, NumberCase{"NegativeFraction", "-2.5", -2.5},
        NumberCase{"PlusSign", "+7", 7}, NumberCase{"NoWholePart", ".5", 0.5},
        NumberCase{"TrailingPoint", "5.", 5}, NumberCase{"SignAlone", "-", 0},
        NumberCase{"PointAlone", ".", 0}, NumberCase{"DoubleSign", "--5", 0},
        NumberCase{"StopsAtSecondSign", "5-3", 5}, NumberCase{"StopsAtSecondPoint", "1.2.3", 1.2},
        NumberCase{"CommaIsNoDecimalPoint", "1,5", 1}, NumberCase{"Exponent", "1e3", 1000},
        NumberCase{"ExponentWithSign", "1E+2", 100}, NumberCase{"NegativeExponent", "25E-1", 2.5},
        NumberCase{"ExponentWithoutDigits", "1E", 1},
        NumberCase{"ExponentSignWithoutDigits", "1E+x", 1}, NumberCase{"ExponentAlone", "E5", 0},
        NumberCase{"SpacedExponent", "1 E 2", 100},
        NumberCase{"ZeroWithHugeExponent", "0E999999", 0},
        NumberCase{"UnderflowIsZero", "1E-400", 0},
        NumberCase{"LongFractionUnderflow", "0.0000001E-400", 0}, NumberCase{"Hex", "&HFF", 255},
        NumberCase{"HexLowerCase", "&hff", 255}, NumberCase{"HexFourDigitsIs16Bit", "&HFFFF", -1},
        NumberCase{"Hex8000", "&H8000", -32768}, NumberCase{"HexFiveDigits", "&H10000", 65536},
        NumberCase{"HexEightDigitsIs32Bit", "&HFFFFFFFF", -1},
        NumberCase{"HexLargest", "&H7FFFFFFF", 2147483647.0},
        NumberCase{"HexBeyond32Bits", "&H123456789", 2147483647.0},
        NumberCase{"HexStopsAtNonDigit", "&H1G", 1}, NumberCase{"HexWithoutDigits", "&H", 0},
        NumberCase{"Octal", "&O17", 15}, NumberCase{"OctalLowerCase", "&o17", 15},
        NumberCase{"Octal16Bit", "&O177777", -1}, NumberCase{"OctalStopsAtEight", "&O78", 7},
        NumberCase{"AmpersandOther", "&X12", 0}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// An exponent too large gives a huge but finite value, so the rounding can clamp it instead of
// meeting infinity.
TEST(LeadingNumberTest, OverflowIsHugeButFinite) {
    const double huge = LeadingNumber("1E400");
    EXPECT_GT(huge, 1e300);
    EXPECT_TRUE(std::isfinite(huge));
    const double hugeNegative = LeadingNumber("-1E99999999999999999999");
    EXPECT_LT(hugeNegative, -1e300);
    EXPECT_TRUE(std::isfinite(hugeNegative));
    EXPECT_TRUE(std::isfinite(LeadingNumber(std::string(400, '9'))));
}

// A comma as the decimal point in the program's locale must not change how
// "2.5" is read.
TEST(LeadingNumberTest, FullStopIsTheDecimalPointWhateverTheLocale) {
    // Replaces only the decimal point of the default locale's number punctuation.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // locale::global returns the locale it replaces; it is put back before the checks so only the
    // two reads run under the comma.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    const double value = LeadingNumber("2.5");
    const double comma = LeadingNumber("2,5");
    std::locale::global(previous);
    EXPECT_DOUBLE_EQ(value, 2.5);
    // The comma still ends the number, as in CommaIsNoDecimalPoint.
    EXPECT_DOUBLE_EQ(comma, 2.0);
}

// ---- RoundedLeadingNumber

struct RoundingCase {
    const char* name;
    std::string_view input;
    std::int32_t expected;
};

// Rows print as their names in test listings.
void PrintTo(const RoundingCase& row, std::ostream* out) {
    *out << row.name;
}

class RoundedLeadingNumberTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundedLeadingNumberTest, RoundsHalfToEvenAndClamps) {
    // Halves go to the even neighbour and results beyond 32 bits clamp: 2147483647.5 would round
    // to 2147483648 and becomes kMax32, while -2147483648.5 rounds to even -2147483648, already
    // kMin32. 2.55E1 is 25.5, which goes to 26.
    EXPECT_EQ(RoundedLeadingNumber(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoundedLeadingNumberTest,
    testing::Values(RoundingCase{"HalfDownToEven", "2.5", 2},
                    RoundingCase{"HalfUpToEven", "3.5", 4},
                    RoundingCase{"NegativeHalfToEven", "-2.5", -2},
                    RoundingCase{"NegativeHalfAwayToEven", "-3.5", -4},
                    RoundingCase{"HalfToZero", "0.5", 0}, RoundingCase{"OneAndAHalf", "1.5", 2},
                    RoundingCase{"BelowHalf", "2.4999", 2}, RoundingCase{"AboveHalf", "2.5001", 3},
                    RoundingCase{"NegativeBelowHalf", "-0.4", 0},
                    RoundingCase{"Exponent", "2.55E1", 26},
                    RoundingCase{"LargestHalf", "2147483646.5", 2147483646},
                    RoundingCase{"HalfPastLargestIsClamped", "2147483647.5", kMax32},
                    RoundingCase{"SmallestHalf", "-2147483648.5", kMin32},
                    RoundingCase{"NineE9Clamped", "9E9", kMax32},
                    RoundingCase{"MinusNineE9Clamped", "-9E9", kMin32},
                    RoundingCase{"OneE400Clamped", "1E400", kMax32},
                    RoundingCase{"MinusOneE400Clamped", "-1E400", kMin32},
                    RoundingCase{"Hex32Bit", "&HFFFFFFFF", -1}),
    [](const testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

// ---- HexByte

class HexByteTest : public testing::TestWithParam<PositionCase> {};

TEST_P(HexByteTest, WritesAtLeastTwoDigits) {
    // Pads to two digits but does not cut: 256 is 100 and -1 is the 16-bit FFFF; 116 is 7 * 16 +
    // 4, so 74.
    EXPECT_EQ(HexByte(GetParam().position), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, HexByteTest,
    testing::Values(PositionCase{"Zero", 0, "00"}, PositionCase{"Nine", 9, "09"},
                    PositionCase{"Ten", 10, "0A"}, PositionCase{"LastSoundEffect", 116, "74"},
                    PositionCase{"ByteMax", 255, "FF"}, PositionCase{"ThreeDigits", 256, "100"},
                    PositionCase{"NothingChosen", -1, "FFFF"}),
    PositionCaseName);

// ---- ItemByte

class ItemByteTest : public testing::TestWithParam<TextCase> {};

TEST_P(ItemByteTest, ConvertsTheDecimalItemNumber) {
    // The text is rounded as RoundedLeadingNumber does and written as hex of at least two digits:
    // 300 is 12C, 3.5 goes to 4, and -5 is the 32-bit FFFFFFFB. Since LeadingNumber reads &H,
    // "&H50" gives 50.
    EXPECT_EQ(ItemByte(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ItemByteTest,
    testing::Values(TextCase{"Empty", "", "00"}, TextCase{"Letters", "abc", "00"},
                    TextCase{"OneDigit", "7", "07"}, TextCase{"Eighty", "80", "50"},
                    TextCase{"ByteMax", "255", "FF"}, TextCase{"TrailingLetter", "12a", "0C"},
                    TextCase{"BlankRemoved", "1 2", "0C"}, TextCase{"HalfDown", "2.5", "02"},
                    TextCase{"HalfUp", "3.5", "04"}, TextCase{"ThreeHundred", "300", "12C"},
                    TextCase{"NineNineNine", "999", "3E7"}, TextCase{"Negative", "-5", "FFFFFFFB"},
                    TextCase{"NineE9", "9E9", "7FFFFFFF"}, TextCase{"OneE400", "1E400", "7FFFFFFF"},
                    TextCase{"MinusNineE9", "-9E9", "80000000"},
                    TextCase{"HexInput", "&H50", "50"}),
    TextCaseName);

// ---- AmountBytes

class AmountBytesTest : public testing::TestWithParam<TextCase> {};

TEST_P(AmountBytesTest, SplitsLowByteFirst) {
    // The number is written as two bytes, low then high: 4660 is 1234 in hex, giving "34 12". The
    // rows past FFFF keep the first four hex digits: 65536 is 10000, giving "00 10", and 99999 is
    // 1869F, giving "69 18".
    EXPECT_EQ(AmountBytes(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AmountBytesTest,
    testing::Values(TextCase{"Empty", "", "00 00"}, TextCase{"Eighty", "80", "50 00"},
                    TextCase{"ByteMax", "255", "FF 00"}, TextCase{"TwoFiftySix", "256", "00 01"},
                    TextCase{"Mixed", "4660", "34 12"}, TextCase{"WordMax", "65535", "FF FF"},
                    TextCase{"FiveHexDigits", "65536", "00 10"},
                    TextCase{"NinetyNineThousand", "99999", "69 18"},
                    TextCase{"Negative", "-1", "FF FF"}, TextCase{"NineE9", "9E9", "FF 7F"}),
    TextCaseName);

// ---- AddressBytes

class AddressBytesTest : public testing::TestWithParam<TextCase> {};

TEST_P(AddressBytesTest, ListsTheBytesLowFirst) {
    // Takes at most six characters, pads them on the left with zeros to six, and writes the three
    // pairs last pair first, each followed by a blank: "12345" becomes 012345 and then "45 23 01
    // ". No character is checked or changed, so "ZZZZZZ" and lower case pass through. A UTF-8
    // character counts as one, so "äb1234" pairs as äb, 12, 34.
    EXPECT_EQ(AddressBytes(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AddressBytesTest,
    testing::Values(TextCase{"SixDigits", "123456", "56 34 12 "},
                    TextCase{"Zeros", "000000", "00 00 00 "},
                    TextCase{"CaseKept", "c0ffee", "ee ff c0 "},
                    TextCase{"NonHexKept", "ZZZZZZ", "ZZ ZZ ZZ "},
                    TextCase{"FiveCharactersPadded", "12345", "45 23 01 "},
                    TextCase{"FourCharactersPadded", "1234", "34 12 00 "},
                    TextCase{"TwoCharactersPadded", "7E", "7E 00 00 "},
                    TextCase{"EmptyPadded", "", "00 00 00 "},
                    TextCase{"PastedLongerUsesFirstSix", "12345678", "56 34 12 "},
                    TextCase{"WideCharactersKeptWhole",
                             "\xC3\xA4"
                             "b1234",
                             "34 12 \xC3\xA4"
                             "b "},
                    TextCase{"WideCharactersPadded", "\xC3\xA4\xC3\xB6", "\xC3\xA4\xC3\xB6 00 00 "},
                    // A byte that starts no UTF-8 character is one
                    // character, as a text box shows it.
                    TextCase{"BrokenUtf8ByteByByte",
                             "1\x80\xC3"
                             "234",
                             "34 \xC3"
                             "2 1\x80 "}),
    TextCaseName);

// ---- LevelByte

struct LevelCase {
    const char* name;
    std::string_view input;
    std::optional<std::string> expected;
};

// Rows print as their names in test listings.
void PrintTo(const LevelCase& row, std::ostream* out) {
    *out << row.name;
}

class LevelByteTest : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelByteTest, ConvertsOnlyWholeDecimalNumbers) {
    // Only plain decimal digits are accepted and written as two hex digits, 16 as 10 and 99 as 63.
    // Signs, points, blanks, empty text and values beyond 32 bits give nullopt.
    EXPECT_EQ(LevelByte(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelByteTest,
    testing::Values(LevelCase{"Zero", "0", "00"}, LevelCase{"Nine", "9", "09"},
                    LevelCase{"Fifteen", "15", "0F"}, LevelCase{"Sixteen", "16", "10"},
                    LevelCase{"NinetyNine", "99", "63"}, LevelCase{"LeadingZero", "05", "05"},
                    LevelCase{"Empty", "", std::nullopt}, LevelCase{"Negative", "-1", std::nullopt},
                    LevelCase{"PlusSign", "+5", std::nullopt},
                    LevelCase{"Fraction", "1.5", std::nullopt},
                    LevelCase{"LeadingBlank", " 5", std::nullopt},
                    LevelCase{"TrailingBlank", "5 ", std::nullopt},
                    LevelCase{"Letters", "ab", std::nullopt}, LevelCase{"Hex", "&H", std::nullopt},
                    LevelCase{"BeyondThirtyTwoBits", "99999999999", std::nullopt}),
    [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// ---- ValueByte

class ValueByteTest : public testing::TestWithParam<PositionCase> {};

TEST_P(ValueByteTest, WritesTwoCharacters) {
    // Positions of zero and up are hex of at least two digits, 18 as 12. A negative one is a minus
    // sign and its decimal magnitude padded to two digits, so -1 is -01 and -32768 is written
    // whole.
    EXPECT_EQ(ValueByte(GetParam().position), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ValueByteTest,
    testing::Values(PositionCase{"NothingChosen", -1, "-01"}, PositionCase{"Zero", 0, "00"},
                    PositionCase{"Nine", 9, "09"}, PositionCase{"Ten", 10, "0A"},
                    PositionCase{"Fifteen", 15, "0F"}, PositionCase{"Eighteen", 18, "12"},
                    PositionCase{"Nineteen", 19, "13"}, PositionCase{"LastValue", 23, "17"},
                    PositionCase{"BeyondList", 255, "FF"},
                    PositionCase{"TwoDigitNegative", -12, "-12"},
                    PositionCase{"SmallestPosition", -32768, "-32768"}),
    PositionCaseName);

}  // namespace
}  // namespace hexmonger
