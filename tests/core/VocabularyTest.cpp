/*
 * Checks the fixed pick lists of the code-text vocabulary: each list's control, default text, size
 * and end entries, the exact indices of entries that repeat or must stand at a given place, the
 * status pairs and flag presets, and how typed text is matched to an entry. Table rows feed small
 * parameterized test bodies. PositionsOf scans a list for exact matches so a row can state every
 * index a text holds. MatchEntry is run against a small local fixture, and NoEntryMessage is given
 * MatchEntry's result, so the two are checked together.
 */
#include "core/codetext/Vocabulary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ControlNames.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {
namespace {

// Collects every index whose entry equals the text byte for byte, in ascending order. Case and
// blanks count here, unlike in MatchEntry. An absent text gives an empty vector, which the count
// check below reads as zero.
std::vector<std::size_t> PositionsOf(const PickListDesign& list, std::string_view text) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (list.entries[i] == text) {
            positions.push_back(i);
        }
    }
    return positions;
}

// ---- Each list's control, default text, size and ends.

struct ListCase {
    const char* name;
    // Points at one of the k...List globals; the row holds no copy of it.
    const PickListDesign* list;
    std::string_view control;
    std::string_view defaultText;
    // Exact entry count. A size of zero skips the front and back checks in the test body.
    std::size_t size;
    std::string_view first;
    std::string_view last;
};

// Rows print as their names in test listings.
void PrintTo(const ListCase& row, std::ostream* out) {
    *out << row.name;
}

class PickListTest : public testing::TestWithParam<ListCase> {};

TEST_P(PickListTest, HasItsControlDefaultTextAndEntries) {
    const ListCase& c = GetParam();
    EXPECT_EQ(c.list->control, c.control);
    EXPECT_EQ(c.list->defaultText, c.defaultText);
    // ASSERT rather than EXPECT: a wrong size ends the row here, so the checks after it always see
    // a list of the stated size.
    ASSERT_EQ(c.list->entries.size(), c.size);
    // front() and back() are undefined on an empty vector, so they are read only when the expected
    // size is above zero. The ASSERT above has already made the real size equal to it.
    if (c.size > 0) {
        EXPECT_EQ(c.list->entries.front(), c.first);
        EXPECT_EQ(c.list->entries.back(), c.last);
    }
}

// Three lists share the dialog pick-list control from the test support names, so only their
// defaults, sizes and entries tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Lists, PickListTest,
    testing::Values(
        ListCase{"SoundEffects", &kSoundEffectList, "SFEx", "None", 117, "None", "Getting an Item"},
        ListCase{"Music", &kMusicList, "Music", "None", 191, "Gas Station", "Giygas Weakened"},
        ListCase{"Afflictions", &kAfflictionList, "Sickness", "Normal", 16, "Normal", "Homesick"},
        ListCase{"TeleportLocations", &kTeleportLocationList, "Tport",
                 "No place chosen (open a project to see the places)", 232,
                 "Destination 01 (unnamed)", "Destination E8 (unnamed)"},
        ListCase{"Party", &kPartyList, "Party", "Ness", 9, "Ness", "Bubble Monkey"},
        ListCase{"Events", &kEventList, "Events", "Coffee Scene", 12, "Coffee Scene", "Credits"},
        ListCase{"Names", &kNameList, controls::dialog::kPickList, "Current", 18, "Current",
                 "Super Plush Bear"},
        ListCase{"Values", &kValueList, controls::dialog::kPickList, "Current", 24, "Current",
                 "Ness's IQ"},
        ListCase{"Towns", &kTownList, controls::dialog::kPickList, "Onett", 16, "Onett",
                 "(Blank)"}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// ---- Texts that stand at several positions keep each position.

struct RepeatCase {
    const char* name;
    const PickListDesign* list;
    std::string_view text;
    // Every index the text holds, ascending, as PositionsOf returns them. A single index checks
    // both where the text stands and that it stands nowhere else.
    std::vector<std::size_t> positions;
};

// Rows print as their names in test listings.
void PrintTo(const RepeatCase& row, std::ostream* out) {
    *out << row.name;
}

class RepeatedTextTest : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedTextTest, StandsAtEachOfItsPositions) {
    EXPECT_EQ(PositionsOf(*GetParam().list, GetParam().text), GetParam().positions);
}

