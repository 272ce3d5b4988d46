// CCScript read for the rest of the program: a file's bytes read back as the
// game reads them, in pieces that cover the file, with what the compiler
// would say among the findings; and which text is dialogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ccscript/Dialogue.h"
#include "core/ccscript/Project.h"
#include "core/ccscript/ScriptText.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {
namespace {

using explain::Explanation;
using explain::FindingKind;
using explain::Piece;
using explain::PieceKind;

// The pieces follow one another from the start of the text to its end, and
// neither they nor the findings begin inside a character.
void ExpectCovers(const Explanation& explanation, std::string_view text) {
    // The bytes after the first of each whole UTF-8 character.
    std::vector<bool> inside(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::size_t n = 0;
        while (n < more && i + 1 + n < text.size() &&
               (static_cast<unsigned char>(text[i + 1 + n]) & 0xC0) == 0x80) {
            ++n;
        }
        if (n == more) {
            std::fill_n(inside.begin() + static_cast<std::ptrdiff_t>(i) + 1, n, true);
            i += n;
        }
    }
    const auto insideCharacter = [&inside](std::size_t at) { return inside[at]; };
    std::size_t at = 0;
    for (const Piece& piece : explanation.pieces) {
        ASSERT_EQ(piece.span.begin, at) << text;
        ASSERT_LE(piece.span.begin, piece.span.end) << text;
        EXPECT_FALSE(insideCharacter(piece.span.begin)) << text << " at " << piece.span.begin;
        at = piece.span.end;
    }
    EXPECT_EQ(at, text.size()) << text;
    for (const explain::Finding& finding : explanation.findings) {
        EXPECT_FALSE(insideCharacter(finding.span.begin)) << text << " at " << finding.span.begin;
    }
}

std::string_view TextOf(std::string_view text, explain::Span span) {
    return text.substr(span.begin, span.end - span.begin);
}

const Piece* PieceAt(const Explanation& explanation, std::string_view text, std::string_view what) {
    for (const Piece& piece : explanation.pieces) {
        if (TextOf(text, piece.span) == what) {
            return &piece;
        }
    }
    return nullptr;
}

std::vector<std::string> Words(const Explanation& explanation, std::string_view text,
                               bool problems) {
    std::vector<std::string> words;
    for (const explain::Finding& finding : explanation.findings) {
        if (explain::IsProblem(finding.kind) == problems) {
            words.push_back(explain::FindingText(explanation, finding, text));
        }
    }
    return words;
}

TEST(ReadScript, ReadsTheReadmeLineAsTheGameDoes) {
    const std::string_view line = R"("@Here, take this. It's yours.[1D 0E FF 50]" next)";
    const Explanation explanation = ReadScript(line);
    ExpectCovers(explanation, line);
    const Piece* next = PieceAt(explanation, line, "next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->kind, PieceKind::Command);
    EXPECT_EQ(explain::PieceBytes(explanation, *next), "03 00");
    // The bracket goes with its bytes, as in pasted text.
    const Piece* code = PieceAt(explanation, line, "[1D 0E FF 50]");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->kind, PieceKind::Code);
    EXPECT_EQ(explain::PieceBytes(explanation, *code), "1D 0E FF 50");
    // The quotes and the blank make no bytes.
    ASSERT_NE(PieceAt(explanation, line, "\" "), nullptr);
    EXPECT_EQ(PieceAt(explanation, line, "\" ")->kind, PieceKind::Script);
    EXPECT_EQ(PieceAt(explanation, line, "@Here, take this. It's yours.")->kind, PieceKind::Text);
    EXPECT_TRUE(explanation.findings.empty());
    EXPECT_EQ(explain::GameBytes(explanation, line).size(), 29u + 4 + 2);
}

// A command or "{...}" is one piece of the file however many codes it makes.
TEST(ReadScript, ACommandIsOnePieceWhateverItMakes) {
    const std::string_view text = "arg_zero \"A{name(1)}B\" toggle(10)";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    const Piece* zero = PieceAt(explanation, text, "arg_zero");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(explain::PieceBytes(explanation, *zero), "1D 14 FF FF FF FF 0B 00 1B 04");
    const Piece* name = PieceAt(explanation, text, "{name(1)}");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->kind, PieceKind::Code);
    EXPECT_EQ(explain::PieceBytes(explanation, *name), "1C 02 01");
    const Piece* toggle = PieceAt(explanation, text, "toggle(10)");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(explain::PieceBytes(explanation, *toggle),
              "07 0A 00 1B 02 ?? ?? ?? ?? 05 0A 00 0A ?? ?? ?? ?? 04 0A 00");
    EXPECT_TRUE(Words(explanation, text, true).empty());
}

