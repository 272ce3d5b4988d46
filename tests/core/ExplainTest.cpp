/*
 * Checks how Explain reads pasted text. It cuts the text into pieces, each with the characters it
 * covers, a name, argument bytes and findings. The same pieces arrive one by one when a callback
 * is given. It also checks the sentences Describe makes from a piece (bytes, meaning, notes,
 * problems), character and UTF-16 positions, and code table lookups by first and second byte. The
 * parameterized rows in kPastedTexts drive both PastedTextTest cases. The plain TESTs probe single
 * texts where the wording, counts or positions matter.
 */
#include "core/explain/Explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/explain/Describe.h"
#include "core/explain/GameNames.h"

namespace hexmonger::explain {
namespace {

using enum FindingKind;

// Spans are byte offsets into the text, end excluded. In "[00]Hello[02]" the second piece has span
// {4, 9}, so this returns "Hello".
std::string_view Covered(std::string_view text, const Piece& piece) {
    return text.substr(piece.span.begin, piece.span.end - piece.span.begin);
}

// Keeps the order FindingsOf gives and keeps repeats. A row expecting {UnclosedBracket, BadToken},
// or ChoiceWithoutText three times, fails if the order or the count differs.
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
    // The exact characters of the input, brackets and spaces included. A piece can end inside a
    // bracket, as "[18 01 0E " does when one bracket holds two codes.
    std::string_view covers;
    // Compared with what PieceName returns for the piece.
    std::string_view name;
    // Left empty, the piece must carry no finding of any kind, not merely no problem.
    std::vector<FindingKind> findings = {};
};

// One parameter row: a text and every piece Explain must cut it into, in order.
struct PastedText {
    // Becomes the test's name through the instantiation below, so each label must be a distinct
    // identifier.
    const char* label;
    std::string_view input;
    std::vector<ExpectedPiece> pieces;
};

// Lets googletest show the pasted input, not raw bytes, when a row fails.
void PrintTo(const PastedText& row, std::ostream* out) {
    *out << row.input;
}

class PastedTextTest : public testing::TestWithParam<PastedText> {};

// The counts are checked first so a wrong count stops the row before any piece is indexed.
TEST_P(PastedTextTest, CutsIntoTheExpectedPieces) {
    const PastedText& row = GetParam();
    const Explanation explanation = Explain(row.input);
    ASSERT_EQ(explanation.pieces.size(), row.pieces.size());
    for (std::size_t i = 0; i < row.pieces.size(); ++i) {
        // Names the failing piece's index in each failure message.
        SCOPED_TRACE("piece " + std::to_string(i));
        const Piece& piece = explanation.pieces[i];
        // Fails when a piece boundary moves by even one character, such as a trailing space going
        // to the next piece.
        EXPECT_EQ(Covered(row.input, piece), row.pieces[i].covers);
        EXPECT_EQ(PieceName(piece), row.pieces[i].name);
        // Compares the finding kinds in order, so a run of the same fault must come out as the one
        // finding its row lists.
        EXPECT_EQ(KindsOf(explanation, piece), row.pieces[i].findings);
    }
}

// Rows run from codes as the program writes them, through bad tokens, unknown codes, short
// arguments and bracket faults, to menu choices and special values. A piece that borrows following
// text for its arguments covers those letters too, as "[18 05]He" does.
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
     {{"\"@Hello.", "Text", {NoLetter}},
      {"[03]", "Wait for a button, with prompt"},
      {"\" next", "Text", {NoLetter}}}},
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
    {"PlayMusicNothingChosen",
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
    // Codes named as their routines in the disassembly act.
    {"BackUpAndRestoreTheMemories",  // tree_1B.asm: TEXT_MAIN_REGISTER_BACKUP and its kin
     "[1B 05 1B 06]",
     {{"[1B 05 ", "Back up the working, argument and secondary memory"},
      {"1B 06]", "Restore the backed-up memories"}}},
    {"ItemEquipped",  // test_character_doesnt_have_item.asm: UNKNOWN_C3E9F7
     "[1D 04 01 50]",
     {{"[1D 04 01 50]", "Test if a character has an item equipped"}}},
    {"CallByTheNumber",  // jump_multi2.asm: CC_1F_C0 goes on in UNKNOWN_C1621F
     "[1F C0 01 34 12 C5 00]",
     {{"[1F C0 01 34 12 C5 00]", "Call text by the number in working memory"}}},
    {"MultiplyByThePartySize",  // set_argmem.asm: CC_1D_15
     "[1D 15 00 00]",
     {{"[1D 15 00 00]", "Multiply by the number in the party, into working memory"}}},
    {"ChoiceWithNoText",  // selection_menu.asm skips a choice whose address is 0
     "[1A 01 34 12 C5 00 00 00 00 00 00 00 00 00 00 00 00 00 01]",
     {{"[1A 01 34 12 C5 00 00 00 00 00 00 00 00 00 00 00 00 00 01]",
       "Choose a party member (1A 01)",
       {ChoiceWithoutText, ChoiceWithoutText, ChoiceWithoutText}}}},
    {"DirectionReadsWordByteWord",  // get_direction_from_tpt_entity_to_entity.asm: CC_19_23
     "[19 23 00 00 02 00 00]",
     {{"[19 23 00 00 02 00 00]",
       "Get direction from an NPC to an object",
       {ZeroFromWorkingMemory, ZeroFromArgumentMemory}}}},
    {"CharacterPastTheFour",  // give_item_to_character_2.asm: GIVE_ITEM_TO_CHARACTER
     "[1D 0E 50 01]",
     {{"[1D 0E 50 01]", "Give an item, noting the slot", {OutOfRange}}}},
    // A passage of the game's own script as the community's text dump prints
    // it (a shop in Summers): codes inside CCScript quotes, commands around them.
    {"ShopkeeperPassage",
     "\"@Would ye like it if I bought yer\" linebreak\n"
     "\"  [1C 05 00]\" linebreak\n"
     "\"  for {swap}$[1C 0A 00 00 00 00]?\" linebreak",
     {{"\"@Would ye like it if I bought yer\" linebreak\n\"  ", "Text", {NoLetter}},
      {"[1C 05 00]", "Print an item name", {ZeroFromArgumentMemory}},
      {"\" linebreak\n\"  for {swap}$", "Text", {NoLetter}},
      {"[1C 0A 00 00 00 00]", "Print a number", {ZeroFromArgumentMemory}},
      {"?\" linebreak", "Text", {NoLetter}}}},
};

