// The compiler as oracle: each row's listing is what ccscript_legacy's
// compiler printed with --printCode for the row's script (its source named
// in the row), and each broken script is reported where the compiler reports
// it, with its message. "??" in our listing is a byte of an address known
// only when the project is placed in the ROM; it stands for any byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ccscript/Dialogue.h"
#include "core/ccscript/Project.h"
#include "core/ccscript/ScriptText.h"
#include "core/explain/Describe.h"

namespace hexmonger::ccscript {
namespace {

// One input file of a test project, named by its path. A path ending in ".ccs" makes it a script.
// Any other file is only data that the reader below can serve.
struct File {
    std::string path;
    std::string text;
};

// A project of the given files, compiled; files that are not scripts are
// there for insertbin to read.
std::unique_ptr<Project> Compile(const std::vector<File>& files, bool lone = false) {
    // Every file goes into this map, scripts and data alike, so that a data file such as
    // "four.bin" in InsertBinShort can be found by path.
    std::map<std::string, std::string> contents;
    for (const File& file : files) {
        contents[file.path] = file.text;
    }
    Project::Options options;
    // No caller in this file passes lone, so every project here compiles with lone false.
    options.lone = lone;
    // The lambda copies the map, so the reader still works after this function returns and the
    // caller's vector is gone. A path that no row names yields nullopt, which is what
    // InsertBinMissing needs.
    options.readFile = [contents](const std::string& path) -> std::optional<std::string> {
        const auto found = contents.find(path);
        return found == contents.end() ? std::nullopt : std::optional(found->second);
    };
    auto project = std::make_unique<Project>(options);
    for (const File& file : files) {
        // Only scripts become modules, so module ids count the ".ccs" files in row order. In
        // CompilerListing, the single "case.ccs" is therefore module 0.
        if (file.path.ends_with(".ccs")) {
            project->AddFile(file.path, file.text);
        }
    }
    // Compile runs once, after every script is added, so an import can find a file listed after
    // the importer. Ambiguous, for example, needs both b and c present.
    project->Compile();
    return project;
}

// The bytes of a --printCode listing: letters (character + 0x30), and the
// bytes in brackets; "??" as none.
std::vector<std::optional<int>> ListedBytes(std::string_view listing) {
    std::vector<std::optional<int>> bytes;
    // The index moves inside the loop body, not in the header, because one bracket group takes
    // many characters while a letter takes one.
    for (std::size_t i = 0; i < listing.size();) {
        if (listing[i] != '[') {
            // The cast to unsigned char keeps bytes above 0x7F from going negative, and the mask
            // wraps the sum into a byte. For example, 'H' (0x48) gives 0x78, and the UTF-8 lead
            // byte 0xC3 gives 0xF3.
            bytes.emplace_back((static_cast<unsigned char>(listing[i]) + 0x30) & 0xFF);
            ++i;
            continue;
        }
        const std::size_t close = listing.find(']', i);
        // The text between the brackets is read as two-digit tokens separated by single blanks, as
        // the listings are written.
        std::string_view inside = listing.substr(i + 1, close - i - 1);
        while (!inside.empty()) {
            const std::string_view token = inside.substr(0, 2);
            bytes.push_back(token == "??" ? std::nullopt
                                          : std::optional(std::stoi(std::string(token), nullptr, 16)));
            // This skips the two digits and the blank after them. The min stops the last token
            // from going past the end: for "1d 0e", 3 is removed and then only 2.
            inside.remove_prefix(std::min<std::size_t>(3, inside.size()));
        }
        // Reading goes on after the closing bracket.
        i = close + 1;
    }
    return bytes;
}

bool SameListing(std::string_view ours, std::string_view compilers) {
    const auto a = ListedBytes(ours);
    const auto b = ListedBytes(compilers);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A nullopt in ours is an address byte that is fixed only when placed in the ROM, so any
        // compiler byte at that place is accepted.
        if (a[i] && *a[i] != *b[i]) {
            return false;
        }
    }
    return true;
}

// One compiled case. The name becomes the gtest test name through the generator below, so it must
// be a unique identifier.
struct CompiledRow {
    const char* name;
    std::string_view script;
    std::string_view listing;  // the compiler's
    const char* where;         // where the compiler makes these bytes
};

class CompilerListing : public testing::TestWithParam<CompiledRow> {};

// The row's script is compiled as the only file of a project. The test checks two things: that our
// printed code matches the compiler's listing, and that nothing is reported as an error.
TEST_P(CompilerListing, IsOurs) {
    const CompiledRow& row = GetParam();
    const auto project = Compile({{"case.ccs", std::string(row.script)}});
    const Module& module = project->GetModule(0);
    // Letters print as themselves and codes print in brackets, the same form that ListedBytes
    // reads for both sides.
    const std::string ours = module.code.PrintText();
    // On a mismatch, the message shows the row's source location and both listings next to each
    // other.
    EXPECT_TRUE(SameListing(ours, row.listing))
        << row.where << "\n ours:     " << ours << "\n compiler: " << row.listing;
    // Warnings are allowed here, since UnknownEscapeDropsTwo triggers one on purpose. Only an
    // error fails the row.
    for (const Diagnostic& diagnostic : module.diagnostics.All()) {
        EXPECT_NE(diagnostic.severity, Severity::Error) << diagnostic.words;
    }
}

// Each expected listing is compared byte by byte through ListedBytes, so plain text such as
// "<invalid type>" in CountAndSetcount is checked letter by letter. Blanks count as bytes too, as
// in the two blanks of Smash.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CompilerListing,
    testing::ValuesIn(std::vector<CompiledRow>{
        {"Letters", "\"Hello, world!\"", "Hello, world!",
         "stringparser.cpp: Char(c) writes c + 0x30"},
        {"PausesAndBars", "\"a/b|c\"", "a[10 05]b[10 0f]c",
         "stringparser.cpp: '/' is 10 05, '|' is 10 0F"},
        {"BracketBytes", "\"[1D 0E FF 50]\"", "[1d 0e ff 50]",
         "stringparser.cpp: acceptbyte, pairs of hex digits"},
        {"BracketPairsRunTogether", "\"[1D0E]\"", "[1d 0e]",
         "stringparser.cpp: acceptbyte takes two digits whatever follows"},
        {"BracketLowerCase", "\"[1c 02 0a]\"", "[1c 02 0a]",
         "stringparser.cpp: isxdigit takes either case"},
        {"BracketBlanks", "\"[ 09 ][\t01 0C ]x\"", "[09 01 0c]x",
         "stringparser.cpp: blanks in brackets are passed over"},
        {"OddDigitEatsTheClose", "\"[1D 0]ab]c\"", "[1d ab]c",
         "stringparser.cpp: a failed pair drops its second character too"},
        {"LettersInBracketDropped", "\"[1D xy 0E]\"", "[1d 0e]",
         "stringparser.cpp: a character that is no hex digit is dropped"},
        {"EmptyBracket", "\"a[]b\"", "ab",
         "stringparser.cpp: ']' ends code mode"},
        {"StrayCloseIsALetter", "\"a]b}c\"", "a]b}c",
         "stringparser.cpp: outside brackets ']' and '}' are characters"},
        {"UnclosedBracketReadsToTheEnd", "\"a[10 05\"", "a[10 05]",
         "stringparser.cpp: code mode runs to the string's end"},
        {"EscapedQuoteTakesTheNextCharacter", "\"say \\\"hi\\\".\" \"x\"", "say \"hi\".x",
         "lexer.cpp: after \" the next character is taken as it stands"},
        {"EscapedBackslash", "\"a\\\\b\"", "a\\b",
         "lexer.cpp: \\ is a backslash"},
        {"UnknownEscapeDropsTwo", "\"a\\nb\"", "ab",
         "lexer.cpp: other escapes drop the character after the backslash"},
        {"Utf8LettersByteByByte", "\"caf\xc3\xa9\"", "caf\xc3\xa9",
         "stringparser.cpp: each byte of the string is a character"},
        {"NumberInBracesIsFourBytes", "\"{5}{0x1234}\"", "[05 00 00 00 34 12 00 00]",
         "value.cpp: ToCodeString writes a number as Long"},
        {"NegativeNumber", "\"{-1}\"", "[ff ff ff ff]",
         "lexer.cpp: LexNumber negates"},
        {"NumberStatement", "300", "[2c 01 00 00]",
         "ast.cpp: ExprStmt appends ToCodeString"},
        {"Next", "next", "[03 00]",
         "std.ccs:80"},
        {"End", "end", "[13 02]",
         "std.ccs:82"},
        {"LinebreakNewlineEob", "linebreak newline eob", "[00 01 02]",
         "std.ccs:68-70"},
        {"Pause", "\"{pause(30)}\" pause(5)", "[10 1e 10 05]",
         "std.ccs:92"},
        {"SetFlagExpression", "\"{set(flag 532)}\"", "[04 14 02]",
         "std.ccs:84, ast.cpp FlagExpr takes two bytes"},
        {"FlagAsCondition", "if flag 5 \"a\"", "[07 05 00 1b 02 0f 00 f0 00]a[0a 0f 00 f0 00]",
         "ast.cpp: FlagExpr writes 07 when read as a condition"},
        {"DefineConstant", "define k = 12\n\"{pause(k)}\"", "[10 0c]",
         "ast.cpp: ConstDef evaluated where used"},
        {"ConstantStringValue", "define greet = \"Hi\"\ngreet \" \" greet", "Hi Hi",
         "ast.cpp: ConstDef"},
        {"IfElse", "\"a\" if flag 5 { \"b\" } else { \"c\" }", "a[07 05 00 1b 02 10 00 f0 00]b[0a 11 00 f0 00]c",
         "ast.cpp: IfExpr lowers to 1B 02 and 0A"},
        {"IfWithoutElse", "if isset(3) \"yes\"", "[07 03 00 1b 02 11 00 f0 00]yes[0a 11 00 f0 00]",
         "ast.cpp: IfExpr keeps the goto end"},
        {"AndOr", "if flag 1 and flag 2 \"x\"\nif flag 3 or flag 4 \"y\"", "[07 01 00 1b 02 0c 00 f0 00 07 02 00 1b 02 18 00 f0 00]x[0a 18 00 f0 00 07 03 00 1b 03 24 00 f0 00 07 04 00 1b 02 30 00 f0 00]y[0a 30 00 f0 00]",
         "ast.cpp: AndExpr 1B 02, OrExpr 1B 03"},
        {"Not", "if not flag 6 \"z\"", "[07 06 00 0b 00 1b 02 11 00 f0 00]z[0a 11 00 f0 00]",
         "ast.cpp: NotExpr writes 0B 00"},
        {"MenuOfTwo", "menu { \"Yes\": \"a\" \"No\": \"b\" }", "[19 02]Yes[02 19 02]No[02 1c 07 02 11 12 09 02 1f 00 f0 00 25 00 f0 00 0a 2b 00 f0 00]a[0a 2b 00 f0 00]b[0a 2b 00 f0 00]",
         "ast.cpp: MenuExpr, 1C 07 for two options"},
        {"MenuOfThree", "menu { \"A\": \"1\" \"B\": \"2\" \"C\": \"3\" }", "[19 02]A[02 19 02]B[02 19 02]C[02 1c 0c 03 11 12 09 03 24 00 f0 00 2a 00 f0 00 30 00 f0 00 0a 36 00 f0 00]1[0a 36 00 f0 00]2[0a 36 00 f0 00]3[0a 36 00 f0 00]",
         "ast.cpp: MenuExpr, 1C 0C otherwise"},
        {"MenuWithColumnsAndDefault", "menu 1 { \"A\": \"1\" default \"B\": \"2\" }", "[19 02]A[02 19 02]B[02 1c 0c 01 11 12 09 02 1c 00 f0 00 22 00 f0 00 0a 22 00 f0 00]1[0a 28 00 f0 00]2[0a 28 00 f0 00]",
         "ast.cpp: MenuExpr columns and default"},
        {"ByteShortLong", "\"{byte 0x123456}{short 0x123456}{long 0x123456}\"", "[56 56 34 56 34 12 00]",
         "ast.cpp: BoundedExpr"},
        {"ByteIndexed", "\"{byte[1] 0x123456}{short[1] 0x11223344}{byte[5] 7}\"", "[34 22 11 00]",
         "ast.cpp: BoundedExpr index, zero past the end"},
        {"BoostExp", "boost_exp(1, 0x012345)", "[1e 09 01 45 23 01]",
         "std.ccs:267"},
        {"ArgZero", "arg_zero", "[1d 14 ff ff ff ff 0b 00 1b 04]",
         "std.ccs:136; hasmoney is not [1D 14 ...]"},
        {"CounterZero", "counter_zero", "[1d 14 ff ff ff ff 0b 00 1b 04 0e 00]",
         "std.ccs:141"},
        {"Toggle", "toggle(10)", "[07 0a 00 1b 02 11 00 f0 00 05 0a 00 0a 14 00 f0 00 04 0a 00]",
         "std.ccs:90"},
        {"Longpause", "longpause(2)", "[10 02 10 02 10 02 10 02 10 02]",
         "std.ccs:94"},
        {"Battle", "battle(3)", "[18 04 1f 23 03 00 1b 02 12 00 f0 00 02 0a 12 00 f0 00]",
         "std.ccs:306"},
        {"Healall", "healall", "[1e 00 ff 64 1e 04 ff 64]",
         "std.ccs:245"},
        {"Smash", "\"{smash}x\"", "[1c 08 01]  x",
         "std.ccs:190, two blanks after the code"},
        {"LabelAndGoto", "start: \"x\" goto(start)", "x[0a 00 00 f0 00]",
         "ast.cpp: IdentExpr of a label writes its address"},
        {"LabelAddressParts", "l: \"{short[1] l}{byte l}\"", "[f0 00 00]",
         "ast.cpp: BoundedExpr on a label's address"},
        {"CallAndHotspot", "a: call(a) hotspot_on(1, 2, a)", "[08 00 00 f0 00 1f 66 01 02 00 00 f0 00]",
         "std.ccs:86, std.ccs:330"},
        {"CommandWithArguments", "command twice(x) \"{x}{x}\"\ntwice(\"ab\") twice(5)", "abab[05 00 00 00 05 00 00 00]",
         "ast.cpp: arguments are read where used"},
        {"CommandBlockBody", "command both(a, b) { a b }\nboth(\"x\", \"y\")", "xy",
         "parser.cpp: a command's block has no scope of its own"},
        {"NestedCommandArguments", "command p2(n) { pause(n) pause(n) }\np2(7)", "[10 07 10 07]",
         "ast.cpp: an argument is an expression of the caller"},
        {"BlockStatement", "{ \"a\" { \"b\" } }", "ab",
         "ast.cpp: Block::Do"},
        {"CountAndSetcount", "\"{count(\\\"c\\\")}{count(\\\"c\\\")}\" setcount(\"c\", 5) \"{count(\\\"c\\\", 1, 2)}\"", "<invalid type><invalid type><invalid type>",
         "ast.cpp: CountExpr"},
        {"RomWriteMakesNoBytesHere", "l: \"x\"\nROM[0xc50000] = goto(l)", "x",
         "ast.cpp: RomWrite is a delayed write"},
        {"RomTableWrite", "command _lasm(loc, t) { ROMTBL[loc, 1, 1] = short [0] t }\nl: \"x\" _lasm(0xC4F252, l)", "x",
         "std.ccs:14"},
        {"StandardConstants", "sound(SND_KACHING) \"{text_blips(2)}\"", "[1f 02 0c 1f 04 02]",
         "stdarg.ccs"},
        {"ExclamationString", "command s \"x\"\n!\"a\" ~\"b\"", "ab",
         "lexer.cpp: ! and ~ before a string"},
        {"HexNumberCases", "\"{0X1f}{0x}\"", "[1f 00 00 00 ff ff ff ff]",
         "lexer.cpp: LexNumber reads through a stream"},
        {"Comments", "\"a\" // c\n/* d\n */ \"b\"", "ab",
         "lexer.cpp: comments"},
    }),
    [](const testing::TestParamInfo<CompiledRow>& info) { return std::string(info.param.name); });

