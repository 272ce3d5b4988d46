#include "core/explain/Explain.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/explain/Describe.h"
#include "core/explain/GameNames.h"

namespace hexmonger::explain {
namespace {

using enum FindingKind;

std::string_view Covered(std::string_view text, const Piece& piece) {
    return text.substr(piece.span.begin, piece.span.end - piece.span.begin);
}

std::vector<FindingKind> KindsOf(const Explanation& explanation, const Piece& piece) {
    std::vector<FindingKind> kinds;
    for (const Finding& finding : explanation.FindingsOf(piece)) {
        kinds.push_back(finding.kind);
    }
    return kinds;
}

// ---- Pasted texts: each row the pieces expected, by the characters they
// cover, the name the table shows and the findings, in order.

struct ExpectedPiece {
    std::string_view covers;
    std::string_view name;
    std::vector<FindingKind> findings = {};
};

struct PastedText {
    const char* label;
    std::string_view input;
    std::vector<ExpectedPiece> pieces;
};

void PrintTo(const PastedText& row, std::ostream* out) {
    *out << row.input;
}

class PastedTextTest : public testing::TestWithParam<PastedText> {};

TEST_P(PastedTextTest, CutsIntoTheExpectedPieces) {
    const PastedText& row = GetParam();
    const Explanation explanation = Explain(row.input);
    ASSERT_EQ(explanation.pieces.size(), row.pieces.size());
    for (std::size_t i = 0; i < row.pieces.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const Piece& piece = explanation.pieces[i];
        EXPECT_EQ(Covered(row.input, piece), row.pieces[i].covers);
        EXPECT_EQ(PieceName(piece), row.pieces[i].name);
        EXPECT_EQ(KindsOf(explanation, piece), row.pieces[i].findings);
    }
}

const PastedText kPastedTexts[] = {
    // Codes as the program writes them, and as a forum post might.
    {"GetAnItem", "[1D 0E FF 50]", {{"[1D 0E FF 50]", "Give an item, noting the slot"}}},
    {"LowerCaseBytes", "[0a ee ff c0 00]", {{"[0a ee ff c0 00]", "Jump to text"}}},
    {"SeveralCodesInOneBracket",
     "[18 01 0E 1F 02 0A]",
     {{"[18 01 0E ", "Open a window"}, {"1F 02 0A]", "Play a sound"}}},
    {"CodeSplitAcrossBrackets",
     "[1D 0E][FF 50]",
     {{"[1D 0E][FF 50]", "Give an item, noting the slot"}}},
    {"TextBetweenCodes",
     "[00]Hello[02]",
     {{"[00]", "Line break"}, {"Hello", "Text"}, {"[02]", "End of text"}}},
    {"LettersWrittenAsBytes", "[78 95 9C 9C 9F]", {{"[78 95 9C 9C 9F]", "Letters"}}},
    {"MenuWithChoiceTexts",
     "[19 02]Yes[02 19 02]No[02 1C 07 02 11 09 02 34 12 C5 00 78 56 C4 00]",
     {{"[19 02]Yes[02 ", "Load a menu choice"},
      {"19 02]No[02 ", "Load a menu choice"},
      {"1C 07 02 ", "Print the loaded choices across"},
      {"11 ", "Show a menu of the loaded choices"},
      {"09 02 34 12 C5 00 78 56 C4 00]", "Jump by the number in working memory"}}},
    {"CCScriptQuotesStayText",
     "\"@Hello.[03]\" next",
     {{"\"@Hello.", "Text"}, {"[03]", "Wait for a button, with prompt"}, {"\" next", "Text"}}},
    // Tokens that are not bytes.
    {"FourDigits", "[1D0E]", {{"[1D0E]", "Not a byte", {BadToken}}}},
    {"PauseOfOneDigit", "[10 3]", {{"[10 3]", "Pause", {BadToken}}}},
    {"ItemNumberBeyondAByte", "[1C 05 12C]", {{"[1C 05 12C]", "Print an item name", {BadToken}}}},
    {"FiveDigits", "[C5123]", {{"[C5123]", "Not a byte", {BadToken}}}},
    // Codes the game does not have.
    {"CloseStatusScreen", "[18 0B]", {{"[18 0B]", "Unknown code", {UnknownCode}}}},
    {"UnknownInAFamily",
     "[1F 22 02]",
     {{"[1F 22 ", "Unknown code", {UnknownCode}}, {"02]", "End of text"}}},
    // Too few argument bytes before the text that follows.
    {"VerticallyCenterBeforeText",
     "[18 05]Hello",
     {{"[18 05]He", "Force text alignment", {MissingArguments}}, {"llo", "Text"}}},
    {"ShowStatusScreenAtTheEnd",
     "[18 0D]",
     {{"[18 0D]", "Character display (18 0D)", {MissingArguments}}}},
    {"EmptyPause", "[10]Hi", {{"[10]H", "Pause", {MissingArguments}}, {"i", "Text"}}},
    {"AfflictWithNothingChosen",
     "[0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00]",
     {{"[0E 01 ", "Set secondary memory"},
      {"0D 01 ", "Copy to argument memory"},
      {"1B 04 ", "Swap working and argument memory"},
      {"1B 00 ", "Store the memories"},
      {"1B 01 ", "Restore the memories"},
      {"19 05 00]", "Inflict a status", {ZeroFromWorkingMemory, MissingArguments}}}},
    {"HalfAnAmount",
     "[1D 08 50]Ok",
     {{"[1D 08 50]O", "Give money", {MissingArguments}}, {"k", "Text"}}},
    {"LineBreaksAreNotRead", "[18 05]\n[01 02]", {{"[18 05]\n[01 02]", "Force text alignment"}}},
    // A list's nothing-chosen form where the game expects one byte.
    {"PlaySfxNothingChosen", "[1F 02 FFFF]", {{"[1F 02 FFFF]", "Play a sound", {NothingChosen}}}},
    {"ValuesNothingChosen", "[1C 01 -01]", {{"[1C 01 -01]", "Print a value", {NothingChosen}}}},
    {"PlayMusicAlwaysNothingChosen",
     "[1F 00 00 FFFF]",
     {{"[1F 00 00 FFFF]", "Play music", {NothingChosen}}}},
    // Brackets.
    {"UnclosedBracket",
     "[02 03",
     {{"[02 ", "End of text", {UnclosedBracket}}, {"03", "Wait for a button, with prompt"}}},
    {"BracketOpenedInABracket",
     "[02 [03]",
     {{"[02 ", "End of text", {UnclosedBracket}}, {"[03]", "Wait for a button, with prompt"}}},
    {"OpenBracketAtTheEnd", "Hi[", {{"Hi", "Text"}, {"[", "Empty bracket", {UnclosedBracket}}}},
    {"EmptyBracket", "[]", {{"[]", "Empty bracket", {EmptyBracket}}}},
    {"BlankBracketInText",
     "Hi[ ]there",
     {{"Hi", "Text"}, {"[ ]", "Empty bracket", {EmptyBracket}}, {"there", "Text"}}},
    {"StrayCloseBracket", "Hi]", {{"Hi]", "Text", {StrayCloseBracket}}}},
    // A run of the same bracket fault in one piece is one finding.
    {"RunOfOpenBrackets", "[[ [[02]", {{"[[ [[02]", "End of text", {UnclosedBracket}}}},
    {"RunOfStrayCloseBrackets", "Hi]]a]", {{"Hi]]a]", "Text", {StrayCloseBracket}}}},
    {"RunOfEmptyBracketsInAChoice",
     "[19 02 50][][ ][02]",
     {{"[19 02 50][][ ][02]", "Load a menu choice", {EmptyBracket}}}},
    {"OpenBracketsApartStayApart",
     "[zz[zz",
     {{"[zz", "Not a byte", {UnclosedBracket, BadToken}},
      {"[zz", "Not a byte", {UnclosedBracket, BadToken}}}},
    // Menu choices.
    {"EmptyChoiceSwallowsTheEndByte",
     "[19 02][02 19 02]No[02",
     {{"[19 02][02 19 02]", "Load a menu choice", {EmptyChoice}},
      {"No", "Text"},
      {"[02", "End of text", {UnclosedBracket}}}},
    {"ChoiceWithoutEnd", "[19 02]Yes", {{"[19 02]Yes", "Load a menu choice", {UnendedText}}}},
    // Values the game reads in a special way.
    {"ItemFromArgumentMemory",
     "[1C 05 00]",
     {{"[1C 05 00]", "Print an item name", {ZeroFromArgumentMemory}}}},
    {"GotoNowhere", "[0A 00 00 00 00]", {{"[0A 00 00 00 00]", "Jump to text", {NullAddress}}}},
    {"AddressRunsIntoTheNextCode",
     "[0A 34 12 C5][02]",
     {{"[0A 34 12 C5][02]", "Jump to text", {HighAddress}}}},
    // A passage of the game's own script as the community's text dump prints
    // it (a shop in Summers): codes inside CCScript quotes, commands around them.
    {"ShopkeeperPassage",
     "\"@Would ye like it if I bought yer\" linebreak\n"
     "\"  [1C 05 00]\" linebreak\n"
     "\"  for {swap}$[1C 0A 00 00 00 00]?\" linebreak",
     {{"\"@Would ye like it if I bought yer\" linebreak\n\"  ", "Text"},
      {"[1C 05 00]", "Print an item name", {ZeroFromArgumentMemory}},
      {"\" linebreak\n\"  for {swap}$", "Text"},
      {"[1C 0A 00 00 00 00]", "Print a number", {ZeroFromArgumentMemory}},
      {"?\" linebreak", "Text"}}},
};

INSTANTIATE_TEST_SUITE_P(Explain, PastedTextTest, testing::ValuesIn(kPastedTexts),
                         [](const testing::TestParamInfo<PastedText>& info) {
                             return std::string(info.param.label);
                         });

// ---- What the pieces say.

TEST(ExplainTest, SaysHowManyBytesACodeLacksAndWhichLettersTheGameReads) {
    const std::string text = "[18 05]Hello";
    const Explanation explanation = Explain(text);
    const Finding& lacking = explanation.findings.front();
    EXPECT_EQ(lacking.count, 2U);
    EXPECT_EQ(lacking.beyondEnd, 0U);
    EXPECT_EQ(text.substr(lacking.span.begin, lacking.span.end - lacking.span.begin), "He");
    EXPECT_EQ(PieceProblems(explanation, explanation.pieces[0], text),
              "Lacks 2 argument bytes: the game reads \"He\" of the text that follows as them.");

    const std::string atEnd = "[19 05 01]H";
    const Explanation partly = Explain(atEnd);
    EXPECT_EQ(PieceProblems(partly, partly.pieces[0], atEnd),
              "Lacks 2 argument bytes: the game reads \"H\" of the text that follows as the first "
              "1, and the text ends before the other 1.");
}

TEST(ExplainTest, NamesWhatTheArgumentsMean) {
    const struct {
        std::string_view text;
        std::string_view bytes;
        std::string_view meaning;
    } rows[] = {
        {"[1D 0E FF 50]", "1D 0E FF 50", "character: FF the party; item: 50 Goddess Ribbon"},
        {"[1D 08 34 12]", "1D 08 34 12", "amount: 1234 (4660)"},
        {"[04 40 00]", "04 40 00", "flag: 040 WIN_FRANK, After Frank"},
        {"[06 C5 00 34 12 C5 00]", "06 C5 00 34 12 C5 00",
         "flag: 0C5 WIN_FIRE_BOSS, After D. Dog; address: $C51234"},
        {"[19 05 01 03 05]", "19 05 01 03 05",
         "character: 01 Ness; status group: 03 temporary; status: 05 solidified"},
        {"[1F 71 01 04]", "1F 71 01 04", "character (not used): 01 Ness; PSI: 04 Teleport β"},
        {"[1C 06 01]", "1C 06 01", "destination: 01 Onett"},
        {"[1C 01 09]", "1C 01 09", "value: 09 Ness's level"},
        {"[1F 02 0A]", "1F 02 0A", "sound: 0A Phone Ring"},
        {"[1F 00 00 2E]", "1F 00 00 2E", "first byte: 00 (0); music: 2E Onett"},
        {"[15 01]", "15 01", "text: 01 \" in the \""},
        {"[19 02 89 95 A3 02]", "19 02 89 95 A3 02", "choice: \"Yes\""},
        {"[1F 11 00]", "1F 11 00", "party member: 00, the number in argument memory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        const Explanation explanation = Explain(row.text);
        ASSERT_EQ(explanation.pieces.size(), 1U);
        EXPECT_EQ(PieceBytes(explanation, explanation.pieces[0]), row.bytes);
        EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[0], row.text), row.meaning);
    }
}

TEST(ExplainTest, SaysARunOfBracketFaultsOnceWithHowMany) {
    const struct {
        std::string text;
        std::string_view problems;
    } rows[] = {
        {std::string(100000, '['), "These 100000 [ are never closed."},
        {"Hi]]]", "3 ] that close no bracket: the game prints them as letters."},
        {"[19 02 50][][ ][02]", "2 empty brackets: the game reads nothing from them."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 20));
        const Explanation explanation = Explain(row.text);
        ASSERT_FALSE(explanation.pieces.empty());
        EXPECT_EQ(PieceProblems(explanation, explanation.pieces[0], row.text), row.problems);
    }
}