// Handed over one by one, the pieces are the same, each with its bytes,
// arguments and findings already there.
TEST_P(PastedTextTest, HandsOverTheSamePiecesOneByOne) {
    // Explains the row twice: once keeping every piece, once handing each piece to a callback,
    // then compares the two.
    const PastedText& row = GetParam();
    const Explanation kept = Explain(row.input);
    std::vector<Piece> taken;
    std::vector<std::vector<FindingKind>> takenKinds;
    // The callback gets each piece along with the explanation built so far. A failing ASSERT in it
    // returns only from that call.
    const Explanation rest = Explain(row.input, [&](const Piece& piece, Explanation& sofar) {
        // The piece's byte, argument and finding ranges must already lie inside the arrays when it
        // is handed over, not be filled in later.
        ASSERT_LE(piece.firstByte + piece.byteCount, sofar.bytes.size());
        ASSERT_LE(piece.firstArgument + piece.argumentCount, sofar.arguments.size());
        ASSERT_LE(piece.firstFinding + piece.findingCount, sofar.findings.size());
        taken.push_back(piece);
        // Findings are read at hand-over time, from the explanation so far.
        takenKinds.push_back(KindsOf(sofar, piece));
    });
    // Handed-over pieces are not kept, yet the bytes and arguments still build up in full.
    EXPECT_TRUE(rest.pieces.empty());
    EXPECT_EQ(rest.bytes, kept.bytes);
    EXPECT_EQ(rest.arguments.size(), kept.arguments.size());
    // A count mismatch stops here before either list is indexed.
    ASSERT_EQ(taken.size(), kept.pieces.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(taken[i].kind, kept.pieces[i].kind);
        EXPECT_EQ(taken[i].span, kept.pieces[i].span);
        EXPECT_EQ(taken[i].code, kept.pieces[i].code);
        EXPECT_EQ(taken[i].firstArgument, kept.pieces[i].firstArgument);
        EXPECT_EQ(taken[i].argumentCount, kept.pieces[i].argumentCount);
        EXPECT_EQ(takenKinds[i], KindsOf(kept, kept.pieces[i]));
    }
}

