/*
 * Checks the code-button catalogue against fixed expectations. The table is read as a whole
 * through ControlsWhere, which tests row counts, shapes, tags and page order. FindCodeButton is
 * checked for lookup by control name. The fragment builders are checked through parameterised
 * tables that pair each builder call with the exact text it must return. Each table row prints and
 * names its test by its own name, so a failing case can be found directly in the listing.
 */
#include "core/codetext/Catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/ControlNames.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {
namespace {

// A fragment is a run of byte texts: two upper-case hex digits and one space each.
bool IsByteRun(std::string_view fragment) {
    // An empty fragment fails, and so does any length that is not a whole number of
    // three-character groups. For example, "18 06 " is 6 characters long and passes, while "18 06"
    // is 5 and fails.
    if (fragment.empty() || fragment.size() % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < fragment.size(); i += 3) {
        for (std::size_t digit = i; digit < i + 2; ++digit) {
            const char c = fragment[digit];
            // Only upper-case hex digits count, so a group such as "1c " makes the whole fragment
            // fail.
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
                return false;
            }
        }
        // The third character of every group must be a space, so a valid fragment always ends in a
        // space.
        if (fragment[i + 2] != ' ') {
            return false;
        }
    }
    return true;
}

// Gathers the control names of every row the predicate accepts. The result is a set, so order is
// ignored and a control named by two rows appears only once.
std::set<std::string_view> ControlsWhere(const std::function<bool(const CodeButtonRow&)>& test) {
    std::set<std::string_view> controls;
    for (const CodeButtonRow& row : kCodeButtons) {
        if (test(row)) {
            controls.insert(row.control);
        }
    }
    return controls;
}

TEST(CodeButtonTableTest, HoldsEveryButtonOnceWithItsShape) {
    // There are 47 distinct control names; 9 computed and 17 dialog rows leave 21, which is the
    // number of fixed cases tested further down.
    EXPECT_EQ(ControlsWhere([](const CodeButtonRow&) { return true; }).size(), 47U);
    EXPECT_EQ(
        ControlsWhere([](const CodeButtonRow& row) { return row.shape == ButtonShape::Computed; }),
        (std::set<std::string_view>{controls::kAfflict, controls::kTeleport, controls::kPlaySfx,
                                    controls::kPlayMusic, controls::kAddToParty,
                                    controls::kRemoveFromParty, controls::kGivePsi,
                                    controls::kCallSpecialEvent, controls::kSetLevel}));
    EXPECT_EQ(
        ControlsWhere([](const CodeButtonRow& row) { return row.shape == ButtonShape::Dialog; }),
        (std::set<std::string_view>{
            controls::kPause, controls::kChangeText, controls::kFancyText, controls::kItemNames,
            controls::kValues, controls::kNames, controls::kTeleportLocations, controls::kGetAnItem,
            controls::kLoseAnItem, controls::kGetMoney, controls::kLoseMoney, controls::kGotoLink,
            controls::kGotoAndReturnLink, controls::kMakeAMenu, controls::kSetEventFlag,
            controls::kResetEventFlag, controls::kGotoIfFlagIsSetLink}));
}

// The tag does not follow the shape: this set mixes fixed rows (Battle Pause, Reload Original
// Music, Fade Out), computed rows and one dialog row (Goto And Return Link).
TEST(CodeButtonTableTest, UntaggedButtonsAreTheNineThatAppendDirectly) {
    EXPECT_EQ(ControlsWhere([](const CodeButtonRow& row) { return !row.hasTag; }),
              (std::set<std::string_view>{
                  controls::kTeleport, controls::kPlaySfx, controls::kReloadOriginalMusic,
                  controls::kPlayMusic, controls::kBattlePause, controls::kGotoAndReturnLink,
                  controls::kGivePsi, controls::kFadeOut, controls::kSetLevel}));
}

TEST(CodeButtonTableTest, OnlyFixedRowsHaveAFragmentAndEachIsAByteRun) {
    for (const CodeButtonRow& row : kCodeButtons) {
        // The trace adds the control name to any failure inside this iteration, so the failing row
        // can be identified.
        SCOPED_TRACE(std::string(row.control));
        if (row.shape == ButtonShape::Fixed) {
            EXPECT_TRUE(IsByteRun(row.fixedFragment)) << row.fixedFragment;
        } else {
            EXPECT_TRUE(row.fixedFragment.empty());
        }
    }
}

