// Every fragment the program can make, closed into a code entry as the block
// closes it, explains as the codes its caption names, byte for byte, with no
// problem; the few fragments the catalogue keeps in a form the game reads
// otherwise explain with exactly their problem. A wrong argument width in the
// catalogue shows here as a byte left over or one lacking.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/block/CodeBlock.h"
#include "core/ccscript/ScriptText.h"
#include "core/ccscript/ScriptWriter.h"
#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"
#include "core/explain/GameNames.h"

#include "NullSeams.h"
#include "tests/support/ControlNames.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger::explain {
namespace {

using Key = std::pair<int, int>;  // first byte, second byte (-1 for a one-byte code)
using enum FindingKind;

// The codes each button's caption names, in the game's terms (the routines
// of the disassembly's src/text/ccs/ folder that handle them), by control:
// the two "Close All Windows" are different codes.
const std::map<std::string_view, std::vector<Key>> kCaptionCodes{
    {controls::kNewLine, {{0x00, -1}}},                 // New Line
    {controls::kClearWindow, {{0x18, 0x06}}},           // Clear Window
    {controls::kEndOfString, {{0x02, -1}}},             // End of String
    {controls::kWaitWithPrompt, {{0x03, -1}}},          // Wait for Input, Prompt
    {controls::kWaitWithoutPrompt, {{0x13, -1}}},       // Wait for Input, no Prompt
    {controls::kPause, {{0x10, -1}}},                   // Pause
    {controls::kFancyText, {{0x1C, 0x08}}},             // Fancy Text
    {controls::kValues, {{0x1C, 0x01}}},                // Values
    {controls::kNames, {{0x1C, 0x02}}},                 // Names
    {controls::kItemNames, {{0x1C, 0x05}}},             // Item Names
    {controls::kTeleportLocations, {{0x1C, 0x06}}},     // Teleport Locations
    {controls::kPerformerOfTheAction, {{0x1C, 0x0D}}},  // Performer of the Action
    {controls::kTargetOfTheAction, {{0x1C, 0x0E}}},     // Target of the Action
    {controls::kGetAnItem, {{0x1D, 0x0E}}},             // Get an Item
    {controls::kLoseAnItem, {{0x1D, 0x01}}},            // Lose an Item
    {controls::kGetMoney, {{0x1D, 0x08}}},              // Get Money
    {controls::kLoseMoney, {{0x1D, 0x09}}},             // Lose Money
    // Afflict: the target is kept in memory while the status is inflicted.
    {controls::kAfflict,
     {{0x0E, -1}, {0x0D, -1}, {0x1B, 0x04}, {0x1B, 0x00}, {0x1B, 0x01}, {0x19, 0x05}}},
    {controls::kHpToFull, {{0x1E, 0x00}}},                // HP to Full
    {controls::kPpToFull, {{0x1E, 0x04}}},                // PP to Full
    {controls::kTeleport, {{0x1F, 0x21}}},                // Teleport
    {controls::kCloseAllWindows1800, {{0x18, 0x00}}},     // Close All Windows (in battle)
    {controls::kOpenBattleWindow, {{0x18, 0x01}}},        // Open A Rectangular Battle Window
    {controls::kOpenInBattleTextWindow, {{0x18, 0x01}}},  // Open An In-Battle Text Window
    {controls::kBattlePause, {{0x14, -1}}},               // Battle Pause
    {controls::kCloseAllWindows1804, {{0x18, 0x04}}},     // Close All Windows
    {controls::kVerticallyCenterText, {{0x18, 0x05}}},    // Vertically Center Text
    {controls::kDisplayCashCount, {{0x18, 0x0A}}},        // Display Cash Count
    {controls::kShowStatusScreen, {{0x18, 0x0D}}},        // Show Status Screen
    {controls::kCloseStatusScreen, {{0x18, 0x0B}}},       // Close Status Screen
    {controls::kOpenHugeTextWindow,
     {{0x18, 0x02}, {0x1C, 0x04}, {0x18, 0x0A}, {0x18, 0x01}}},  // Open Huge Text Window
    {controls::kPlaySfx, {{0x1F, 0x02}}},                        // Play SFX
    {controls::kPlayMusic, {{0x1F, 0x00}}},                      // Play Music
    {controls::kReloadOriginalMusic, {{0x1F, 0x03}}},            // Reload Original Music
    {controls::kFadeOut, {{0x1F, 0x07}}},                        // Fade Out
    {controls::kGotoLink, {{0x0A, -1}}},                         // Goto Link
    {controls::kGotoAndReturnLink, {{0x08, -1}}},                // Goto-and-Return Link
    {controls::kMakeAMenu,
     {{0x19, 0x02}, {0x19, 0x02}, {0x1C, 0x07}, {0x11, -1}, {0x09, -1}}},  // Menu
    {controls::kSetEventFlag, {{0x04, -1}}},                               // Set an Event Flag
    {controls::kResetEventFlag, {{0x05, -1}}},                             // Reset an Event Flag
    {controls::kGotoIfFlagIsSetLink, {{0x06, -1}}},  // Goto-If-Flag-Is-Set Link
    {controls::kAddToParty, {{0x1F, 0x11}}},         // Add to Party
    {controls::kRemoveFromParty, {{0x1F, 0x12}}},    // Remove from Party
    {controls::kCallSpecialEvent, {{0x1F, 0x41}}},   // Call Special Event
    {controls::kGivePsi, {{0x1F, 0x71}}},            // Give PSI
};

// One fragment the program makes: which button, with which choice, and the
// problems it is known to keep.
struct Made {
    std::string_view control;
    std::string choice;
    std::string fragment;
    std::vector<Key> codes;
    std::set<FindingKind> problems = {};
};

// The entry the block holds once the fragment is entered and the code closed.
std::string ClosedEntry(const std::string& fragment) {
    NoClipboard clipboard;
    NoMessages messages;
    CodeBlock block(clipboard, messages);
    block.NewCode();
    block.EnterCode(fragment);
    block.EndCode();
    return block.Slot(1);
}

// The bytes a well-formed entry stands for: byte texts inside brackets, the
// font's letters outside them.
std::vector<std::uint8_t> BytesOfEntry(std::string_view entry) {
    std::vector<std::uint8_t> bytes;
    bool inBracket = false;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        if (c == '[' || c == ']') {
            inBracket = c == '[';
        } else if (!inBracket) {
            bytes.push_back(ByteOfLetter(c).value_or(0));
        } else if (c != ' ') {
            bytes.push_back(
                static_cast<std::uint8_t>(std::stoi(std::string(entry.substr(i, 2)), nullptr, 16)));
            ++i;
        }
    }
    return bytes;
}