// The third argument gives each generated test its row's label as its name.
INSTANTIATE_TEST_SUITE_P(Explain, PastedTextTest, testing::ValuesIn(kPastedTexts),
                         [](const testing::TestParamInfo<PastedText>& info) {
                             return std::string(info.param.label);
                         });

// ---- What the pieces say.

TEST(ExplainTest, SaysHowManyBytesACodeLacksAndWhichLettersTheGameReads) {
    // 18 05 takes two argument bytes and has none in the bracket. The game reads "He", the next
    // two letters, as them.
    const std::string text = "[18 05]Hello";
    const Explanation explanation = Explain(text);
    // The only finding of this text is the MissingArguments one.
    const Finding& lacking = explanation.findings.front();
    EXPECT_EQ(lacking.count, 2U);
    EXPECT_EQ(lacking.beyondEnd, 0U);
    // The finding's span covers "He", bytes 7 to 9 of the text.
    EXPECT_EQ(text.substr(lacking.span.begin, lacking.span.end - lacking.span.begin), "He");
    EXPECT_EQ(PieceProblems(explanation, explanation.pieces[0], text),
              "Lacks 2 argument bytes: the game reads \"He\" of the text that follows as them.");

    // 19 05 takes three argument bytes and gets one (01). "H" supplies one more, and the text ends
    // before the last, so the sentence splits the 2 into 1 read and 1 past the end.
    const std::string atEnd = "[19 05 01]H";
    const Explanation partly = Explain(atEnd);
    EXPECT_EQ(PieceProblems(partly, partly.pieces[0], atEnd),
              "Lacks 2 argument bytes: the game reads \"H\" of the text that follows as the first "
              "1, and the text ends before the other 1.");
}