// A file alone may use names that other files of its project define.
TEST(ReadScript, NamesFromElsewhereAreNotedInALoneFile) {
    const std::string_view text = "\"[1B 03 {e(data_21.l_0xc683de)}]\" goto(far) mylib.fanfare(2)";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    EXPECT_TRUE(Words(explanation, text, true).empty());
    const std::vector<std::string> notes = Words(explanation, text, false);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NE(notes[0].find("“data_21.l_0xc683de” is defined elsewhere"), std::string::npos);
    EXPECT_NE(notes[1].find("“far” is defined elsewhere"), std::string::npos);
    EXPECT_NE(notes[2].find("“mylib.fanfare” is no command"), std::string::npos);
    // The address bytes are there, known only when compiled, and judged not.
    const Piece* jump = PieceAt(explanation, text, "[1B 03 {e(data_21.l_0xc683de)}]");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(explain::PieceBytes(explanation, *jump), "1B 03 ?? ?? ?? ??");
    EXPECT_NE(explain::PieceMeaning(explanation, *jump, text).find("known when compiled"),
              std::string::npos);
}

// What the compiler says is found at the token it is about, in plain words.
TEST(ReadScript, CompilerFaultsAreProblemsAtTheirTokens) {
    struct Row {
        std::string_view text;
        std::string_view at;
        std::string_view says;
    };
    for (const Row& row : {
             Row{"command g(a, b) \"{a}{b}\"\n\"{g(1)}\"", "g(1)", "takes 2 arguments, not 1"},
             Row{"\"ab{pause(5)\"", "{", "has no “}”"},
             Row{"\"a{}b\"", "}b", "holds no expression"},
             Row{"\"[1D 0E 5]x\"", "5]", "no pair of hex digits"},
             Row{"\"tab\\there\"", "\\t", "\\\" and \\\\ are escapes"},
             Row{"\"a\" @", "@", "no meaning in CCScript"},
             Row{"\xEF\xBB\xBF\"a\" eob", "\xEF\xBB\xBF\"", "byte-order mark (EF BB BF)"},
             // A "-" takes the first byte of "é" as its digit; the next is unexpected.
             Row{"l: \"a\" -\xC3\xA9", "-\xC3\xA9", "no number the compiler can read"},
             // The escape drops the first byte of "ß"; its second stays, a letter at the character.
             Row{"\"\\\xC3\x9F\"", "\\\xC3\x9F", "\\\" and \\\\ are escapes"},
         }) {
        const Explanation explanation = ReadScript(row.text);
        ExpectCovers(explanation, row.text);
        const auto found =
            std::find_if(explanation.findings.begin(), explanation.findings.end(),
                         [&](const explain::Finding& f) { return explain::IsProblem(f.kind); });
        ASSERT_NE(found, explanation.findings.end()) << row.text;
        // At the token: from where it begins (a run of them, or an empty place, may say more).
        EXPECT_TRUE(row.text.substr(found->span.begin).starts_with(row.at))
            << row.text << " at " << found->span.begin;
        const std::string words = explain::FindingText(explanation, *found, row.text);
        EXPECT_NE(words.find(row.says), std::string::npos) << words;
        EXPECT_EQ(words.find("another library"), std::string::npos);
    }
}