// One broken project, with the diagnostic the compiler gives for it. A row passes if any module
// reports a diagnostic that matches it.
struct BrokenRow {
    const char* name;
    std::vector<File> files;
    const char* file;       // where the compiler reports the fault ("": it names no file)
    int line;               // and on which line (0: it names none)
    bool warning;           // a warning, not an error
    std::string_view says;  // the compiler's own words
};

class CompilerFault : public testing::TestWithParam<BrokenRow> {};

// Every diagnostic of every module is checked in turn. The first one that matches ends the test as
// passed; the others are only collected so a failure can show them.
TEST_P(CompilerFault, IsReportedWhereTheCompilerReportsIt) {
    const BrokenRow& row = GetParam();
    const auto project = Compile(row.files);
    std::string found;
    for (ModuleId id = 0; id < project->ModuleCount(); ++id) {
        const Module& module = project->GetModule(id);
        for (const Diagnostic& diagnostic : module.diagnostics.All()) {
            const std::size_t line =
                1 + static_cast<std::size_t>(std::count(
                        module.text.begin(),
                        module.text.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(diagnostic.span.begin, module.text.size())),
                        '\n'));
            // The row's warning flag decides which severity counts, so a row that expects a
            // warning is not satisfied by an error with the same words.
            const Severity wanted = row.warning ? Severity::Warning : Severity::Error;
            // When row.line is 0, neither file nor line is checked, so a diagnostic from any
            // module can match. The words must contain the row's text right after an opening
            // typographic quote, so the row's text has to be where a quoted part of the message
            // begins.
            if ((row.line == 0 || (module.path == row.file && static_cast<int>(line) == row.line)) &&
                diagnostic.severity == wanted &&
                diagnostic.words.find("“" + std::string(row.says)) != std::string::npos) {
                return;
            }
            // Each diagnostic that does not match is kept with its path and line for the failure
            // message.
            found += module.path + ":" + std::to_string(line) + ": " + diagnostic.words + "\n";
        }
    }
    // This is reached only when no diagnostic in any module matched.
    ADD_FAILURE() << "wanted " << row.file << ":" << row.line << " " << row.says << "\nfound:\n"
                  << found;
}