std::vector<Key> Repeated(Key key, std::size_t times) {
    return std::vector<Key>(times, key);
}

const CodeButtonRow& Button(std::string_view control) {
    return *FindCodeButton(control);
}

std::vector<Key> CaptionCodes(std::string_view control) {
    return kCaptionCodes.at(control);
}

// Every position of a list, nothing chosen (-1) included.
template <typename MakeFragment>
void EveryPosition(std::vector<Made>& made, std::string_view control, std::size_t entries,
                   MakeFragment fragment, std::set<FindingKind> nothingChosen) {
    for (int i = -1; i < static_cast<int>(entries); ++i) {
        made.push_back({control, "position " + std::to_string(i),
                        fragment(static_cast<std::int16_t>(i)), CaptionCodes(control),
                        i < 0 ? nothingChosen : std::set<FindingKind>{}});
    }
}

std::vector<Made> EveryFragment() {
    std::vector<Made> made;
    // The buttons that always add the same text; three are kept in a form the
    // game reads otherwise.
    const std::map<std::string_view, std::set<FindingKind>> kept{
        {controls::kVerticallyCenterText,
         {MissingArguments}},  // "Vertically Center Text" 18 05: two bytes lacking
        {controls::kShowStatusScreen,
         {MissingArguments}},  // "Show Status Screen" 18 0D: two bytes lacking
        {controls::kCloseStatusScreen, {UnknownCode}},  // "Close Status Screen" 18 0B: no such code
    };
    for (const CodeButtonRow& row : kCodeButtons) {
        if (row.shape == ButtonShape::Fixed) {
            const auto problems = kept.find(row.control);
            made.push_back({row.control, "", std::string(row.fixedFragment),
                            CaptionCodes(row.control),
                            problems != kept.end() ? problems->second : std::set<FindingKind>{}});
        }
    }

    // The lists, every entry and nothing chosen.
    EveryPosition(made, controls::kAfflict, kAfflictionList.entries.size(), AfflictFragment,
                  {MissingArguments});
    EveryPosition(made, controls::kPlaySfx, kSoundEffectList.entries.size(), PlaySfxFragment,
                  {NothingChosen});
    EveryPosition(made, controls::kPlayMusic, kMusicList.entries.size(), PlayMusicFragment,
                  {NothingChosen});
    EveryPosition(made, controls::kAddToParty, kPartyList.entries.size(), AddToPartyFragment, {});
    EveryPosition(made, controls::kRemoveFromParty, kPartyList.entries.size(),
                  RemoveFromPartyFragment, {});
    EveryPosition(made, controls::kCallSpecialEvent, kEventList.entries.size(),
                  SpecialEventFragment, {});
    EveryPosition(made, controls::kValues, kValueList.entries.size(), ValuesFragment,
                  {NothingChosen});
    EveryPosition(made, controls::kNames, kNameList.entries.size(), NamesFragment, {NothingChosen});
    EveryPosition(made, controls::kTeleportLocations, kTownList.entries.size(), TownsFragment,
                  {NothingChosen});
    for (const bool fade : {false, true}) {
        std::vector<Key> codes = CaptionCodes(controls::kTeleport);
        if (fade) {
            codes.insert(codes.begin(), Key{0x1F, 0x41});
        }
        for (int i = -1; i < static_cast<int>(kTeleportLocationList.entries.size()); ++i) {
            made.push_back(
                {controls::kTeleport,
                 (fade ? "fade to white, position " : "typical, position ") + std::to_string(i),
                 TeleportFragment(fade, static_cast<std::int16_t>(i)), codes,
                 i < 0 ? std::set<FindingKind>{NothingChosen} : std::set<FindingKind>{}});
        }
    }

    // Options and check boxes, every combination.
    for (const bool ness : {true, false}) {
        for (const PsiSkill skill : {PsiSkill::TeleportAlpha, PsiSkill::TeleportBeta,
                                     PsiSkill::StarstormAlpha, PsiSkill::StarstormOmega}) {
            made.push_back({controls::kGivePsi, ness ? "Ness" : "Poo", GivePsiFragment(ness, skill),
                            CaptionCodes(controls::kGivePsi)});
        }
    }
    // With no box ticked "Set Level" adds nothing, so there is no code to explain.
    for (int ticks = 1; ticks < 16; ++ticks) {
        const LevelTicks ticked{(ticks & 1) != 0, (ticks & 2) != 0, (ticks & 4) != 0,
                                (ticks & 8) != 0};
        const auto members =
            static_cast<std::size_t>(std::count(ticked.begin(), ticked.end(), true));
        for (const char* level : {"1", "99"}) {
            made.push_back({controls::kSetLevel,
                            "ticks " + std::to_string(ticks) + ", level " + level,
                            *SetLevelFragment(level, ticked), Repeated({0x1E, 0x08}, members)});
        }
    }

    // The dialogs, each with a typical value.
    made.push_back({controls::kPause, "40", PauseFragment("40"), CaptionCodes(controls::kPause)});
    made.push_back(
        {controls::kChangeText, "regular", FontFragment(TextFont::Regular), {{0x1F, 0x30}}});
    made.push_back(
        {controls::kChangeText, "Mr. Saturn", FontFragment(TextFont::MrSaturn), {{0x1F, 0x31}}});
    for (const FancyGraphic graphic : {FancyGraphic::Smaaash, FancyGraphic::YouWon}) {
        made.push_back({controls::kFancyText, "", FancyTextFragment(graphic),
                        CaptionCodes(controls::kFancyText)});
    }
    made.push_back(
        {controls::kItemNames, "80", ItemNamesFragment("80"), CaptionCodes(controls::kItemNames)});
    made.push_back(
        {controls::kGetAnItem, "80", GetItemFragment("80"), CaptionCodes(controls::kGetAnItem)});
    made.push_back(
        {controls::kLoseAnItem, "80", LoseItemFragment("80"), CaptionCodes(controls::kLoseAnItem)});
    made.push_back(
        {controls::kGetMoney, "80", GetMoneyFragment("80"), CaptionCodes(controls::kGetMoney)});
    made.push_back({controls::kLoseMoney, "65535", LoseMoneyFragment("65535"),
                    CaptionCodes(controls::kLoseMoney)});
    made.push_back({controls::kGotoLink, "C51234", GotoLinkFragment(LinkEntry("C51234")),
                    CaptionCodes(controls::kGotoLink)});
    made.push_back({controls::kGotoAndReturnLink, "C51234",
                    GotoAndReturnLinkFragment(LinkEntry("C51234")),
                    CaptionCodes(controls::kGotoAndReturnLink)});
    made.push_back({controls::kMakeAMenu, "Yes/No", MenuFragment("Yes", "No", "C51234", "C45678"),
                    CaptionCodes(controls::kMakeAMenu)});
    made.push_back({controls::kSetEventFlag, "40 00", SetFlagFragment("40 00"),
                    CaptionCodes(controls::kSetEventFlag)});
    made.push_back({controls::kResetEventFlag, "40 00", ResetFlagFragment("40 00"),
                    CaptionCodes(controls::kResetEventFlag)});
    made.push_back({controls::kGotoIfFlagIsSetLink, "40 00 to C51234",
                    GotoIfFlagFragment("40 00", "C51234"),
                    CaptionCodes(controls::kGotoIfFlagIsSetLink)});
    return made;
}

