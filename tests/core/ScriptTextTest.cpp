// CCScript read as its compiler reads it: each row's bytes are what the
// compiler makes of the line (the row names where that is written), read
// back through the explainer's pieces with their spans in the line itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/ccscript/ScriptText.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {
namespace {

using explain::Explanation;
using explain::FindingKind;
using explain::PieceKind;

using Bytes = std::vector<std::uint8_t>;

// The pieces follow one another from the start of the text to its end.
void ExpectCovers(const Explanation& explanation, std::string_view text) {
    std::size_t at = 0;
    for (const explain::Piece& piece : explanation.pieces) {
        ASSERT_EQ(piece.span.begin, at) << text;
        ASSERT_LE(piece.span.begin, piece.span.end) << text;
        at = piece.span.end;
    }
    EXPECT_EQ(at, text.size()) << text;
}

std::vector<FindingKind> Findings(const Explanation& explanation) {
    std::vector<FindingKind> kinds;
    for (const explain::Finding& finding : explanation.findings) {
        kinds.push_back(finding.kind);
    }
    return kinds;
}

struct CompiledRow {
    const char* name;
    const char* source;  // where the bytes are written
    std::string_view script;
    Bytes bytes;
};

class CompiledBytes : public testing::TestWithParam<CompiledRow> {};

TEST_P(CompiledBytes, AreTheCompilers) {
    const CompiledRow& row = GetParam();
    const Explanation explanation = ReadScript(row.script);
    ExpectCovers(explanation, row.script);
    EXPECT_EQ(explain::GameBytes(explanation, row.script), row.bytes) << row.source;
    for (const explain::Piece& piece : explanation.pieces) {
        EXPECT_FALSE(explanation.HasProblem(piece))
            << row.source << ": " << explain::PieceProblems(explanation, piece, row.script);
    }
}

// Letters are the character + 0x30 (bytechunk.cpp ByteChunk::Char).
INSTANTIATE_TEST_SUITE_P(
    Lines, CompiledBytes,
    testing::Values(
        CompiledRow{"Letters", "bytechunk.cpp Char: character + 0x30", R"("Hi!")",
                    {0x78, 0x99, 0x51}},
        CompiledRow{"ReadmeLine", "std.ccs: command next \"[03 00]\"",
                    R"("@Hi.[1D 0E FF 50]" next)",
                    {0x70, 0x78, 0x99, 0x5E, 0x1D, 0x0E, 0xFF, 0x50, 0x03, 0x00}},
        CompiledRow{"End", "std.ccs: command end \"[13 02]\"", "end", {0x13, 0x02}},
        CompiledRow{"Pauses", "stringparser.cpp: '/' gives 10 05, '|' gives 10 0F",
                    R"("A/B|")", {0x71, 0x10, 0x05, 0x72, 0x10, 0x0F}},
        CompiledRow{"Escapes", "lexer.cpp LexStringLiteral: \\\" and \\\\",
                    R"("\"A\\B")", {0x52, 0x71, 0x8C, 0x72}},
        CompiledRow{"EscapeTakesTheNextCharacterAsItStands",
                    "lexer.cpp LexStringLiteral: after an escape the next character is added "
                    "before the closing quote is looked for",
                    R"("\""x")", {0x52, 0x52, 0xA8}},
        CompiledRow{"LiteralBracketsByCode", "CCScript.html: '[5F]' and '[AC]' for / and |",
                    R"("[5F][AC]")", {0x5F, 0xAC}},
        CompiledRow{"StrayCloseIsALetter", "stringparser.cpp: ']' outside a code is a character",
                    R"("a]")", {0x91, 0x8D}},
        CompiledRow{"PauseCommand", "std.ccs: command pause(len) \"[10 {byte len}]\"",
                    "pause(30)", {0x10, 0x1E}},
        CompiledRow{"HexArgument", "lexer.cpp LexNumber: 0x for hexadecimal",
                    "text_color(0x01) sound(0x2A)", {0x1C, 0x00, 0x01, 0x1F, 0x02, 0x2A}},
        CompiledRow{"SwapInString", "std.ccs: command swap \"[1B 04]\"", R"("A{swap}B")",
                    {0x71, 0x1B, 0x04, 0x72}},
        CompiledRow{"ShortArgument", "std.ccs: command set(num) \"[04 {short num}]\"",
                    "set(0x1234)", {0x04, 0x34, 0x12}},
        CompiledRow{"ByteSlice", "CCScript.html: byte [i] takes the i-th byte of a value",
                    R"("[1C 02 {byte[1] 0x0203}]")", {0x1C, 0x02, 0x02}},
        CompiledRow{"CompoundCommand", "std.ccs: window_close(n) is window_switch then window_closetop",
                    "window_close(2)", {0x18, 0x03, 0x02, 0x18, 0x00}},
        CompiledRow{"TrailingLetters", "std.ccs: command smash \"[1C 08 01]  \"", "{smash}",
                    {0x1C, 0x08, 0x01, 0x50, 0x50}},
        CompiledRow{"ExpressionInCode", "CCScript.html: expressions inside control code blocks",
                    R"("[1C 02 {byte 3}]")", {0x1C, 0x02, 0x03}},
        CompiledRow{"NumberIsFourBytes", "CCScript.html: 0xC58000 is [00 80 C5 00]",
                    R"("[0A {0xC58000}]")", {0x0A, 0x00, 0x80, 0xC5, 0x00}},
        CompiledRow{"CommentsAndLabelsMakeNoBytes", "lexer.cpp: comments; parser: labels",
                    "l_1: // greeting\n/* a\nb */ \"A\" eob", {0x71, 0x02}},
        CompiledRow{"OwnDefinition", "CCScript.html: command definitions",
                    "command shout(n) \"[1F 02 {byte n}]!\"\n\"A\" shout(5)",
                    {0x71, 0x1F, 0x02, 0x05, 0x51}},
        CompiledRow{"OwnDefinitionInBraces", "CCScript.html: a body in braces",
                    "command twice { newline newline }\ntwice", {0x01, 0x01}},
        CompiledRow{"OwnDefinitionsBeforeAndAfterUse",
                    "this reader: a file's definitions count wherever they stand",
                    "command one \"[01]\"\none two\ncommand two \"[02]\"", {0x01, 0x02}}),
    [](const testing::TestParamInfo<CompiledRow>& info) { return std::string(info.param.name); });