// ModuleTooBig builds its size with commands: k is 64 letters, so 64 bytes, and m is 16 k, so 1024
// bytes. Sixty-five m make 66560 bytes, which is more than the 65536 of 64KB.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CompilerFault,
    testing::ValuesIn(std::vector<BrokenRow>{
        {"UnendedComment", {{"a.ccs", "\"a\"\n/* never\nclosed\n"}}, "a.ccs", 4, false, "unexpected end of file in comment"},
        {"UnendedStringAtEnd", {{"a.ccs", "\"a\"\n\"never"}}, "a.ccs", 2, false, "unexpected end of file in string literal"},
        {"NewlineInString", {{"a.ccs", "next\n\"broken\n\"ok\"\n"}}, "a.ccs", 2, false, "newline in string"},
        {"UnknownEscape", {{"a.ccs", "\n\"tab\\there\"\n"}}, "a.ccs", 2, true, "unrecognized escape character ignored"},
        {"NumberSuffix", {{"a.ccs", "\n\n\"{pause(12ab)}\"\n"}}, "a.ccs", 3, false, "number has invalid suffix"},
        {"NumberCapped", {{"a.ccs", "\"{long 99999999999}\"\n"}}, "a.ccs", 1, true, "integer constant capped at 0xffffffff"},
        {"StraySlash", {{"a.ccs", "\"a\"\n/ \"b\"\n"}}, "a.ccs", 2, false, "unexpected character '/'"},
        {"StringExpected", {{"a.ccs", "\"a\"\n! x\n"}}, "a.ccs", 2, false, "string expected"},
        {"UnexpectedCharacter", {{"a.ccs", "\"a\" @ \"b\"\n"}}, "a.ccs", 1, false, "unexpected character 0x40"},
        {"ExpectedToken", {{"a.ccs", "define k 12\n"}}, "a.ccs", 1, false, "expected '=', found 'int literal'"},
        {"UnexpectedSymbol", {{"a.ccs", "\"a\"\n)\n"}}, "a.ccs", 2, false, "symbol ')'"},
        {"TwoDefaults", {{"a.ccs", "menu {\n default \"a\": \"1\"\n default \"b\": \"2\"\n}\n"}}, "a.ccs", 1, true, "menu has more than one default option"},
        {"BadBracketBytes", {{"a.ccs", "\"ok\"\n\"[1D 0E FG]\"\n"}}, "a.ccs", 2, true, "invalid control code bytes ignored"},
        {"UnendedExpression", {{"a.ccs", "\"ab{pause(5)\"\n"}}, "a.ccs", 1, false, "unterminated expression block"},
        {"EmptyExpression", {{"a.ccs", "\"a{}b\"\n"}}, "a.ccs", 1, false, "symbol 'INVALID_TOKEN'"},
        {"CommentInExpression", {{"a.ccs", "\"{pause(5) /* } */}\"\n"}}, "a.ccs", 1, false, "unexpected end of file in comment"},
        {"ConstantNotGlobal", {{"a.ccs", "{\n define k = 1\n}\n"}}, "a.ccs", 2, false, "constants can only be defined at global scope"},
        {"CommandNotGlobal", {{"a.ccs", "{\n  \"x\"\n  command c \"y\"\n}\n"}}, "a.ccs", 3, false, "commands can only be defined at global scope"},
        {"RepeatDefinition", {{"a.ccs", "define k = 1\ncommand k \"x\"\n"}}, "a.ccs", 2, false, "repeat definition of identifier 'k'"},
        {"RepeatLabel", {{"a.ccs", "here: \"a\"\nhere: \"b\"\n"}}, "a.ccs", 2, false, "repeat definition of identifier 'here'"},
        {"RepeatParameter", {{"a.ccs", "command c(a, a) \"x\"\n"}}, "a.ccs", 1, false, "repeat definition of parameter 'a'"},
        {"CommandRecursion", {{"a.ccs", "command c \"{c}\"\n\"x\"\nc\n"}}, "a.ccs", 1, false, "recursion detected in evaluation of command 'c'"},
        {"ConstantRecursion", {{"a.ccs", "define k = k\n\"{k}\"\n"}}, "a.ccs", 1, false, "recursion detected in evaluation of constant 'k'"},
        {"NoSuchModule", {{"a.ccs", "\"a\"\ngoto(nowhere.label)\n"}}, "a.ccs", 2, false, "reference to nonexistent module 'nowhere'"},
        {"ConstantWithParentheses", {{"a.ccs", "define k = 5\n\"{k(1)}\"\n"}}, "a.ccs", 2, false, "'k' refers to a constant; cannot use parentheses"},
        {"WrongArgumentCount", {{"a.ccs", "command g(a, b) \"{a}{b}\"\n\"{g(1)}\"\n"}}, "a.ccs", 2, false, "incorrect number of parameters to command 'g'"},
        {"Ambiguous", {{"a.ccs", "import b\nimport c\n\"{k}\"\n"}, {"b.ccs", "define k = 1\n"}, {"c.ccs", "define k = 2\n"}}, "a.ccs", 3, false, "identifier 'k' is ambiguous; could be "},
        {"LabelWithParentheses", {{"a.ccs", "l: \"x\"\n\"{l()}\"\n"}}, "a.ccs", 2, false, "'l' refers to a label; cannot use parentheses"},
        {"Undefined", {{"a.ccs", "\"a\"\ngoto(nowhere)\n"}}, "a.ccs", 2, false, "use of undefined identifier 'nowhere'"},
        {"LabelInExpression", {{"a.ccs", "\"a\"\n\"{here: next}\"\n"}}, "a.ccs", 2, false, "label evaluation lookup failed for 'here' - probable internal compiler error!"},
        {"InsertBinMissing", {{"a.ccs", "\"a\"\ninsertbin \"missing.bin\"\n"}}, "a.ccs", 2, false, "Unable to open file 'missing.bin'."},
        {"InsertBinShort", {{"a.ccs", "insertbin [0, 8] \"four.bin\"\n"}, {"four.bin", "abcd"}}, "a.ccs", 1, false, "Unable to read 8 bytes from file at offset 0 , could only read 4 bytes."},
        {"FlagOfOneByte", {{"a.ccs", "\"a\"\nset(flag \"[05]\")\n"}}, "", 0, false, "substring range out of bounds"},
        {"BadModuleName", {{"my-file.ccs", "\"a\"\n"}}, "", 0, false, "module name 'my-file' invalid. Module names can only contain alphanumeric characters and underscores."},
        {"SameModuleName", {{"a.ccs", "\"a\"\n"}, {"sub/a.ccs", "\"b\"\n"}}, "", 0, false, "attempt to redefine module a; module names must be unique"},
        {"ImportMissing", {{"a.ccs", "import gone\n\"a\"\n"}}, "", 0, false, "Couldn't find module 'gone.ccs'"},
        {"ModuleTooBig", {{"a.ccs", "command k \"0123456789012345678901234567890123456789012345678901234567890123\"\ncommand m { k k k k k k k k k k k k k k k k }\nm m m m m m m m\nm m m m m m m m\nm m m m m m m m\nm m m m m m m m\nm m m m m m m m\nm m m m m m m m\nm m m m m m m m\nm m m m m m m m\nm\n"}}, "", 0, false, "module 'a' exceeds 64KB"},
        {"FlagArgumentInCalleeScope", {{"a.ccs", "define mine = 5\nset(flag mine)\n"}}, "a.ccs", 2, false, "use of undefined identifier 'mine'"},
        {"BadRomAddress", {{"a.ccs", "\"a\"\nROM[0x123456] = \"b\"\n"}}, "", 0, false, "error in ROM write statement: bad virtual address: 123456"},
    }),
    [](const testing::TestParamInfo<BrokenRow>& info) { return std::string(info.param.name); });