std::vector<Key> CodesOf(const Explanation& explanation) {
    std::vector<Key> codes;
    for (const Piece& piece : explanation.pieces) {
        if (piece.code != nullptr) {
            codes.emplace_back(piece.code->first, piece.code->second);
        } else if (piece.kind == PieceKind::UnknownCode && piece.byteCount == 2) {
            const auto bytes = explanation.BytesOf(piece);
            codes.emplace_back(bytes[0], bytes[1]);
        } else {
            codes.emplace_back(-1, -1);  // text, letters or a bad token: not a code
        }
    }
    return codes;
}

TEST(ExplainRoundTripTest, EveryButtonEveryChoiceAndEveryDialogIsCovered) {
    std::set<std::string_view> controls;
    for (const Made& made : EveryFragment()) {
        controls.insert(made.control);
    }
    EXPECT_EQ(controls.size(), kCodeButtons.size());
}

TEST(ExplainRoundTripTest, EveryFragmentExplainsAsTheCodesItsCaptionNames) {
    for (const Made& made : EveryFragment()) {
        const std::string entry = ClosedEntry(made.fragment);
        SCOPED_TRACE(std::string(Button(made.control).caption) + " " + made.choice + ": " + entry);
        const Explanation explanation = Explain(entry);

        EXPECT_EQ(CodesOf(explanation), made.codes);
        std::set<FindingKind> problems;
        std::string said;
        for (const Piece& piece : explanation.pieces) {
            for (const Finding& finding : explanation.FindingsOf(piece)) {
                if (IsProblem(finding.kind)) {
                    problems.insert(finding.kind);
                }
            }
            said += PieceProblems(explanation, piece, entry);
        }
        EXPECT_EQ(problems, made.problems) << said;
        if (made.problems.empty()) {
            // Every byte of the fragment is read by those codes, none left over.
            EXPECT_EQ(explanation.bytes, BytesOfEntry(entry));
        }
    }
}

