// The check's output: where a place in a text stands, walked on from the last
// place asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/FindingsPrinter.h"

namespace hexmonger::cli {
namespace {

struct Asked {
    std::size_t place;
    LineColumn expected;
};

struct PositionsCase {
    const char* name;
    std::string text;
    std::vector<Asked> asked;  // in this order, of one Positions
};

class PositionsTest : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(PositionsTest, PlacesStandWhereTheirCharactersAre) {
    const PositionsCase& c = GetParam();
    Positions positions(c.text);
    for (const Asked& asked : c.asked) {
        EXPECT_EQ(positions.At(asked.place), asked.expected) << "place " << asked.place;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PositionsTest,
    ::testing::Values(
        PositionsCase{"Ascii", "abc", {{0, {1, 1}}, {2, {1, 3}}, {3, {1, 4}}, {99, {1, 4}}}},
        PositionsCase{
            "LineBreaks", "ab\n\ncd\n", {{2, {1, 3}}, {3, {2, 1}}, {5, {3, 2}}, {7, {4, 1}}}},
        // "é" is two bytes, "😀" four, and a byte of no character is one character.
        PositionsCase{"Utf8",
                      "\xC3\xA9[\xF0\x9F\x98\x80\xFF!",
                      {{2, {1, 2}}, {3, {1, 3}}, {7, {1, 4}}, {8, {1, 5}}}},
        // A place inside a character counts it, as it begins before the place.
        PositionsCase{"InsideACharacter", "\xC3\xA9x", {{1, {1, 2}}, {2, {1, 2}}, {3, {1, 3}}}},
        PositionsCase{
            "AskedBackwards", "a\nbc\nd", {{6, {3, 2}}, {3, {2, 2}}, {0, {1, 1}}, {4, {2, 3}}}}),
    [](const ::testing::TestParamInfo<PositionsCase>& info) { return info.param.name; });

// Findings dense on one long line: each place is reached by walking on from
// the one before, never from the line's start again, so the walk is the
// text's length in all.
TEST(PositionsWalk, ManyPlacesOnOneLineCostOnePassOverIt) {
    std::string text = "\xC3\xA9";  // a first character of two bytes
    for (int i = 0; i < 80000; ++i) {
        text += "[18 0B]";
    }
    Positions positions(text);
    for (std::size_t i = 0; i < 80000; ++i) {
        ASSERT_EQ(positions.At(2 + 7 * i + 1), (LineColumn{1, 3 + 7 * i}));
    }
    EXPECT_LE(positions.Walked(), text.size());
}

}  // namespace
}  // namespace hexmonger::cli