TEST(ReadScript, ExplainsTheReadmeLineWithNextAfterItsString) {
    const std::string_view line = R"("@Here, take this. It's yours.[1D 0E FF 50]" next)";
    const Explanation explanation = ReadScript(line);
    ExpectCovers(explanation, line);
    const explain::Piece& last = explanation.pieces.back();
    EXPECT_EQ(line.substr(last.span.begin, last.span.end - last.span.begin), "next");
    EXPECT_EQ(explain::PieceBytes(explanation, last), "03 00");
    EXPECT_EQ(last.kind, PieceKind::Command);
    // Before it: the string's closing quote and the blank make no bytes.
    const explain::Piece& between = explanation.pieces[explanation.pieces.size() - 2];
    EXPECT_EQ(between.kind, PieceKind::Script);
    EXPECT_EQ(line.substr(between.span.begin, between.span.end - between.span.begin), "\" ");
    const auto code = std::find_if(explanation.pieces.begin(), explanation.pieces.end(),
                                   [](const explain::Piece& p) { return p.kind == PieceKind::Code; });
    ASSERT_NE(code, explanation.pieces.end());
    EXPECT_EQ(line.substr(code->span.begin, code->span.end - code->span.begin), "[1D 0E FF 50]");
    EXPECT_TRUE(Findings(explanation).empty());
}

TEST(ReadScript, LabelAddressesAreNotedNotFoundWrong) {
    for (const std::string_view line :
         {std::string_view(R"("[1B 03 {e(data_21.l_0xc683de)}]")"), std::string_view("goto(far)"),
          std::string_view(R"("[08 {long here}]")")}) {
        const Explanation explanation = ReadScript(line);
        ExpectCovers(explanation, line);
        EXPECT_EQ(Findings(explanation), std::vector{FindingKind::LabelAddress}) << line;
    }
    const std::string_view line = R"("[1B 03 {e(data_21.l_0xc683de)}]")";
    const Explanation explanation = ReadScript(line);
    const explain::Finding& note = explanation.findings.front();
    EXPECT_EQ(line.substr(note.span.begin, note.span.end - note.span.begin), "data_21.l_0xc683de");
    // A label standing alone: the note is the name's, not the line break's after it.
    const std::string_view alone = "far\n\"A\"";
    const Explanation aloneExplained = ReadScript(alone);
    ASSERT_EQ(Findings(aloneExplained), std::vector{FindingKind::LabelAddress});
    const explain::Span span = aloneExplained.findings.front().span;
    EXPECT_EQ(alone.substr(span.begin, span.end - span.begin), "far");
    EXPECT_EQ(explain::PieceName(explanation.pieces[1]), explain::PieceName(
                                                             explain::Explain("[1B 03 00 00 C0 00]").pieces[0]));
}