// Indices are written in hex for lists indexed by a byte. Each text must match its entry exactly,
// character for character.
INSTANTIATE_TEST_SUITE_P(
    Lists, RepeatedTextTest,
    testing::Values(
        RepeatCase{"CursurMoving", &kSoundEffectList, "Cursur Moving", {1, 3}},
        RepeatCase{"PyramidStones",
                   &kSoundEffectList,
                   "Pyramid Stones",
                   {0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E}},
        RepeatCase{"FireBeta", &kSoundEffectList, "Fire \xCE\xB2", {0x34}},
        RepeatCase{"SpecialBeta", &kSoundEffectList, "Special \xCE\xB2", {0x31}},
        RepeatCase{"DevilsMachine", &kSoundEffectList, "Sky Runner Blip / Devil's Machine", {0x49}},
        RepeatCase{"ParalysisOmega", &kSoundEffectList, "Paralysis \xCE\xA9", {0x4F}},
        RepeatCase{"KnockingAfterStones", &kSoundEffectList, "Knocking", {0x6F}},
        RepeatCase{"NessName", &kValueList, "Ness's Name", {8}},
        RepeatCase{"NessSpeed", &kValueList, "Ness's Speed", {19}},
        RepeatCase{"EventUnknown", &kEventList, "-Unknown-", {4, 7}},
        RepeatCase{"TownBlank", &kTownList, "(Blank)", {12, 14, 15}},
        // Position + 1 is the track: a lost or doubled track shifts every later one.
        RepeatCase{"MusicNoneTwo", &kMusicList, "None 2", {0x03}},
        RepeatCase{"MusicOnett", &kMusicList, "Onett", {0x2D}},
        RepeatCase{"MusicTitleScreen", &kMusicList, "Title Screen", {0xAE}},
        RepeatCase{"DestinationA0", &kTeleportLocationList, "Destination A0 (unnamed)", {0x9F}},
        RepeatCase{"Unconcious", &kAfflictionList, "Unconcious", {1}},
        RepeatCase{"Mashroomized", &kAfflictionList, "Mashroomized", {8}},
        RepeatCase{"FLyingManV", &kNameList, "FLying Man V", {15}},
        RepeatCase{"YourDog", &kNameList, "Your Dog", {7}}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

// Half the sound effects are unnamed; a lost or doubled one shifts every later byte.
TEST(SoundEffectListTest, HasFiftyUnnamedEffects) {
    // 50 of the 117 entries counted in the Lists suite are exactly "Unknown".
    EXPECT_EQ(PositionsOf(kSoundEffectList, "Unknown").size(), 50U);
}

TEST(StatusPairTest, PairsFollowTheAfflictionList) {
    // The pair table is indexed like the affliction list, so its size must equal that list's 16
    // entries. The spot checks fall where the first number of a pair changes, which is where a
    // shifted row would show first.
    EXPECT_EQ(kStatusPairs.size(), kAfflictionList.entries.size());
    EXPECT_EQ(kStatusPairs[0], "01 01");
    EXPECT_EQ(kStatusPairs[7], "01 08");
    EXPECT_EQ(kStatusPairs[8], "02 02");
    EXPECT_EQ(kStatusPairs[10], "03 02");
    EXPECT_EQ(kStatusPairs[12], "03 05");
    EXPECT_EQ(kStatusPairs[13], "04 02");
    EXPECT_EQ(kStatusPairs[14], "05 02");
    EXPECT_EQ(kStatusPairs[15], "06 02");
}

TEST(FlagPresetTest, FifteenRowsAlignedRightFromTheFourth) {
    // ASSERT on the count so the loop reads exactly 15 rows, fewer than kFlagTableRows.
    ASSERT_EQ(kFlagPresets.size(), 15U);
    EXPECT_LT(kFlagPresets.size(), static_cast<std::size_t>(kFlagTableRows));
    for (std::size_t row = 0; row < kFlagPresets.size(); ++row) {
        SCOPED_TRACE(row);
        // Rows 0 to 2 are aligned left and every row from index 3 on is aligned right.
        EXPECT_EQ(kFlagPresets[row].flagAlignedRight, row >= 3);
        const std::string_view flag = kFlagPresets[row].flag;
        // Each flag is two hex digits followed by " 00". The ASSERT ends the row before substr
        // runs on a string too short for it.
        ASSERT_EQ(flag.size(), 5U);
        EXPECT_EQ(flag.substr(2), " 00");
    }
    EXPECT_EQ(kFlagPresets[0].label, "Temp Flag");
    EXPECT_EQ(kFlagPresets[0].flag, "02 00");
    EXPECT_EQ(kFlagPresets[3].label, "After T. Ant");
    EXPECT_EQ(kFlagPresets[3].flag, "BE 00");
    EXPECT_EQ(kFlagPresets[8].label, "After T. & Storm");
    EXPECT_EQ(kFlagPresets[13].flag, "C9 00");
    EXPECT_EQ(kFlagPresets[14].label, "Get Dad #");
    EXPECT_EQ(kFlagPresets[14].flag, "C7 00");
}

// ---- A typed text names the entry whose name it is, or the one name it begins.

constexpr std::array<std::string_view, 9> kTypingFixture{
    "None", "Unknown", "Fire a", "Fire b", "Unknown", "On", "Onett", "Pyramid Stones",
    "Pyramid Stones"};

struct TypedCase {
    const char* name;
    std::string_view typed;
    // Index of the named entry, or -1 when the typed text names none.
    int position;
    std::vector<std::string_view> names;  // when it names no entry: the names it begins
};

void PrintTo(const TypedCase& row, std::ostream* out) {
    *out << row.name;
}

class MatchEntryTest : public testing::TestWithParam<TypedCase> {};

TEST_P(MatchEntryTest, NamesTheEntry) {
    // The typed text goes in raw; trimming and case folding happen inside MatchEntry, as the blank
    // and case rows show.
    const EntryMatch match = MatchEntry(kTypingFixture, GetParam().typed);
    EXPECT_EQ(match.position, GetParam().position);
    EXPECT_EQ(match.names, GetParam().names);
}

// "On" equals entry 5 and wins although it also begins "Onett" at 6. "unknown" stands at 1 and 4
// and yields 1. "pyr" begins only "Pyramid Stones", which repeats at 7 and 8, so it counts as one
// name and gives 7. "Fire" begins two different names, so it matches nothing and lists both. "  "
// trims to empty and matches nothing, not every name.
INSTANTIATE_TEST_SUITE_P(
    Typing, MatchEntryTest,
    testing::Values(TypedCase{"ExactName", "Onett", 6, {}},
                    TypedCase{"CaseAndBlanksDoNotCount", "  oNETT ", 6, {}},
                    TypedCase{"ExactNameBeatsTheLongerOneItBegins", "On", 5, {}},
                    TypedCase{"RepeatedNameIsItsFirstPosition", "unknown", 1, {}},
                    TypedCase{"UniquePrefix", "Onet", 6, {}},
                    TypedCase{"PrefixOfOneRepeatedName", "pyr", 7, {}},
                    TypedCase{"PrefixOfSeveralNames", "Fire", -1, {"Fire a", "Fire b"}},
                    TypedCase{"NoMatch", "zzz", -1, {}},
                    TypedCase{"LongerThanAnyName", "Onett Town", -1, {}},
                    TypedCase{"Empty", "  ", -1, {}}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

TEST(MatchEntryTest, MessageNamesWhatWasTypedAndUpToFiveNames) {
    constexpr std::array<std::string_view, 7> kFires{"Fire 1", "Fire 2", "Fire 3", "Fire 4",
                                                      "Fire 5", "Fire 6", "Fire 7"};
    // The message quotes the typed text trimmed, so " zzz " shows as "zzz". With no names begun,
    // it asks the user to pick or type.
    EXPECT_EQ(NoEntryMessage(" zzz ", MatchEntry(kFires, "zzz"), kListEntryWords),
              "No entry of the list is named \"zzz\": pick one from the list, or type its name "
              "or the start of it.");
    // Seven names are begun: five are listed by name and the rest are counted, 7 - 5 = 2 more.
    EXPECT_EQ(NoEntryMessage("fi", MatchEntry(kFires, "fi"), kListEntryWords),
              "\"fi\" begins the names of several entries (Fire 1, Fire 2, Fire 3, Fire 4, "
              "Fire 5 and 2 more): type more of the name.");
}

}  // namespace
}  // namespace hexmonger