// Each text is one code. The meaning names each argument from the game's tables: two-byte amounts
// are read low byte first, so 34 12 is 1234 (4660).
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
        {"[1F 71 01 04]", "1F 71 01 04", "character (not used): 01 (1); PSI: 04 Teleport β"},
        {"[1C 06 01]", "1C 06 01", "destination: 01 Onett"},
        {"[1C 01 09]", "1C 01 09", "value: 09 Ness's level"},
        {"[1F 02 0A]", "1F 02 0A", "sound: 0A Phone Ring"},
        {"[1F 00 00 2E]", "1F 00 00 2E", "first byte: 00 (0); music: 2E Onett"},
        {"[15 01]", "15 01", "text: 01 \" in the \""},
        {"[19 02 89 95 A3 02]", "19 02 89 95 A3 02", "choice: \"Yes\""},
        {"[1F 11 00]", "1F 11 00", "party member: 00, the number in argument memory"},
        // CC_19_22 (get_direction_from_character_to_entity.asm): who, target kind, target;
        // UNKNOWN_C4608C takes FF as the leader.
        {"[19 22 FF 03 05 00]", "19 22 FF 03 05 00",
         "character: FF the party's leader; target is (01 a character, 02 an NPC, 03 a sprite): "
         "03 (3); target: 0005 (5)"},
        // CC_19_24 (get_direction_from_sprite_entity_to_entity.asm): word, byte, word.
        {"[19 24 34 12 02 78 56]", "19 24 34 12 02 78 56",
         "sprite: 1234 (4660); target is (01 a character, 02 an NPC, 03 a sprite): 02 (2); "
         "target: 5678 (22136)"},
        // CC_1D_02 (test_inventory_full.asm): GET_ITEM_TYPE of the argument memory's item.
        {"[1D 02 04]", "1D 02 04", "item type: 04 (4)"},
        // CC_1F_E1 (set_map_palette.asm): three bytes for UNKNOWN_C4939C.
        {"[1F E1 12 03 0A]", "1F E1 12 03 0A",
         "palette table entry: 12 (18); palette: 03 (3); speed: 0A (10)"},
        // CC_1C_02 (print_character_name.asm) prints for FF the member 1B 00 stored.
        {"[1C 02 FF]", "1C 02 FF", "party member: FF, the number the window stored"},
        // CC_19_1C (unknown_19_1C.asm) takes FF as Escargo Express (UNKNOWN_C191B0).
        {"[19 1C FF 02]", "19 1C FF 02",
         "character: FF Escargo Express's storage; inventory slot: 02 (2)"},
    };
    // Every row must be exactly one piece, so the whole text is one complete code with its
    // arguments.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        const Explanation explanation = Explain(row.text);
        ASSERT_EQ(explanation.pieces.size(), 1U);
        // PieceBytes writes upper-case hex pairs split by single spaces, whatever the input's case
        // or brackets.
        EXPECT_EQ(PieceBytes(explanation, explanation.pieces[0]), row.bytes);
        EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[0], row.text), row.meaning);
    }
}

// Each row an argument at the edge of the game's table for it: the table
// (counted in the disassembly's data) or the routine that reads it.
TEST(ExplainTest, ArgumentsPastTheGamesTablesAreProblems) {
    // Rows come in pairs where they can: the last value the table holds, then the first past it.
    const struct {
        std::string_view text;
        bool past;
    } rows[] = {
        {"[1C 05 FD]", false},        // ITEM_CONFIGURATION_TABLE: 254 items, FD the last
        {"[1C 05 FE]", true},         //
        {"[1D 00 FF 50]", false},     // GIVE_ITEM_TO_CHARACTER: FF the party
        {"[1D 04 FF 50]", true},      // UNKNOWN_C3E9F7 reads no party
        {"[1D 04 05 50]", true},      // INITIAL_STATS: 4 characters
        {"[1E 00 FF 64]", false},     // RECOVER_HP_AMTPERCENT: FF each member
        {"[18 01 00]", false},        // WINDOW_CONFIGURATION_TABLE: 53 windows from 00
        {"[18 01 35]", true},         //
        {"[1F 00 00 BF]", false},     // MUSIC_DATASET_TABLE: 191 tracks
        {"[1F 00 00 C0]", true},      //
        {"[1F 02 7F]", false},        // SFX: 127 sounds
        {"[1F 02 80]", true},         //
        {"[19 05 01 03 05]", false},  // STATUS_2: 4 statuses, written 2..5
        {"[19 05 01 03 06]", true},   //
        {"[19 05 01 08 02]", false},  // INFLICT_STATUS_NONBATTLE: group 08 the party's own
        {"[1D 0D 01 08 02]", false},  // CHECK_STATUS_GROUP: the same
        {"[1D 0D 01 09 02]", true},   //
        {"[1F 71 01 05]", true},      // PARTY_PSI_FLAGS: 4 special PSI
        {"[1C 12 35]", false},        // PSI_ABILITY_TABLE: 54 entries, 00 the empty one
        {"[1C 12 36]", true},         //
        {"[1F 11 11]", false},        // PARTY_MEMBER: 17 members
        {"[1F 11 12]", true},         //
        {"[19 11 07]", false},        // GET_PARTY_CHARACTER_NAME names guests too
        {"[1F EB 00 06]", true},      // CC_1F_EB reads no memory for 00
        {"[1C 06 11]", true},         // PSI_TELEPORT_DEST_TABLE: 17 entries
        {"[1F 21 EA]", true},         // TELEPORT_DESTINATION_TABLE: 234 entries
        {"[1C 01 60]", true},         // CC_1C_01_TABLE: 96 entries
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        const Explanation explanation = Explain(row.text);
        ASSERT_EQ(explanation.pieces.size(), 1U);
        const std::vector<FindingKind> kinds = KindsOf(explanation, explanation.pieces[0]);
        // Exactly one OutOfRange for a past value, so a single argument is never reported twice.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), OutOfRange), row.past ? 1 : 0);
    }
    // FE is one past FD, the last of 254 items, and the sentence quotes the byte as typed.
    const std::string text = "[1C 05 FE]";
    const Explanation explanation = Explain(text);
    EXPECT_EQ(PieceProblems(explanation, explanation.pieces[0], text),
              "\"FE\" is past the game's table for this argument: the game reads whatever lies "
              "beyond it.");
}