// The block with each run of hex digit pairs in brackets ("FFFF", a list's
// nothing-chosen) split into its bytes, as the compiler reads the run.
std::string WithHexRunsSplit(std::string_view block) {
    std::string out;
    bool inBracket = false;
    for (std::size_t i = 0; i < block.size();) {
        const char c = block[i];
        if (c == '[' || c == ']') {
            inBracket = c == '[';
        }
        std::size_t end = i;
        while (inBracket && end < block.size() &&
               std::isxdigit(static_cast<unsigned char>(block[end]))) {
            ++end;
        }
        const bool endsToken = end == block.size() || block[end] == ' ' || block[end] == ']';
        const bool startsToken = i > 0 && (block[i - 1] == ' ' || block[i - 1] == '[');
        if (end - i >= 4 && (end - i) % 2 == 0 && endsToken && startsToken) {
            for (std::size_t pair = i; pair < end; pair += 2) {
                out += std::string(pair == i ? "" : " ") + std::string(block.substr(pair, 2));
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Copied as CCScript, a block is one string that the compiler turns into the
// bytes the block stands for: every fragment, with codes in brackets and as
// commands, and typed text holding each character CCScript reads otherwise.
TEST(ExplainRoundTripTest, EveryFragmentCopiedAsCCScriptCompilesToTheBlocksBytes) {
    std::vector<std::string> blocks;
    for (const Made& made : EveryFragment()) {
        blocks.push_back(ClosedEntry(made.fragment));
    }
    blocks.push_back(R"(@She said "Wait/ 50|50 [or] {so}" \ back`slash ~#&^_)");
    blocks.push_back("Line one\nline two, tab\tand caf\xC3\xA9 [10 1E]/|[1C 08 01]  ");
    blocks.push_back("[03][00]Go on[13][02]");
    for (const std::string& block : blocks) {
        const std::string split = WithHexRunsSplit(block);
        const std::vector<std::uint8_t> expected = GameBytes(Explain(split), split);
        for (const auto style : {ccscript::CodeStyle::Brackets, ccscript::CodeStyle::Commands}) {
            const ccscript::ScriptString written = ccscript::ToScriptString(block, style);
            const std::string& script = written.text;
            SCOPED_TRACE(block + "  ->  " + script);
            ASSERT_GE(script.size(), 2u);
            EXPECT_EQ(script.front(), '"');
            EXPECT_EQ(script.back(), '"');
            EXPECT_EQ(ccscript::GuessForm(script), ccscript::TextForm::Script);
            const Explanation read = ccscript::ReadScript(script);
            EXPECT_EQ(GameBytes(read, script), expected);
            for (const Finding& finding : read.findings) {
                EXPECT_FALSE(finding.kind == FindingKind::ScriptError ||
                             finding.kind == FindingKind::ScriptWarning)
                    << read.messages[finding.message];
            }
        }
    }
    // Commands where one makes the same bytes, brackets elsewhere.
    EXPECT_EQ(ccscript::ToScriptString("Hi[10 1E][03][00][1F 02 05][1D 0E FF 50]",
                                       ccscript::CodeStyle::Commands)
                  .text,
              R"("Hi{pause(30)}{next}{sound(5)}[1D 0E FF 50]")");
    EXPECT_EQ(ccscript::ToScriptString("a/b|c{d}]e", ccscript::CodeStyle::Brackets).text,
              R"("a[5F]b[AC]c[53]d[56][8E]e")");
}

// What a CCScript string cannot carry is left out and named: letters the
// game's font lacks, and tokens in brackets that are no bytes. A run of hex
// digit pairs (a list's nothing-chosen "FFFF") is carried as it stands, so
// the compiler makes of it what it makes of the block pasted between quotes.
struct LeftOutCase {
    const char* name;
    std::string_view block;
    ccscript::CodeStyle style;
    std::string_view script;
    std::string_view message;  // "" when nothing is left out
};

void PrintTo(const LeftOutCase& row, std::ostream* out) {
    *out << row.name;
}

class ScriptLeftOutTest : public testing::TestWithParam<LeftOutCase> {};

TEST_P(ScriptLeftOutTest, CarriesOrNamesIt) {
    const LeftOutCase& c = GetParam();
    const ccscript::ScriptString written = ccscript::ToScriptString(c.block, c.style);
    EXPECT_EQ(written.text, c.script);
    EXPECT_EQ(ccscript::LeftOutMessage(written), c.message);
}

constexpr auto kBrackets = ccscript::CodeStyle::Brackets;
constexpr auto kCommands = ccscript::CodeStyle::Commands;

INSTANTIATE_TEST_SUITE_P(
    Blocks, ScriptLeftOutTest,
    testing::Values(
        LeftOutCase{"NothingChosenArgument", "[1F 21 FFFF]", kBrackets, R"("[1F 21 FFFF]")", ""},
        LeftOutCase{"NothingChosenInText", "A[FFFF]B", kBrackets, R"("A[FFFF]B")", ""},
        LeftOutCase{"PairsRunTogether", "[1F21 05]", kBrackets, R"("[1F21][05]")", ""},
        LeftOutCase{"NothingChosenBesideACommand", "[10 1E][1F 02 ffff]", kCommands,
                    R"("{pause(30)}[1F 02 ffff]")", ""},
        LeftOutCase{"NotHex", "[b]", kBrackets, R"("")",
                    "Copied as CCScript, without the token \"b\" in brackets: it is no byte."},
        LeftOutCase{"ValuesNothingChosen", "[1C 01 -01]x", kCommands, R"("[1C 01]x")",
                    "Copied as CCScript, without the token \"-01\" in brackets: it is no byte."},
        LeftOutCase{"OddDigitsTwice", "[10 3][C5123][10 3]", kBrackets, R"("[10][10]")",
                    "Copied as CCScript, without the tokens \"3\" and \"C5123\" in brackets: they "
                    "are no bytes."},
        LeftOutCase{"LettersTakenAsArguments", "[18 05 b]He", kBrackets, R"("[18 05 78]e")",
                    "Copied as CCScript, without the token \"b\" in brackets: it is no byte."},
        LeftOutCase{"TokensAndLetters", "Say \"hi\"\\n\ncaf\xC3\xA9 [x]\xC3\xA9", kBrackets,
                    R"("Say hincaf ")",
                    "Copied as CCScript, without the token \"x\" in brackets, which is no byte, "
                    "and without \" \\ \xC3\xA9 and line breaks: the game's font has no letter "
                    "for them."},
        LeftOutCase{"EmptyBracketsHoldNothing", "[][ ]a", kBrackets, R"("a")", ""},
        LeftOutCase{"Plain", "Plain", kBrackets, R"("Plain")", ""}),
    [](const testing::TestParamInfo<LeftOutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hexmonger::explain