TEST(ReadScript, CommandsFromElsewhereAreNotedAsNotKnownHere) {
    const std::string_view text = "\"A\" my_lib.fanfare(3) if isset(5) \"B\"";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    EXPECT_EQ(Findings(explanation),
              (std::vector{FindingKind::NotKnownHere, FindingKind::NotKnownHere}));
    EXPECT_EQ(explain::GameBytes(explanation, text), (Bytes{0x71, 0x07, 0x05, 0x00, 0x72}));
    for (const explain::Piece& piece : explanation.pieces) {
        EXPECT_FALSE(explanation.HasProblem(piece));
    }
}

TEST(ReadScript, ACommandAloneIsTheSamePieceWhereverItStands) {
    // The first "next" is worked out, the others are remembered; the blanks
    // and comments after each are the script's, not the command's.
    const std::string_view text = "\"A\" next\n\"C\" (next) next /* c */ \"B\" next";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    int commands = 0;
    for (const explain::Piece& piece : explanation.pieces) {
        if (piece.kind == PieceKind::Command) {
            ++commands;
            EXPECT_EQ(text.substr(piece.span.begin, piece.span.end - piece.span.begin), "next");
        }
    }
    EXPECT_EQ(commands, 4);
}

TEST(ReadScript, RepeatedCallsKeepTheirOwnArgumentsAndNotes) {
    // The same commands called again, with other labels and other numbers.
    const std::string_view text =
        "command two(x) \"[{byte x}{byte x}]\"\n"
        "\"[1B 03 {e(one)}]\" two(1) \"[1B 03 {e(other)}]\" two(2) two(1)";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    EXPECT_EQ(explain::GameBytes(explanation, text),
              (Bytes{0x1B, 0x03, 0, 0, 0, 0, 0x01, 0x01, 0x1B, 0x03, 0, 0, 0, 0, 0x02, 0x02, 0x01,
                     0x01}));
    std::vector<std::string_view> labels;
    for (const explain::Finding& finding : explanation.findings) {
        if (finding.kind == FindingKind::LabelAddress) {
            labels.push_back(text.substr(finding.span.begin, finding.span.end - finding.span.begin));
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string_view>{"one", "other"}));
}

struct ProblemRow {
    const char* name;
    std::string_view script;
    FindingKind kind;
    std::string_view found;  // the characters the problem points at
};

class ScriptProblems : public testing::TestWithParam<ProblemRow> {};

TEST_P(ScriptProblems, AreFoundWhereTheyStand) {
    const ProblemRow& row = GetParam();
    const Explanation explanation = ReadScript(row.script);
    ExpectCovers(explanation, row.script);
    const auto found = std::find_if(explanation.findings.begin(), explanation.findings.end(),
                                    [&](const explain::Finding& f) { return f.kind == row.kind; });
    ASSERT_NE(found, explanation.findings.end());
    EXPECT_TRUE(explain::IsProblem(found->kind));
    EXPECT_EQ(row.script.substr(found->span.begin, found->span.end - found->span.begin), row.found);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptProblems,
    testing::Values(ProblemRow{"UnendedString", "\"Hello\nnext", FindingKind::UnendedString, "\""},
                    ProblemRow{"UnendedComment", "\"A\" /* never", FindingKind::UnendedComment, "/*"},
                    ProblemRow{"UnendedCommentAfterACommand", "next /* never",
                               FindingKind::UnendedComment, "/*"},
                    ProblemRow{"UnendedExpression", "\"A{swap B\"", FindingKind::UnendedExpression,
                               "{"},
                    ProblemRow{"UnknownEscape", R"("A\nB")", FindingKind::UnknownEscape, R"(\n)"},
                    ProblemRow{"NotScript", "\"A\" @", FindingKind::NotScript, "@"},
                    ProblemRow{"BadTokenInString", R"("[1D 0G]")", FindingKind::BadToken, "0G"},
                    ProblemRow{"MissingArguments", "\"[1C 02]\"", FindingKind::MissingArguments,
                               ""}),
    [](const testing::TestParamInfo<ProblemRow>& info) { return std::string(info.param.name); });