// StringParser::expression parses one expression up to the "}" and skips the
// rest without a word: the words a user lost are found where they begin.
TEST(SilentDrop, WordsAfterABracesFirstExpressionAreFound) {
    // The first brace holds pause(15) followed by " guts," and the closing brace, so everything
    // after the first expression is dropped. The other two braces each hold a single expression
    // and drop nothing.
    const std::string text = "\"@We won,{pause(15) guts,{pause(15)} and more.{pause(5)}\"\n";
    // The text is compiled as a project of this one file; every module is then searched for the
    // finding.
    const auto project = Compile({{"a.ccs", text}});
    std::vector<std::pair<std::size_t, Severity>> found;
    for (ModuleId id = 0; id < project->ModuleCount(); ++id) {
        for (const Diagnostic& diagnostic : project->GetModule(id).diagnostics.All()) {
            // Only findings whose words mention dropping the rest are kept, so other diagnostics
            // of the same text do not affect the count.
            if (diagnostic.words.find("drops the rest") != std::string::npos) {
                found.emplace_back(diagnostic.span.begin, diagnostic.severity);
            }
        }
    }
    // Exactly one warning is expected, beginning at the first dropped word and not at the brace.
    // The count, the offset and the severity must all match.
    const std::vector<std::pair<std::size_t, Severity>> wanted{
        {text.find("guts"), Severity::Warning}};
    // Comparing the vectors checks the number of findings as well as their places, so a second
    // finding for the same brace would fail.
    EXPECT_EQ(found, wanted);
}

}  // namespace
}  // namespace hexmonger::ccscript