// The table must list whole pages in this order, and each row is counted under its page.
TEST(CodeButtonTableTest, PagesFollowOneAnotherInFrameOrder) {
    const std::array<CodePageId, 7> order{
        CodePageId::Text, CodePageId::Interactive, CodePageId::Teleport, CodePageId::Window,
        CodePageId::SFX,  CodePageId::Links,       CodePageId::Plot};
    std::array<int, 7> counts{};
    std::size_t page = 0;
    for (const CodeButtonRow& row : kCodeButtons) {
        // The page index only moves forward, so a row whose page comes earlier than the last page
        // seen runs the index past the end.
        while (page < order.size() && order[page] != row.page) {
            ++page;
        }
        // ASSERT stops at the first out-of-order row, so counts is never written at an index of 7.
        ASSERT_LT(page, order.size()) << row.control << " is out of page order";
        ++counts[page];
    }
    // The counts add up to 47, the number of controls checked above.
    EXPECT_EQ(counts, (std::array<int, 7>{14, 7, 1, 10, 4, 6, 5}));
}

TEST(CodeButtonTableTest, FindsRowsByControlName) {
    const CodeButtonRow* row = FindCodeButton(controls::kGotoLink);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->caption, "Goto Link");
    EXPECT_EQ(row->page, CodePageId::Links);
    // Only code buttons are in the table; a page button and a menu item both give nullptr.
    EXPECT_EQ(FindCodeButton(controls::kBasicTextCodes), nullptr);  // a page button
    EXPECT_EQ(FindCodeButton(controls::kEnterText), nullptr);       // the Enter Text menu item
    // The lookup compares whole names, so a name that is not in the table gives nullptr.
    EXPECT_EQ(FindCodeButton("command43"), nullptr);  // names are exact
}

// ---- Fixed rows: one per button.

struct FixedCase {
    // Kept as const char* so the name generator below can turn it straight into the test name.
    const char* control;
    std::string_view caption;
    std::string_view fragment;
};

// Rows print as their names in test listings.
void PrintTo(const FixedCase& row, std::ostream* out) {
    *out << row.control;
}

class FixedFragmentTest : public testing::TestWithParam<FixedCase> {};

// Each case checks that its row is fixed and that both the caption and the fragment match the
// table exactly.
TEST_P(FixedFragmentTest, AppendsItsOwnFragment) {
    const CodeButtonRow* row = FindCodeButton(GetParam().control);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->shape, ButtonShape::Fixed);
    EXPECT_EQ(row->caption, GetParam().caption);
    EXPECT_EQ(row->fixedFragment, GetParam().fragment);
}

// Test names come from the control names, so those names must be unique and valid test
// identifiers. The two rows captioned "Close All Windows" are told apart by their controls.
INSTANTIATE_TEST_SUITE_P(
    Buttons, FixedFragmentTest,
    testing::Values(
        FixedCase{controls::kNewLine, "New Line", "00 "},
        FixedCase{controls::kClearWindow, "Clear Window", "18 06 "},
        FixedCase{controls::kEndOfString, "End of String", "02 "},
        FixedCase{controls::kWaitWithPrompt, "Wait for Input, Prompt", "03 "},
        FixedCase{controls::kWaitWithoutPrompt, "Wait for Input, no Prompt", "13 "},
        FixedCase{controls::kPerformerOfTheAction, "Performer of the Action", "1C 0D "},
        FixedCase{controls::kTargetOfTheAction, "Target of the Action", "1C 0E "},
        FixedCase{controls::kHpToFull, "HP to Full", "1E 00 FF 64 "},
        FixedCase{controls::kPpToFull, "PP to Full", "1E 04 FF 64 "},
        FixedCase{controls::kCloseAllWindows1800, "Close All Windows", "18 00 "},
        FixedCase{controls::kOpenBattleWindow, "Open A Rectangular Battle Window", "18 01 0E "},
        FixedCase{controls::kOpenInBattleTextWindow, "Open An In-Battle Text Window", "18 01 01 "},
        FixedCase{controls::kBattlePause, "Battle Pause", "14 "},
        FixedCase{controls::kCloseAllWindows1804, "Close All Windows", "18 04 "},
        FixedCase{controls::kVerticallyCenterText, "Vertically Center Text", "18 05 "},
        FixedCase{controls::kDisplayCashCount, "Display Cash Count", "18 0A "},
        FixedCase{controls::kShowStatusScreen, "Show Status Screen", "18 0D "},
        FixedCase{controls::kCloseStatusScreen, "Close Status Screen", "18 0B "},
        FixedCase{controls::kOpenHugeTextWindow, "Open Huge Text Window",
                  "18 02 1C 04 18 0A 18 01 02 "},
        FixedCase{controls::kReloadOriginalMusic, "Reload Original Music", "1F 03 "},
        FixedCase{controls::kFadeOut, "Fade Out", "1F 07 03 "}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.control); });