// A hundred thousand unclosed brackets still give a single sentence with the count in it.
TEST(ExplainTest, SaysARunOfBracketFaultsOnceWithHowMany) {
    const struct {
        std::string text;
        std::string_view problems;
    } rows[] = {
        {std::string(100000, '['), "These 100000 [ are never closed."},
        {"Hi]]]", "3 ] that close no bracket: the game prints them as letters."},
        {"[19 02 50][][ ][02]", "2 empty brackets: the game reads nothing from them."},
    };
    // Each text's first piece carries the whole run of faults.
    for (const auto& row : rows) {
        // Only the first 20 characters go into the trace, so the long row stays readable.
        SCOPED_TRACE(row.text.substr(0, 20));
        const Explanation explanation = Explain(row.text);
        ASSERT_FALSE(explanation.pieces.empty());
        EXPECT_EQ(PieceProblems(explanation, explanation.pieces[0], row.text), row.problems);
    }
}

// Characters of plain text the game's font has no letter for are left out of
// what it prints, and a note says so, once a piece; line breaks and tabs only
// lay the text out.
TEST(ExplainTest, NotesTheCharactersTheFontHasNoLetterFor) {
    // Each row gives what the game prints, and the note; one missing character is worded apart
    // from several.
    const struct {
        std::string text;
        std::string_view prints;
        std::string_view notes;
    } rows[] = {
        {"Say \"hi\"", "prints \"Say hi\"",
         "2 characters have no letter in the game's font (\"): the game never sees them, and "
         "prints nothing for them."},
        {"a\\b`c caf\xC3\xA9", "prints \"abc caf\"",
         "3 characters have no letter in the game's font (\\ ` \xC3\xA9): the game never sees "
         "them, and prints nothing for them."},
        {"`", "prints \"\"",
         "The game's font has no letter for \"`\": the game never sees it, and prints nothing "
         "for it."},
        {"Line one\r\n\tline two", "prints \"Line oneline two\"", ""},
    };
    // A missing letter is a note, not a problem, so the problems sentence must stay empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const Explanation explanation = Explain(row.text);
        ASSERT_EQ(explanation.pieces.size(), 1U);
        const Piece& piece = explanation.pieces[0];
        // The 100 caps how many characters the meaning quotes, well above any row here.
        EXPECT_EQ(PieceMeaning(explanation, piece, row.text, 100), row.prints);
        // Carriage return, line feed and tab drop out of what is printed without any note.
        EXPECT_EQ(PieceNotes(explanation, piece, row.text), row.notes);
        EXPECT_EQ(PieceProblems(explanation, piece, row.text), "");
    }
    // A long text of them is one note, and as quick as any text.
    const std::string many(200000, '"');
    // Two hundred thousand quotes give one finding whose count holds them all, not one finding
    // each.
    const Explanation explanation = Explain(many);
    ASSERT_EQ(explanation.findings.size(), 1U);
    EXPECT_EQ(explanation.findings[0].count, 200000U);
}