TEST(ExplainTest, CutsLongBytesAndProblemsWithHowManyAreLeft) {
    const std::string text = "[19 02 " + std::string(3000, 'z') + " zz zz zz 50 51 52]";
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 1U);
    const Piece& choice = explanation.pieces[0];
    EXPECT_EQ(PieceBytes(explanation, choice, 3), "19 02 50 … (5 bytes)");
    EXPECT_EQ(PieceBytes(explanation, choice, 5), "19 02 50 51 52");
    // Three more bad tokens and the missing end byte are counted, not said.
    EXPECT_EQ(PieceProblems(explanation, choice, text, 1),
              "\"" + std::string(40, 'z') +
                  "…\" is not a byte: a byte is two hex digits, 00 to FF. …and 4 more.");
}

TEST(ExplainTest, TextAndLettersSayWhatTheGamePrints) {
    const std::string text = "\"Hi\tthere\"[78 95 70]";
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 2U);
    EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[0], text), "prints \"Hithere\"");
    EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[1], text), "prints \"He@\"");
    EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[0], text, 3), "prints \"Hit…\"");
}

TEST(ExplainTest, PositionsCountCharactersAndUtf16Units) {
    // "é" is two bytes and one unit, "😀" four bytes and two units.
    const std::string text = "é[00]😀[02]";
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 4U);
    const std::vector<TextPosition> boundaries = PieceBoundaries(text, explanation);
    EXPECT_EQ(boundaries, (std::vector<TextPosition>{{0, 0}, {1, 1}, {5, 5}, {6, 7}, {10, 11}}));
}