// ---- Computed and dialog-driven rows.

struct FragmentCase {
    const char* name;
    // Deferred so that the builder runs inside the test body, where a throw or a mismatch is
    // reported against this case's name.
    std::function<std::string()> make;
    std::string_view expected;
};

// Rows print as their names in test listings.
void PrintTo(const FragmentCase& row, std::ostream* out) {
    *out << row.name;
}

class FragmentTest : public testing::TestWithParam<FragmentCase> {};

TEST_P(FragmentTest, FormsTheFragment) {
    // The comparison is of exact text, spaces included, so a missing trailing space fails.
    EXPECT_EQ(GetParam().make(), GetParam().expected);
}

std::string FragmentCaseName(const testing::TestParamInfo<FragmentCase>& info) {
    return info.param.name;
}

// Worked numbers from the cases. Teleport, Play Music, Add To Party, Remove From Party and Special
// Event write the chosen position plus one in hex: Teleport 231 gives E8 (232), and Play Music 190
// gives BF. Play SFX writes the position itself: 116 gives 74. The -1 case gives FFFF for
// Teleport, SFX and music, but 00 for the party and event builders. Add To Party at 32767 gives
// 8000 with no two-digit padding. Teleport's true argument puts "1F 41 05 " in front.
INSTANTIATE_TEST_SUITE_P(
    Computed, FragmentTest,
    testing::Values(
        FragmentCase{"AfflictNothingChosen", [] { return AfflictFragment(-1); },
                     "0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 "},
        FragmentCase{"AfflictNormal", [] { return AfflictFragment(0); },
                     "0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 01 01 "},
        FragmentCase{"AfflictHomesick", [] { return AfflictFragment(15); },
                     "0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 06 02 "},
        FragmentCase{"TeleportTypical", [] { return TeleportFragment(false, -1); }, "1F 21 FFFF "},
        FragmentCase{"TeleportFadeToWhite", [] { return TeleportFragment(true, -1); },
                     "1F 41 05 1F 21 FFFF "},
        FragmentCase{"TeleportFirst", [] { return TeleportFragment(false, 0); }, "1F 21 01 "},
        FragmentCase{"TeleportLastFadeToWhite", [] { return TeleportFragment(true, 231); },
                     "1F 41 05 1F 21 E8 "},
        FragmentCase{"PlaySfxNothingChosen", [] { return PlaySfxFragment(-1); }, "1F 02 FFFF "},
        FragmentCase{"PlaySfxPhoneRing", [] { return PlaySfxFragment(10); }, "1F 02 0A "},
        FragmentCase{"PlaySfxLast", [] { return PlaySfxFragment(116); }, "1F 02 74 "},
        FragmentCase{"PlayMusicNothingChosen", [] { return PlayMusicFragment(-1); },
                     "1F 00 00 FFFF "},
        FragmentCase{"PlayMusicFirst", [] { return PlayMusicFragment(0); }, "1F 00 00 01 "},
        FragmentCase{"PlayMusicLast", [] { return PlayMusicFragment(190); }, "1F 00 00 BF "},
        FragmentCase{"AddToPartyNothingChosen", [] { return AddToPartyFragment(-1); }, "1F 11 00 "},
        FragmentCase{"AddToPartyFirst", [] { return AddToPartyFragment(0); }, "1F 11 01 "},
        FragmentCase{"AddToPartyLast", [] { return AddToPartyFragment(8); }, "1F 11 09 "},
        FragmentCase{"RemoveFromPartyNothingChosen", [] { return RemoveFromPartyFragment(-1); },
                     "1F 12 00 "},
        FragmentCase{"RemoveFromPartyLast", [] { return RemoveFromPartyFragment(8); }, "1F 12 09 "},
        FragmentCase{"SpecialEventNothingChosen", [] { return SpecialEventFragment(-1); },
                     "1F 41 00 "},
        FragmentCase{"SpecialEventCredits", [] { return SpecialEventFragment(11); }, "1F 41 0C "},
        FragmentCase{"PositionPlusOneWraps", [] { return AddToPartyFragment(32767); },
                     "1F 11 8000 "},
        FragmentCase{"GivePsiNessTeleportAlpha",
                     [] { return GivePsiFragment(true, PsiSkill::TeleportAlpha); }, "1F 71 01 01 "},
        FragmentCase{"GivePsiNessTeleportBeta",
                     [] { return GivePsiFragment(true, PsiSkill::TeleportBeta); }, "1F 71 01 04 "},
        FragmentCase{"GivePsiPooStarstormAlpha",
                     [] { return GivePsiFragment(false, PsiSkill::StarstormAlpha); },
                     "1F 71 04 02 "},
        FragmentCase{"GivePsiPooStarstormOmega",
                     [] { return GivePsiFragment(false, PsiSkill::StarstormOmega); },
                     "1F 71 04 03 "}),
    FragmentCaseName);