TEST(ExplainTest, CutsLongBytesAndProblemsWithHowManyAreLeft) {
    // Bytes come only from valid tokens: 19 02 50 51 52, five in all. The 3000-letter token and
    // the three "zz" are bad tokens.
    const std::string text = "[19 02 " + std::string(3000, 'z') + " zz zz zz 50 51 52]";
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 1U);
    const Piece& choice = explanation.pieces[0];
    // With a limit of 3, three bytes are shown, then an ellipsis and the full count of 5.
    EXPECT_EQ(PieceBytes(explanation, choice, 3), "19 02 50 … (5 bytes)");
    // When the limit equals the count, nothing is cut.
    EXPECT_EQ(PieceBytes(explanation, choice, 5), "19 02 50 51 52");
    // Three more bad tokens and the missing end byte are counted, not said.
    EXPECT_EQ(PieceProblems(explanation, choice, text, 1),
              "\"" + std::string(40, 'z') +
                  "…\" is not a byte: a byte is two hex digits, 00 to FF. …and 4 more.");
}

TEST(ExplainTest, TextAndLettersSayWhatTheGamePrints) {
    // Text in quotes with a tab, then three bytes that are font letters. Quotes have no letter and
    // the tab only lays out, so the first piece prints "Hithere".
    const std::string text = "\"Hi\tthere\"[78 95 70]";
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 2U);
    EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[0], text), "prints \"Hithere\"");
    EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[1], text), "prints \"He@\"");
    // A limit of 3 cuts the printed text to "Hit" and marks the cut with an ellipsis.
    EXPECT_EQ(PieceMeaning(explanation, explanation.pieces[0], text, 3), "prints \"Hit…\"");
}

TEST(ExplainTest, PositionsCountCharactersAndUtf16Units) {
    // "é" is two bytes and one unit, "😀" four bytes and two units.
    const std::string text = "é[00]😀[02]";
    // Four pieces give five positions, the last being the end of the text.
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 4U);
    // Positions are counted once at construction; Begin takes the same text and explanation again.
    const PiecePositions positions(text, explanation);
    // "[00]" starts at character 1 and unit 1. The emoji starts at 5 and 5. "[02]" starts at
    // character 6 but unit 7, because the emoji is two units. The end is 10 and 11.
    const std::vector<TextPosition> expected{{0, 0}, {1, 1}, {5, 5}, {6, 7}, {10, 11}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(positions.Begin(index, text, explanation), expected[index]) << index;
    }
}

TEST(ExplainTest, PositionsFarIntoALongTextAreCountedFromTheStart) {
    // Places past the held ones: many short pieces, and a piece longer than
    // the stretch between held places, after text with two-unit characters.
    std::string text;
    // Each repeat is 8 bytes, 5 characters and 6 UTF-16 units.
    for (int i = 0; i < 300; ++i) {
        text += "😀[00]";
    }
    // A 10000-letter text piece, then the end code and a two-byte character.
    text += std::string(10000, 'a') + "[02]é";
    const Explanation explanation = Explain(text);
    const PiecePositions positions(text, explanation);
    TextPosition counted;
    // The index runs one past the last piece, to check the end position too.
    for (std::size_t index = 0; index <= explanation.pieces.size(); ++index) {
        EXPECT_EQ(positions.Begin(index, text, explanation), counted) << index;
        if (index < explanation.pieces.size()) {
            const std::string_view piece =
                std::string_view(text).substr(explanation.pieces[index].span.begin,
                                              explanation.pieces[index].span.end -
                                                  explanation.pieces[index].span.begin);
            // An emoji piece's 4 bytes are 1 character and 2 units, so 3 and 2 come off its byte
            // size. "é" is 2 bytes, 1 character and 1 unit, so 1 comes off both.
            const std::size_t emoji = piece.starts_with("😀") ? 1 : 0;
            const std::size_t accented = piece == "é" ? 1 : 0;
            counted.character += piece.size() - 3 * emoji - accented;
            counted.utf16 += piece.size() - 2 * emoji - accented;
        }
    }
    // 300 repeats of 5 characters, 10000 letters, the 4 characters of "[02]" and "é"; units count
    // 6 per repeat.
    EXPECT_EQ(counted, (TextPosition{300 * 5 + 10000 + 4 + 1, 300 * 6 + 10000 + 4 + 1}));
}