TEST(ReadScript, APatchMakesNoBytesInPlaceButIsCheckedAsText) {
    const std::string_view text =
        "l: \"x\"\nROM[0xC50000] = { \"[18 0B]\" goto(l) }\nROM[0xC50100] = short 5";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    EXPECT_EQ(explain::GameBytes(explanation, text), (std::vector<std::uint8_t>{0xA8}));
    const Piece* written = PieceAt(explanation, text, "ROM[0xC50000] = { \"[18 0B]\" goto(l) }");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->kind, PieceKind::Patch);
    EXPECT_FALSE(written->dialogue);
    EXPECT_EQ(explain::PieceBytes(explanation, *written), "18 0B 0A ?? ?? ?? ??");
    // The unknown code it writes is found; a number written as data is not text.
    EXPECT_EQ(Words(explanation, text, true).size(), 1u);
    EXPECT_TRUE(explanation.HasProblem(*written));
    const Piece* data = PieceAt(explanation, text, "ROM[0xC50100] = short 5");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(explain::PieceBytes(explanation, *data), "05 00");
}

// An address standing where codes should: the game reads codes there that
// nothing here can name.
TEST(ReadScript, AnAddressAloneIsAPieceOfItsOwn) {
    const std::string_view text = "l: \"{long l}\" eob";
    const Explanation explanation = ReadScript(text);
    ExpectCovers(explanation, text);
    const Piece* address = PieceAt(explanation, text, "{long l}");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->kind, PieceKind::Address);
    EXPECT_TRUE(Words(explanation, text, true).empty());
}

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
             Row{"a: \"@Hi\" end", TextForm::Script},
             Row{"a: if flag 5 { \"@Yes!\" end } else { \"@No.\" end }", TextForm::Script},
             Row{"a: goto(b)", TextForm::Script},
             Row{"Ness: hi", TextForm::Pasted},
             Row{"Ness: if only I knew", TextForm::Pasted},
             Row{"Ness: end of the road", TextForm::Pasted},
             Row{"", TextForm::Pasted},
         }) {
        EXPECT_EQ(GuessForm(row.text), row.form) << row.text;
    }
}

TEST(ReadScript, OddTextsStillCoverThemselves) {
    for (const std::string_view text : {std::string_view("\""),
                                        std::string_view("\"\\"),
                                        std::string_view("\"\\\""),
                                        std::string_view("\"{"),
                                        std::string_view("\"[{}"),
                                        std::string_view("command"),
                                        std::string_view("command x("),
                                        std::string_view("command x {"),
                                        std::string_view("\"\xC3\xA9\xE2\x82\"x"),
                                        std::string_view("/"),
                                        std::string_view("{ } ( ) , = :"),
                                        std::string_view("a(b(c(d(e(f(g"),
                                        std::string_view("command r r\nr"),
                                        std::string_view("\"\\\"\n\""),
                                        std::string_view("\"\xE2\x80\xA6\" \"{e(x)}\""),
                                        std::string_view("ROM[l] = l l:"),
                                        std::string_view("menu { default"),
                                        std::string_view("if if if"),
                                        std::string_view("-\xC3\xA9"),
                                        std::string_view("-\xC3"),
                                        std::string_view("\"\\\xC3\x9F\""),
                                        std::string_view("-"),
                                        std::string_view(std::string_view("\"a\0b\" next", 10))}) {
        const Explanation explanation = ReadScript(text);
        ExpectCovers(explanation, text);
    }
}

// ---- Which text is dialogue

struct Files {
    std::unique_ptr<Project> project;
    std::vector<std::vector<OtherText>> other;
    std::vector<Explanation> explanations;
};