// The dialog builders take typed text. Pause copies it unchanged, so "ff" stays lower-case and
// empty text leaves two spaces. Money is written as two bytes with the low byte first: 80 is 0x50,
// giving "50 00", and 256 gives "00 01". LinkEntry reverses the three pairs of a six-digit link
// and keeps their case. A link of "" gives only "0A 00" or "08 00". Values writes the number
// itself (19 gives 13), while Towns adds one (15 gives 10).
INSTANTIATE_TEST_SUITE_P(
    Dialog, FragmentTest,
    testing::Values(
        FragmentCase{"PauseAsTyped", [] { return PauseFragment("3"); }, "10 3 "},
        FragmentCase{"PauseCaseKept", [] { return PauseFragment("ff"); }, "10 ff "},
        FragmentCase{"PauseEmpty", [] { return PauseFragment(""); }, "10  "},
        FragmentCase{"GetMoney", [] { return GetMoneyFragment("80"); }, "1D 08 50 00 "},
        FragmentCase{"GetMoneyMax", [] { return GetMoneyFragment("65535"); }, "1D 08 FF FF "},
        FragmentCase{"GetMoney256", [] { return GetMoneyFragment("256"); }, "1D 08 00 01 "},
        FragmentCase{"LoseMoney", [] { return LoseMoneyFragment("80"); }, "1D 09 50 00 "},
        FragmentCase{"ItemNames", [] { return ItemNamesFragment("80"); }, "1C 05 50 "},
        FragmentCase{"ItemNames255", [] { return ItemNamesFragment("255"); }, "1C 05 FF "},
        FragmentCase{"GetItem", [] { return GetItemFragment("80"); }, "1D 0E FF 50 "},
        FragmentCase{"LoseItem", [] { return LoseItemFragment("80"); }, "1D 01 FF 50 "},
        FragmentCase{"NamesNothingChosen", [] { return NamesFragment(-1); }, "1C 02 FFFF "},
        FragmentCase{"NamesLast", [] { return NamesFragment(17); }, "1C 02 11 "},
        FragmentCase{"ValuesNothingChosen", [] { return ValuesFragment(-1); }, "1C 01 -01 "},
        FragmentCase{"ValuesCurrent", [] { return ValuesFragment(0); }, "1C 01 00 "},
        FragmentCase{"ValuesTen", [] { return ValuesFragment(10); }, "1C 01 0A "},
        FragmentCase{"ValuesNessSpeed", [] { return ValuesFragment(19); }, "1C 01 13 "},
        FragmentCase{"ValuesNessLuck", [] { return ValuesFragment(23); }, "1C 01 17 "},
        FragmentCase{"TownsNothingChosen", [] { return TownsFragment(-1); }, "1C 06 FFFF "},
        FragmentCase{"TownsFirst", [] { return TownsFragment(0); }, "1C 06 01 "},
        FragmentCase{"TownsLast", [] { return TownsFragment(15); }, "1C 06 10 "},
        FragmentCase{"FontRegular", [] { return FontFragment(TextFont::Regular); }, "1F 30 "},
        FragmentCase{"FontMrSaturn", [] { return FontFragment(TextFont::MrSaturn); }, "1F 31 "},
        FragmentCase{"FancySmaaash", [] { return FancyTextFragment(FancyGraphic::Smaaash); },
                     "1C 08 01 "},
        FragmentCase{"FancyYouWon", [] { return FancyTextFragment(FancyGraphic::YouWon); },
                     "1C 08 02 "},
        FragmentCase{"LinkEntry", [] { return LinkEntry("123456"); }, "56 34 12 "},
        FragmentCase{"GotoLink", [] { return GotoLinkFragment(LinkEntry("123456")); },
                     "0A 56 34 12 00 "},
        FragmentCase{"GotoLinkCaseKept", [] { return GotoLinkFragment(LinkEntry("c0ffee")); },
                     "0A ee ff c0 00 "},
        FragmentCase{"GotoLinkNeverWritten", [] { return GotoLinkFragment(""); }, "0A 00 "},
        FragmentCase{"GotoAndReturnLink",
                     [] { return GotoAndReturnLinkFragment(LinkEntry("123456")); },
                     "08 56 34 12 00 "},
        FragmentCase{"GotoAndReturnLinkNeverWritten", [] { return GotoAndReturnLinkFragment(""); },
                     "08 00 "},
        FragmentCase{"MenuStartValues",
                     [] { return MenuFragment("Yes", "No", "000000", "000000"); },
                     "19 02]Yes[02 19 02]No[02 1C 07 02 11 09 02 00 00 00 00 00 00 00 00 "},
        FragmentCase{"MenuEmptyChoices", [] { return MenuFragment("", "", "123456", "abcdef"); },
                     "19 02][02 19 02][02 1C 07 02 11 09 02 56 34 12 00 ef cd ab 00 "},
        FragmentCase{"SetFlag", [] { return SetFlagFragment("02 00"); }, "04 02 00 "},
        FragmentCase{"ResetFlag", [] { return ResetFlagFragment("02 00"); }, "05 02 00 "},
        FragmentCase{"GotoIfFlag", [] { return GotoIfFlagFragment("02 00", "000000"); },
                     "06 02 00 00 00 00 00 "},
        FragmentCase{"GotoIfFlagTarget", [] { return GotoIfFlagFragment("be 00", "C0FFEE"); },
                     "06 be 00 EE FF C0 00 "}),
    FragmentCaseName);