TEST(ExplainTest, TakesAnyBytesAsText) {
    const std::string text("\xFF\xC3[00]\xE2\x82", 8);
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 3U);
    EXPECT_EQ(explanation.pieces[0].span, (Span{0, 2}));
    EXPECT_EQ(explanation.pieces[2].span, (Span{6, 8}));
    EXPECT_EQ(PieceBoundaries(text, explanation).back(), (TextPosition{8, 8}));
    EXPECT_TRUE(Explain("").pieces.empty());
}

// ---- The table itself.

TEST(CodeTableTest, FindsEveryRowByItsBytesAndNothingElse) {
    for (const CodeRow& row : CodeTable()) {
        EXPECT_EQ(FindCode(row.first, row.second), &row) << row.name;
    }
    EXPECT_EQ(FindCode(0x18, 0x0B), nullptr);
    EXPECT_EQ(FindCode(0x1F, -1), nullptr);
    EXPECT_EQ(FindCode(0x00, 0x00), nullptr);
    EXPECT_EQ(FindCode(0x20, -1), nullptr);
    for (int first = 0; first < 0x18; ++first) {
        EXPECT_NE(FindCode(static_cast<std::uint8_t>(first), -1), nullptr) << first;
    }
}

TEST(GameNamesTest, LettersAndBytesMapBothWays) {
    EXPECT_EQ(ByteOfLetter('A'), 0x71);
    EXPECT_EQ(ByteOfLetter(' '), 0x50);
    EXPECT_EQ(ByteOfLetter('['), 0x8D);
    EXPECT_EQ(ByteOfLetter('"'), std::nullopt);
    for (int c = 0x20; c < 0x7F; ++c) {
        if (const std::optional<std::uint8_t> byte = ByteOfLetter(static_cast<char>(c))) {
            EXPECT_EQ(LetterOfByte(*byte), static_cast<char>(c)) << c;
        }
    }
    EXPECT_EQ(ItemName(0x50), "Goddess Ribbon");
    EXPECT_EQ(StatName(0x5F), "Poo's base luck");
    EXPECT_EQ(StatName(0x60), "");
    EXPECT_EQ(StatusName(9, 1), "");
}

}  // namespace
}  // namespace hexmonger::explain