Files Compile(std::vector<std::pair<std::string, std::string>> files) {
    Files compiled;
    compiled.project = std::make_unique<Project>(Project::Options{});
    for (auto& [path, text] : files) {
        compiled.project->AddFile(path, text);
    }
    compiled.project->Compile();
    std::vector<std::vector<explain::Span>> jumps;
    for (ModuleId id = 0; id < compiled.project->FileCount(); ++id) {
        jumps.push_back(TextJumps(ExplainModule(*compiled.project, id)));
    }
    compiled.other = FindOtherText(*compiled.project, jumps);
    compiled.explanations = ExplainFiles(*compiled.project);
    return compiled;
}

// Instructions written with the asm65816 library are machine code, however
// they are reached: one note a stretch, their bytes not read as text codes;
// a text command a project adds to that library stays text.
TEST(Dialogue, TheAsm65816LibrarysInstructionsAreMachineCode) {
    const std::string library =
        "command LDA_i(x) \"[a9 {short x}]\"\n"
        "command SEP(x) \"[e2 {byte x}]\"\n"
        "command RTL \"[6b]\"\n"
        "command title(n) \"[18 0B {byte n}]\"\n";
    const std::string text =
        "import asm65816\n"
        "reset: {\n  SEP(0x35) // status\n  LDA_i(0x0000)\n  RTL\n}\n"
        "talk:\n  title(1) \"@Hi[18 0B]\" end\n";
    const Files files = Compile({{"asm65816.ccs", library}, {"code.ccs", text}});
    const Explanation& explanation = files.explanations[1];
    const std::vector<std::string> notes = Words(explanation, text, false);
    ASSERT_EQ(std::count_if(notes.begin(), notes.end(),
                            [](const std::string& note) {
                                return note.find("the processor does") != std::string::npos;
                            }),
              1)
        << testing::PrintToString(notes);
    // The byte 35 is no glyph's and E2 no code's complaint: only the dialogue's unknown code is.
    EXPECT_EQ(Words(explanation, text, true).size(), 1u) << testing::PrintToString(
        Words(explanation, text, true));
    for (const Piece& piece : explanation.pieces) {
        const std::string_view shown = std::string_view(text).substr(
            piece.span.begin, piece.span.end - piece.span.begin);
        if (shown.find("LDA_i") != std::string_view::npos || shown.find("RTL") != std::string_view::npos) {
            EXPECT_FALSE(piece.dialogue) << shown;
        }
        if (shown.find("title") != std::string_view::npos) {
            EXPECT_TRUE(piece.dialogue) << shown;
        }
    }
}

// As the decompiler writes a project: the credits' text is handed to the
// credits' own reader by asm pointers, and a goto redirects the old place.
TEST(Dialogue, TextOnlyOtherRoutinesReadIsNotCheckedAsDialogue) {
    const std::string text =
        "l_talk:\n \"@Hi[18 0B]\" eob\n"
        "l_credits:\n \"[ 09 ][ 01 0C ]Staff[ 18 0B ]\"\n"
        "l_more:\n \"[ 02 ]More[ 18 0B ]\" eob\n"
        "l_after:\n \"@Bye[18 0B]\" eob\n";
    const std::string main =
        "command _lasmptr(loc,target) {\n"
        "    ROMTBL[loc, 1, 1] = short [0] target\n"
        "    ROMTBL[loc, 7, 1] = short [1] target\n}\n"
        "ROM[0xc50000] = goto(data.l_talk)\n"
        "ROM[0xe1413f] = goto(data.l_credits)\n"
        "_lasmptr(0xc4f252, data.l_credits)\n";
    const Files files = Compile({{"data.ccs", text}, {"main.ccs", main}});
    // The credits, and the text they run on into; not what follows an end.
    ASSERT_EQ(files.other[0].size(), 2u);
    EXPECT_EQ(files.other[0][0].reader, "the staff credits' own reader");
    EXPECT_EQ(files.other[0][0].span.begin, text.find("l_credits"));
    EXPECT_EQ(files.other[0][0].span.end, text.find("l_more"));
    EXPECT_EQ(files.other[0][1].span.end, text.find("l_after"));
    const Explanation& explanation = files.explanations[0];
    EXPECT_EQ(Words(explanation, text, true).size(), 2u);   // the unknown codes of the dialogue
    EXPECT_EQ(Words(explanation, text, false).size(), 2u);  // a note for each stretch
    for (const Piece& piece : explanation.pieces) {
        EXPECT_EQ(piece.dialogue, piece.span.begin < files.other[0][0].span.begin ||
                                      piece.span.begin >= files.other[0][1].span.end);
    }
}