// ---- Set Level

struct LevelCase {
    // The level is typed text, so it may not be a number.
    const char* name;
    std::string_view level;
    LevelTicks ticked;
    // nullopt means the level was refused. An empty string means a valid level with no member
    // ticked.
    std::optional<std::string> expected;
};

// Rows print as their names in test listings.
void PrintTo(const LevelCase& row, std::ostream* out) {
    *out << row.name;
}

class SetLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(SetLevelTest, GivesOneGroupPerTickedMember) {
    // Worked numbers: "99" becomes 63 in each group, and each ticked member adds "1E 08 " then its
    // position plus one, in order. A bad level gives nullopt even when no member is ticked, so the
    // level is checked before the ticks are used.
    EXPECT_EQ(SetLevelFragment(GetParam().level, GetParam().ticked), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SetLevelTest,
    testing::Values(
        LevelCase{"NessAndPoo", "99", {true, false, false, true}, "1E 08 01 63 1E 08 04 63 "},
        LevelCase{"JeffOnly", "5", {false, false, true, false}, "1E 08 03 05 "},
        LevelCase{"AllInOrder",
                  "16",
                  {true, true, true, true},
                  "1E 08 01 10 1E 08 02 10 1E 08 03 10 1E 08 04 10 "},
        LevelCase{"NoneTicked", "99", {false, false, false, false}, ""},
        LevelCase{"EmptyLevel", "", {true, false, false, false}, std::nullopt},
        LevelCase{"NotANumber", "ab", {true, false, false, false}, std::nullopt},
        LevelCase{"Negative", "-1", {true, true, true, true}, std::nullopt},
        LevelCase{"BadLevelNoneTicked", "x", {false, false, false, false}, std::nullopt}),
    [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hexmonger
