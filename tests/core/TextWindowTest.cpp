#include "core/textwindow/TextWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/explain/GameNames.h"

namespace hexmonger::textwindow {
namespace {

using enum FindingKind;

// The fixture font: every glyph 5 pixels wide (6 with the padding), the
// space 3 (4), "W" 9 (10), "i" 1 (2), and no glyph for "#" (width 0) or
// "%" (255, as the game's unused cells). Mr. Saturn's font has every glyph
// 3 pixels wide.
std::size_t CellOf(char letter) {
    return GlyphCell(*explain::ByteOfLetter(letter));
}

TextSetup FixtureTextSetup() {
    TextSetup setup = DefaultTextSetup();
    setup.main.widths.fill(5);
    setup.main.widths[CellOf(' ')] = 3;
    setup.main.widths[CellOf('W')] = 9;
    setup.main.widths[CellOf('i')] = 1;
    setup.main.widths[CellOf('#')] = 0;
    setup.main.widths[CellOf('%')] = 255;
    setup.mrSaturn.widths.fill(3);
    return setup;
}

Layout LayOutText(std::string_view text, const TextSetup& setup = FixtureTextSetup()) {
    return LayOut(explain::Explain(text), text, setup);
}

std::string LineText(const Layout& layout, const Line& line) {
    std::string out;
    for (const PlacedGlyph& glyph : layout.GlyphsOf(line)) {
        out += explain::LetterOfByte(glyph.byte).value_or('?');
    }
    return out;
}

// What each page shows at its wait: its visible lines as text.
std::vector<std::vector<std::string>> Shown(const Layout& layout) {
    std::vector<std::vector<std::string>> pages;
    for (const Page& page : layout.pages) {
        std::vector<std::string>& lines = pages.emplace_back();
        const std::span<const Line> all = layout.LinesOf(page);
        for (std::size_t i = page.visibleFrom; i < all.size(); ++i) {
            lines.push_back(LineText(layout, all[i]));
        }
    }
    return pages;
}

struct ExpectedFinding {
    FindingKind kind;
    std::size_t page;
    std::size_t line;  // index into the page's lines
    friend bool operator==(const ExpectedFinding&, const ExpectedFinding&) = default;
};

void PrintTo(const ExpectedFinding& finding, std::ostream* out) {
    *out << "{kind " << static_cast<int>(finding.kind) << ", page " << finding.page << ", line "
         << finding.line << "}";
}

std::string A(int count) {
    return std::string(static_cast<std::size_t>(count), 'a');
}

struct HandWorked {
    const char* label;
    const char* rule;  // the game's routine the row checks
    std::string text;
    std::vector<std::vector<std::string>> pages;
    std::vector<ExpectedFinding> findings = {};
};

void PrintTo(const HandWorked& row, std::ostream* out) {
    *out << row.label << " (" << row.rule << "): " << row.text;
}

class HandWorkedLayout : public testing::TestWithParam<HandWorked> {};

TEST_P(HandWorkedLayout, ShowsThePagesAndFindings) {
    const HandWorked& row = GetParam();
    const Layout layout = LayOutText(row.text);
    EXPECT_EQ(Shown(layout), row.pages);
    std::vector<ExpectedFinding> findings;
    for (const Finding& finding : layout.findings) {
        findings.push_back({finding.kind, finding.page, finding.line});
    }
    EXPECT_EQ(findings, row.findings);
}

// 136 pixels a line: ten a's and a space are 64, twelve more a's 72.
const HandWorked kHandWorked[] = {
    // The word ends on the edge: the pen enters the tile past it, which goes
    // to the next row, so the cursor stands there.
    {"WordEndsAtTheEdge",
     "UNKNOWN_C445E1; UNKNOWN_C44DCA → UNKNOWN_C44C8C",
     A(10) + " " + A(12),
     {{A(10) + " " + A(12), ""}}},
    {"WordOnePixelPastTheEdgeWraps",
     "UNKNOWN_C445E1",
     A(10) + " " + A(12) + "i",
     {{A(10) + " ", A(12) + "i"}}},
    // 23 a's are 138 pixels: a line of its own, cut at the edge, the last
    // a on the next row; the space after it stays.
    {"WordWiderThanALine",
     "UNKNOWN_C445E1 wraps even at a line's start; UNKNOWN_C44C8C; UNKNOWN_C44E61",
     A(23) + " b",
     {{"", A(22), "a b"}},
     {{WordTooWide, 0, 1}}},
    {"SpaceReachingTheEdgeWrapsQuietly",
     "UNKNOWN_C44C8C sets VWF_INDENT_NEW_LINE; UNKNOWN_C44E61",
     A(22) + " b",
     {{A(22) + " ", "b"}}},
    {"LineBreakAtALinesStart", "DISPLAY_TEXT CC_00", "[00]a", {{"", "a"}}},
    {"NewLineUnlessAtStart", "DISPLAY_TEXT CC_01", "[01]a[01]b", {{"a", "b"}}},
    {"PromptEndsAPage", "CC_13_14", "aa[03]bb", {{"aa"}, {"aabb"}}},
    {"PromptThenLineBreak", "CC_13_14, CC_00", "aa[03 00]bb[13]", {{"aa"}, {"aa", "bb"}}},
    {"PauseIsNoPage", "CC_10", "aa[10 3C]bb", {{"aabb"}}},
    // Names: 108 + 4 + "Ness" 24 fills the line; what follows is a word of its own.
    {"NameFillsTheLine",
     "CC_1C_02 → UNKNOWN_C1931B → UNKNOWN_C447FB",
     A(18) + " [1C 02 01]'s",
     {{A(18) + " Ness", "'s"}}},
    {"NameThatDoesNotFitWraps",
     "CC_1C_02 → UNKNOWN_C1931B → UNKNOWN_C447FB",
     A(20) + "[1C 02 01]",
     {{A(20), "Ness"}}},
    {"ItemNameWrapsWordByWord",
     "CC_1C_05 → UNKNOWN_C19216 → UNKNOWN_C4487C → UNKNOWN_C447FB a word at a time",
     A(12) + " [1C 05 01]",
     {{A(12) + " Franklin ", "Badge"}}},
    {"TeleportNameWrapsWhole",
     "CC_1C_06 → UNKNOWN_C447FB",
     A(12) + " [1C 06 04]",
     {{A(12) + " ", "Saturn Valley"}}},
    // 12345: 21 a's and "12" reach the edge, the 2 cut by a pixel; "345"
    // goes on at the next row. The run passes the edge by 2 + 18 pixels.
    {"NumberRunsPastTheEdge",
     "CC_1C_0A → PRINT_NUMBER, unmeasured; UNKNOWN_C44C8C",
     A(21) + "[1C 0A 39 30 00 00]",
     {{A(21) + "12", "345"}},
     {{LineOverflow, 0, 0}}},
    // With the longest names (5 W's, 50 pixels) the name wraps, the window
    // scrolls, and the first line leaves before the wait.
    {"LongestNameScrollsALineAway",
     "char_struct::name is 5 letters; UNKNOWN_C447FB; UNKNOWN_C437B8",
     "a[00]b[00]" + A(16) + " [1C 02 01]![03]",
     {{"a", "b", A(16) + " Ness!"}},
     {{ScrollsAwayWithLongestNames, 0, 0}}},
    // game_state::earthbound_playername holds 24 letters: 240 pixels of W's.
    {"LongestNameWiderThanALine",
     "CC_1C_01 → UNKNOWN_C19249 → UNKNOWN_C447FB with 24",
     "[1C 01 02]",
     {{"Ness"}},
     {{OverflowWithLongestNames, 0, 0}}},
    {"FourthLineScrollsTheFirstAway",
     "PRINT_NEWLINE, UNKNOWN_C437B8",
     "a[00]b[00]c[00]d[03]",
     {{"a", "b", "c"}, {"b", "c", "d"}},
     {{ScrollsAwayUnread, 0, 0}}},
    {"ThreeLinesFit",
     "PRINT_NEWLINE",
     "a[00]b[00]c[03 00]d[03]",
     {{"a", "b", "c"}, {"b", "c", "d"}}},
    {"MissingGlyph", "UNKNOWN_C44E61", "a#b", {{"a#b"}}, {{MissingGlyph, 0, 0}}},
    // The US game's fonts give their unused cells a width of 255: the
    // word is measured with it, and no line holds it.
    {"GlyphWiderThanItsCell",
     "FONT_PTR_TABLE's widths; UNKNOWN_C445E1",
     "a%b",
     {{"", "a%", "b"}},
     {{WordTooWide, 0, 1}, {MissingGlyph, 0, 1}}},
    {"TextAfterTheEnd",
     "DISPLAY_TEXT ends at 02",
     "a[02]b[02]c",
     {{"a"}, {"b"}, {"c"}},
     {{TextAfterEnd, 1, 0}}},
    {"ClearLine", "CC_12", "aa[12]bb", {{"bb"}}},
    // The player sees the window before it is cleared; what is cleared
    // before a wait is never read.
    {"ClearWindow",
     "tree_18: 18 06",
     "aa[00]bb[18 06]cc",
     {{"aa", "bb"}, {"cc"}},
     {{ScrollsAwayUnread, 0, 0}}},
    {"UnknownWindow",
     "WINDOW_CONFIGURATION_TABLE",
     "[18 01 0E]a",
     {{"a"}},
     {{UnknownWindowSize, 0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Rules, HandWorkedLayout, testing::ValuesIn(kHandWorked),
                         [](const testing::TestParamInfo<HandWorked>& info) {
                             return std::string(info.param.label);
                         });

// Where glyphs stand: the letter advance, the indent after a wrap and the font.
struct Placement {
    const char* label;
    std::string text;
    std::size_t line;  // of the first page
    std::vector<int> xs;
    std::vector<FontId> fonts = {};
};

class GlyphPlacement : public testing::TestWithParam<Placement> {};

TEST_P(GlyphPlacement, PutsEachGlyphWhereTheGameDoes) {
    const Placement& row = GetParam();
    const Layout layout = LayOutText(row.text);
    ASSERT_FALSE(layout.pages.empty());
    const std::span<const Line> lines = layout.LinesOf(layout.pages[0]);
    ASSERT_LT(row.line, lines.size());
    std::vector<int> xs;
    std::vector<FontId> fonts;
    for (const PlacedGlyph& glyph : layout.GlyphsOf(lines[row.line])) {
        xs.push_back(glyph.x);
        fonts.push_back(glyph.font);
    }
    EXPECT_EQ(xs, row.xs);
    if (!row.fonts.empty()) {
        EXPECT_EQ(fonts, row.fonts);
    }
}

const Placement kPlacements[] = {
    // Width + 1 pixel of CHARACTER_PADDING (C200D9).
    {"LetterAdvance", "aWi a", 0, {0, 6, 16, 18, 22}},
    // UNKNOWN_C44E61: 6 pixels in after a wrap, the bullet "@" not.
    {"IndentAfterWrap",
     A(10) + " " + A(12) + "ab",
     1,
     {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84}},
    {"BulletNotIndented",
     A(10) + " @" + A(12),
     1,
     {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72}},
    // A line break of the text itself is not a wrap: no indent.
    {"NoIndentAfterLineBreak", "a[00]b", 1, {0}},
    // UNKNOWN_C4507A: "$10" ends a tile and a pixel before the line's end
    // (136 - 8 - 18 - 1 = 109), then the pen goes to the tile after its own.
    {"MoneyStandsAtTheRight", "a[1C 0B 0A 00 00 00]b", 0, {0, 109, 115, 121, 8}},
    // 1F 31 and 1F 30 switch the window's font.
    {"FontSwitch",
     "[1F 31]aa[1F 30]aa",
     0,
     {0, 4, 8, 14},
     {FontId::MrSaturn, FontId::MrSaturn, FontId::Main, FontId::Main}},
};

INSTANTIATE_TEST_SUITE_P(Rules, GlyphPlacement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) {
                             return std::string(info.param.label);
                         });

TEST(TextWindow, OpensAWindowOfTheTablesSize) {
    TextSetup setup = FixtureTextSetup();
    setup.windows.resize(0x0F);
    setup.windows[0x0E] = {24, 6};  // 176 pixels by 2 lines
    const Layout layout = LayOutText("aa[03][18 01 0E]" + A(29) + "[00]b[00]c[03]", setup);
    ASSERT_EQ(layout.pages.size(), 3u);
    EXPECT_EQ(layout.pages[1].window, 0x0E);
    // 29 a's (174 pixels) fit the line; the window scrolls once for "c".
    EXPECT_EQ(Shown(layout)[1], (std::vector<std::string>{A(29), "b"}));
    EXPECT_EQ(layout.pages[1].end, PageEnd::Scroll);
    EXPECT_EQ(Shown(layout)[2], (std::vector<std::string>{"b", "c"}));
    ASSERT_EQ(layout.findings.size(), 1u);
    EXPECT_EQ(layout.findings[0].kind, ScrollsAwayUnread);
    EXPECT_EQ(layout.findings[0].page, 1u);
}

TEST(TextWindow, LongestNamesSettingLaysOutTheLongestNames) {
    TextSetup setup = FixtureTextSetup();
    setup.longestNames = true;
    const Layout layout = LayOutText("[1C 02 01]", setup);
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(LineText(layout, layout.lines[layout.pages[0].firstLine]), "WWWWW");
}

TEST(TextWindow, TheStandardWindowIsTheProjects) {
    // 12 a's, a space and 12 a's are 148 pixels: two lines in the US
    // window, one in a window of 22 tiles (160 pixels).
    const std::string text = A(12) + " " + A(12);
    TextSetup setup = FixtureTextSetup();
    EXPECT_EQ(Shown(LayOutText(text, setup)),
              (std::vector<std::vector<std::string>>{{A(12) + " ", A(12)}}));
    setup.windows[kStandardWindow] = {22, 8};
    const Layout layout = LayOutText(text, setup);
    EXPECT_EQ(Shown(layout), (std::vector<std::vector<std::string>>{{text}}));
    EXPECT_EQ(layout.pages[0].size, (WindowSize{22, 8}));
}

TEST(TextWindow, NamesComeFromTheProjectsTables) {
    TextSetup setup = FixtureTextSetup();
    setup.tables.items = {GameTextOf("Null"), GameTextOf("Cup of Life")};
    setup.tables.teleports = {{}, GameTextOf("Onett")};
    setup.names.characters[0] = "Lucas";
    EXPECT_EQ(Shown(LayOutText("[1C 05 01] [1C 06 01] [1C 02 01]", setup)),
              (std::vector<std::vector<std::string>>{{"Cup of Life Onett Lucas"}}));
}

TEST(TextWindow, CcscriptIsReadAsItsCompilerReadsIt) {
    // next waits and starts a line, end and goto end; after a label a text of its own
    // begins, and only text after an end with no label between is wrong.
    const std::string text =
        "a:\n  \"@Hi\" next\n  \"@Yo\" end\n/* more */\nb:\n  \"@Z\" goto(a)\n  \"@Q\"\n";
    const Layout layout =
        textwindow::LayOutText(ccscript::TextForm::Script, text, FixtureTextSetup()).layout;
    EXPECT_EQ(Shown(layout),
              (std::vector<std::vector<std::string>>{{"@Hi"}, {"@Hi", "@Yo"}, {"@Z"}, {"@Q"}}));
    ASSERT_EQ(layout.findings.size(), 1u);
    EXPECT_EQ(layout.findings[0].kind, TextAfterEnd);
    EXPECT_EQ(layout.findings[0].at, text.find("@Q"));
}

// An if's jumps land after its "}" and at its "else": the text there is read
// when the condition goes the other way; a menu shows every option, whatever
// the option before it ends with. Each label's own dead text is found.
TEST(TextWindow, TextWhereAnIfsJumpsLandIsNotAfterTheEnd) {
    const std::string text =
        "a:\n  if flag 5 { \"@A\" end }\n  \"@B\" end\n"
        "b:\n  if flag 6 {\"@C\" goto(a)} else {\"@D\" end}\n"
        "c:\n  \"@E\" end\n  \"@F\"\n"
        "d:\n  \"@G\" end\n  // a comment with } in it\n  \"@H\"\n"
        "e:\n  menu {\n    \"Yes\" : { \"@I\" eob }\n    \"No\" : {}\n  }\n  \"@J\" end\n";
    const Layout layout =
        textwindow::LayOutText(ccscript::TextForm::Script, text, FixtureTextSetup()).layout;
    std::vector<std::size_t> found;
    for (const Finding& finding : layout.findings) {
        EXPECT_EQ(finding.kind, TextAfterEnd);
        found.push_back(finding.at);
    }
    EXPECT_EQ(found, (std::vector<std::size_t>{text.find("@F"), text.find("@H")}));
}

// The texts a project's battle tables name are shown in the battle window
// (0E), the others in window 01; the layout goes by the text's module and label.
TEST(TextWindow, BattleTextsAreLaidOutInTheBattleWindow) {
    TextSetup setup = FixtureTextSetup();
    setup.windows.resize(15);
    setup.windows[kStandardWindow] = {19, 8};
    setup.windows[kBattleWindow] = {24, 6};
    setup.battleTexts = {"data_60.hit"};
    // Three lines through the battle window's two: seen as they are typed, no note.
    const std::string text = "talk:\n  \"@Hi\" end\nhit:\n  \"@Bash!\" newline \"@Ow!\" newline \"@Ouch!\" end\n";
    const explain::Explanation explanation = ccscript::ReadScript(text);
    const Layout layout =
        textwindow::LayOutRead(ccscript::TextForm::Script, explanation, text, setup, "data_60");
    ASSERT_EQ(layout.pages.size(), 3u);  // the battle window scrolls once
    EXPECT_EQ(layout.pages[0].window, kStandardWindow);
    EXPECT_EQ(layout.pages[1].window, kBattleWindow);
    EXPECT_EQ(layout.pages[1].size, (WindowSize{24, 6}));
    EXPECT_EQ(layout.pages[2].window, kBattleWindow);
    EXPECT_TRUE(layout.findings.empty());
    // Another module's label of the same name is no battle text.
    const Layout elsewhere =
        textwindow::LayOutRead(ccscript::TextForm::Script, explanation, text, setup, "data_61");
    EXPECT_EQ(elsewhere.pages[1].window, kStandardWindow);
    setup.windows[kStandardWindow] = {19, 6};  // two lines: the third scrolls the first away
    const Layout talk =
        textwindow::LayOutRead(ccscript::TextForm::Script, explanation, text, setup, "data_61");
    ASSERT_EQ(talk.findings.size(), 1u);
    EXPECT_EQ(talk.findings[0].kind, ScrollsAwayUnread);
}

TEST(TextWindow, ATextThatShowsNothingLeavesNoPage) {
    const std::string text = "  eob\nl:\n  \"@Hi\" end\n";
    const Layout layout =
        textwindow::LayOutText(ccscript::TextForm::Script, text, FixtureTextSetup()).layout;
    EXPECT_EQ(Shown(layout), (std::vector<std::vector<std::string>>{{"@Hi"}}));
}

TEST(TextWindow, FindingsStandAtTheirLetterOrCode) {
    const std::string text = "Hi " + A(23) + "[00]" + A(21) + "[1C 0A 39 30 00 00][03]";
    const Layout layout = LayOutText(text);
    std::vector<std::pair<FindingKind, std::size_t>> found;
    for (const Finding& finding : layout.findings) {
        found.emplace_back(finding.kind, finding.at);
    }
    EXPECT_EQ(found, (std::vector<std::pair<FindingKind, std::size_t>>{
                         {WordTooWide, 3},                  // the word's first letter
                         {LineOverflow, text.find("[1C")},  // the code that prints the number
                         {ScrollsAwayUnread, 0}}));         // the first line's first letter
}

TEST(TextWindow, EmptyTextIsOneEmptyPage) {
    const Layout layout = LayOutText("");
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].lineCount, 1u);
    EXPECT_TRUE(layout.findings.empty());
}

TEST(TextWindow, FindingsReadAsSentences) {
    EXPECT_EQ(FindingText({WordTooWide, 0, 0, 0, 2}), "A word is 2 pixels wider than the line.");
    EXPECT_EQ(FindingText({LineOverflow, 0, 0, 0, 1}),
              "The line runs 1 pixel past the window's edge; the game goes on with it on the next "
              "row.");
    EXPECT_EQ(FindingText({MissingGlyph, 0, 0, 0, 0x53}), "The font has no glyph for the byte 53.");
    EXPECT_EQ(FindingText({ScrollsAwayUnread, 0, 0, 0, 1}),
              "1 line scrolls away before the player can read it.");
}

}  // namespace
}  // namespace hexmonger::textwindow