TEST(GuessForm, ReadsCCScriptOnlyWhereALineSaysSo) {
    struct Row {
        std::string_view text;
        TextForm form;
    };
    for (const Row& row : {
             Row{R"("@Hello." next)", TextForm::Script},
             Row{"  // a comment\nHello", TextForm::Script},
             Row{"l_0xc5e432:\n  \"@Hi\"", TextForm::Script},
             Row{"Hello[03]\nnext", TextForm::Script},
             Row{"pause(30)", TextForm::Script},
             Row{"command x \"[00]\"", TextForm::Script},
             Row{"@Hello.[03][00]", TextForm::Pasted},
             Row{"end of the road", TextForm::Pasted},
             Row{"Ness: hi", TextForm::Pasted},
             Row{"", TextForm::Pasted},
         }) {
        EXPECT_EQ(GuessForm(row.text), row.form) << row.text;
    }
}

// The findings alone, as the command-line check reads them, are the full
// reading's, in the order of the text.
TEST(FindingsReader, FindsTheFullReadingsFindingsInTheTextsOrder) {
    const auto key = [](const explain::Finding& f) {
        return std::tuple(f.span.begin, f.span.end, f.kind, f.count, f.beyondEnd);
    };
    for (const std::string_view text : {
             std::string_view("l_0xc5e432:\n  \"@Hi[1B 03 {e(there)}][1D 0E 00 50]\" next\n"
                              "there: \"[1C 02][18 0B]\" other_lib(1) /* never"),
             std::string_view("\"[1A 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00]\" \"A\\n\" @"),
             std::string_view("command x(a) \"[0A {long a}]\"\n\"[1D 0E]\" x(far) \"{swap\""),
         }) {
        const Explanation explanation = ReadScript(text);
        std::vector<explain::Finding> alone = FindingsReader().Read(TextForm::Script, text);
        ASSERT_GE(alone.size(), 3U) << text;  // the texts are chosen to find much
        EXPECT_TRUE(std::is_sorted(alone.begin(), alone.end(), [](const auto& a, const auto& b) {
            return a.span.begin < b.span.begin;
        }));
        std::vector<explain::Finding> read = explanation.findings;
        const auto byKey = [&](const auto& a, const auto& b) { return key(a) < key(b); };
        std::sort(read.begin(), read.end(), byKey);
        std::sort(alone.begin(), alone.end(), byKey);
        ASSERT_EQ(alone.size(), read.size()) << text;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(key(alone[i]), key(read[i])) << text << " finding " << i;
        }
    }
}

// One reader for many texts: nothing of a longer text read before is left
// in what a shorter one finds.
TEST(FindingsReader, GivesEachTextItsOwnFindingsWhateverCameBefore) {
    const std::string_view texts[] = {
        "\"[18 0B][1D 0E][1C 02]\" eob /* never",
        "\"[1C 02]\"",
        "@Hi[1C 02",
        "\"fine\" next",
    };
    const TextForm forms[] = {TextForm::Script, TextForm::Script, TextForm::Pasted,
                              TextForm::Script};
    FindingsReader reader;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            const std::vector<explain::Finding> fresh = FindingsReader().Read(forms[i], texts[i]);
            const std::vector<explain::Finding>& reused = reader.Read(forms[i], texts[i]);
            ASSERT_EQ(reused.size(), fresh.size()) << texts[i];
            for (std::size_t k = 0; k < fresh.size(); ++k) {
                EXPECT_EQ(reused[k].kind, fresh[k].kind) << texts[i];
                EXPECT_EQ(reused[k].span, fresh[k].span) << texts[i];
            }
        }
    }
    EXPECT_TRUE(reader.Read(TextForm::Script, "\"fine\" next").empty());
}

TEST(ReadScript, OddTextsStillCoverThemselves) {
    for (const std::string_view text :
         {std::string_view("\""), std::string_view("\"\\"), std::string_view("\"\\\""),
          std::string_view("\"{"), std::string_view("\"[{}"), std::string_view("command"),
          std::string_view("command x("), std::string_view("command x {"),
          std::string_view("\"\xC3\xA9\xE2\x82\"x"), std::string_view("/"),
          std::string_view("{ } ( ) , = :"), std::string_view("a(b(c(d(e(f(g"),
          std::string_view("command r r\nr"), std::string_view("\"\\\"\n\"")}) {
        const Explanation explanation = ReadScript(text);
        ExpectCovers(explanation, text);
    }
}

}  // namespace
}  // namespace hexmonger::ccscript