// A project's own assembly, hooked into the game's code by a patch: the code
// it jumps to is not dialogue either, loops and all.
TEST(Dialogue, AssemblyAPatchHooksInIsNotDialogue) {
    const std::string text =
        "command JML(a) \"[5C {byte[0] a} {byte[1] a} {byte[2] a}]\"\n"
        "command BRA(a) \"[80 {byte[0] a}]\"\n"
        "ROM[0xC1794D] = JML(hook)\n"
        "hook: \"[C9 0B 00]\" BRA(again)\n"
        "again: \"[18 0B]\" BRA(hook)\n"
        "talk: \"@Hi\" eob\n";
    const Files files = Compile({{"asm.ccs", text}});
    ASSERT_EQ(files.other[0].size(), 2u);
    EXPECT_EQ(files.other[0][0].reader, "the game's code (the patch at C1:794D)");
    EXPECT_EQ(files.other[0][1].span.end, text.find("talk:"));
}

TEST(Dialogue, TextThatDialogueReachesIsDialogue) {
    const std::string asmptr = "_asmptr(0xc49dbd, data.l_coffee)\n";
    for (const std::string& text : {
             // a jump from dialogue
             std::string("l_talk:\n \"@Hi\" goto(l_coffee)\nl_coffee:\n \"[18 0B]\"\n"),
             // dialogue that runs on into it, with no end
             std::string("l_talk:\n \"@Hi\"\nl_coffee:\n \"[18 0B]\"\n"),
         }) {
        const Files files = Compile({{"data.ccs", text}, {"main.ccs", asmptr}});
        EXPECT_TRUE(files.other[0].empty()) << text;
    }
    // A patch elsewhere that refers to it (here, a sprite's text) makes it dialogue too.
    const Files sprite = Compile({{"data.ccs", "l_coffee:\n \"x\"\n"},
                                  {"main.ccs", asmptr + "sprite_link(5, data.l_coffee)\n"}});
    EXPECT_TRUE(sprite.other[0].empty());
    // Alone, the coffee scene's pointer makes it the coffee scene's.
    const Files coffee = Compile({{"data.ccs", "l_coffee:\n \"x\"\n"}, {"main.ccs", asmptr}});
    ASSERT_EQ(coffee.other[0].size(), 1u);
    EXPECT_EQ(coffee.other[0][0].reader, "the coffee scene's own reader");
}

// Names resolve across the files of a project as the compiler resolves them.
TEST(Project, NamesReachOtherFilesByModuleOrImport) {
    const Files files = Compile({{"a.ccs", "import b\n\"{shout}\" goto(b.far) goto(far)\n"},
                                 {"sub/b.ccs", "command shout \"!\"\nfar: \"x\"\n"}});
    for (ModuleId id = 0; id < files.project->FileCount(); ++id) {
        EXPECT_TRUE(files.project->GetModule(id).diagnostics.All().empty())
            << files.project->GetModule(id).diagnostics.All().front().words;
    }
    EXPECT_EQ(files.project->GetModule(0).code.PrintText(), "![0a ?? ?? ?? ?? 0a ?? ?? ?? ??]");
    // A name no file defines is a fault in a project, not a note.
    const Files broken = Compile({{"a.ccs", "goto(nowhere)\n"}, {"b.ccs", "\"x\"\n"}});
    ASSERT_EQ(broken.project->GetModule(0).diagnostics.All().size(), 1u);
    EXPECT_EQ(broken.project->GetModule(0).diagnostics.All()[0].severity, Severity::Error);
}

}  // namespace
}  // namespace hexmonger::ccscript