TEST(ExplainTest, TakesAnyBytesAsText) {
    // Eight bytes that are not valid UTF-8 around a valid code. The stray bytes are kept as text
    // pieces of their own.
    const std::string text("\xFF\xC3[00]\xE2\x82", 8);
    const Explanation explanation = Explain(text);
    ASSERT_EQ(explanation.pieces.size(), 3U);
    EXPECT_EQ(explanation.pieces[0].span, (Span{0, 2}));
    EXPECT_EQ(explanation.pieces[2].span, (Span{6, 8}));
    // Each stray byte counts as one character and one unit, so the end of the 8 bytes is {8, 8}.
    EXPECT_EQ(PiecePositions(text, explanation).Begin(3, text, explanation),
              (TextPosition{8, 8}));
    // Empty input yields no pieces at all.
    EXPECT_TRUE(Explain("").pieces.empty());
}

// ---- The table itself.

TEST(CodeTableTest, FindsEveryRowByItsBytesAndNothingElse) {
    // Each row must be found by its own bytes as that very row, so no two rows share first and
    // second bytes.
    for (const CodeRow& row : CodeTable()) {
        EXPECT_EQ(FindCode(row.first, row.second), &row) << row.name;
    }
    // 18 0B, the byte pair "Close Status Screen" writes, is in no row.
    EXPECT_EQ(FindCode(0x18, 0x0B), nullptr);
    // 1F alone, with no second byte, is no code.
    EXPECT_EQ(FindCode(0x1F, -1), nullptr);
    // 00 is a one-byte code, so a second byte does not match it.
    EXPECT_EQ(FindCode(0x00, 0x00), nullptr);
    EXPECT_EQ(FindCode(0x20, -1), nullptr);
    // Every first byte from 00 to 17 is a code of one byte.
    for (int first = 0; first < 0x18; ++first) {
        EXPECT_NE(FindCode(static_cast<std::uint8_t>(first), -1), nullptr) << first;
    }
}

TEST(GameNamesTest, LettersAndBytesMapBothWays) {
    // Letters map to the game's font bytes; '"' has none, which is why quoted text carries
    // NoLetter notes.
    EXPECT_EQ(ByteOfLetter('A'), 0x71);
    EXPECT_EQ(ByteOfLetter(' '), 0x50);
    EXPECT_EQ(ByteOfLetter('['), 0x8D);
    EXPECT_EQ(ByteOfLetter('"'), std::nullopt);
    // Every printable ASCII character that has a byte comes back as itself.
    for (int c = 0x20; c < 0x7F; ++c) {
        if (const std::optional<std::uint8_t> byte = ByteOfLetter(static_cast<char>(c))) {
            EXPECT_EQ(LetterOfByte(*byte), static_cast<char>(c)) << c;
        }
    }
    EXPECT_EQ(ItemName(0x50), "Goddess Ribbon");
    // The music's names are the music list's, which starts at track 01.
    EXPECT_EQ(MusicName(0x00), "");
    EXPECT_EQ(MusicName(0x01), "Gas Station");
    EXPECT_EQ(MusicName(0xBF), "Giygas Weakened");
    EXPECT_EQ(MusicName(0xC0), "");
    // 5F is the last of the 96 value-table entries, so 60 has no name.
    EXPECT_EQ(StatName(0x5F), "Poo's base luck");
    EXPECT_EQ(StatName(0x60), "");
    // Group 9 lies past the last status group (08), so no name is given.
    EXPECT_EQ(StatusName(9, 1), "");
}

}  // namespace
}  // namespace hexmonger::explain
