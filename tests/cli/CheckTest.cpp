// "hexmonger check" over files made by the test: what it prints, in both
// forms, and the exit status for each outcome.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "cli/Check.h"
#include "cli/Sources.h"
#include "tests/support/ModesHold.h"
#include "tests/support/TempFolder.h"

namespace hexmonger::cli {
namespace {

namespace fs = std::filesystem;

class CheckTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, std::string_view text) {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    int Run(std::vector<std::string> arguments, std::string_view input = {}) {
        std::vector<std::string_view> views(arguments.begin(), arguments.end());
        m_storage = std::move(arguments);
        std::istringstream in{std::string(input)};
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCheck(views, in, out, err);
        m_out = out.str();
        m_err = err.str();
        return status;
    }

    testkit::TempFolder m_temp{"check"};
    fs::path m_dir = m_temp.Path();
    std::vector<std::string> m_storage;
    std::string m_out;
    std::string m_err;
};

TEST_F(CheckTest, CleanFilesPassWithACount) {
    const std::string file =
        Write("clean.ccs", "l_1:\n  \"@Here, take this.[1D 0E FF 50]\" next\n  \"@Bye.\" end\n");
    EXPECT_EQ(Run({file}), kNoProblem);
    EXPECT_EQ(m_out, "0 problems in 1 file.\n");
    EXPECT_EQ(m_err, "");
}

TEST_F(CheckTest, ProblemsPrintAsCompilersDoWithLineAndColumnInCharacters) {
    const std::string file = Write("faults.ccs", "// fine\n\"é[1D 0G]\" next\n\"[18 0B]\" eob\n");
    EXPECT_EQ(Run({file}), kProblems);
    EXPECT_EQ(m_out, file + ":2:7: problem: “0G” in a bracket is no pair of hex digits; the "
                            "compiler leaves it out (the compiler warns: “invalid control code "
                            "bytes ignored inside string”).\n" +
                         file + ":3:3: problem: The game has no such code: it reads these two "
                                "bytes and does nothing.\n" +
                         "2 problems in 1 file.\n");
}

TEST_F(CheckTest, NotesOnlyWithTheirOption) {
    const std::string file = Write("notes.ccs", "goto(elsewhere) mylib.fanfare(2)\n");
    EXPECT_EQ(Run({file}), kNoProblem);
    EXPECT_EQ(m_out, "0 problems in 1 file.\n");
    EXPECT_EQ(Run({"--notes", file}), kNoProblem);
    EXPECT_EQ(m_out, file + ":1:6: note: “elsewhere” is defined elsewhere: its address is known "
                            "only when compiled.\n" +
                         file + ":1:17: note: “mylib.fanfare” is no command of this text or the "
                                "standard library: its bytes are known only with the file that "
                                "defines it.\n" +
                         "0 problems, 2 notes in 1 file.\n");
}

// The .ccs files of a folder, or several named, are compiled together as the
// compiler compiles a project: what one file defines is known in the others,
// and a name defined nowhere stops the compiler. One file named alone takes
// the names it lacks as defined in files not given.
TEST_F(CheckTest, CcsFilesTogetherAreOneProject) {
    const std::string greet = Write("ccscript/greet.ccs", "hello:\n  \"@Hi.\" end\n");
    const std::string town =
        Write("ccscript/town.ccs", "\"@Say \" goto(greet.hello)\n\"@Go.\" goto(nowhere)\n");
    const std::string undefined =
        town + ":2:13: problem: “nowhere” is not a label, command or constant of this project or "
               "the standard library; the compiler stops here (“use of undefined identifier "
               "'nowhere'”).\n";
    EXPECT_EQ(Run({(m_dir / "ccscript").string()}), kProblems);
    EXPECT_EQ(m_out, undefined + "1 problem in 2 files.\n");
    EXPECT_EQ(Run({greet, town}), kProblems);
    EXPECT_EQ(m_out, undefined + "1 problem in 2 files.\n");
    EXPECT_EQ(Run({"--notes", town}), kNoProblem);
    EXPECT_EQ(m_out, town + ":1:14: note: “greet.hello” is defined elsewhere: its address is "
                            "known only when compiled.\n" +
                         town + ":2:13: note: “nowhere” is defined elsewhere: its address is "
                                "known only when compiled.\n" +
                         "0 problems, 2 notes in 1 file.\n");
}

// --print-code lists what each file compiles to as the compiler's
// --printCode does; an address placed only in the ROM is ??.
TEST_F(CheckTest, PrintCodeListsEachFilesBytes) {
    const std::string file = Write("a.ccs", "\"@Hi[1C0201]\" end\nl: \"x\" goto(l)\n");
    EXPECT_EQ(Run({"--print-code", file}), kNoProblem);
    EXPECT_EQ(m_out, "Compiled code -- '" + file + "'\n" + std::string(45, '=') +
                         "\n@Hi[1c 02 01 13 02]x[0a ?? ?? ?? ??]\n");
    EXPECT_EQ(m_err, "");
    const std::string missing = (m_dir / "missing.ccs").string();
    EXPECT_EQ(Run({"--print-code", file, missing}), kCannotCheck);
    EXPECT_TRUE(m_out.starts_with("Compiled code -- '" + file + "'\n")) << m_out;
    EXPECT_EQ(m_err, missing + ": error: cannot open: No such file or directory\n");
}

TEST_F(CheckTest, AFolderMeansEveryCcsFileUnderIt) {
    Write("project/ccscript/a.ccs", "\"[18 0B]\" eob\n");
    Write("project/ccscript/deep/er/b.ccs", "\"[18 0B]\" eob\n");
    Write("project/ccscript/notes.txt", "[ never checked");
    Write("project/Fonts/0_widths.yml", "0: 5\n");
    EXPECT_EQ(Run({(m_dir / "project").string()}), kProblems);
    EXPECT_NE(m_out.find("ccscript/a.ccs:1:3: problem"), std::string::npos) << m_out;
    EXPECT_NE(m_out.find("ccscript/deep/er/b.ccs:1:3: problem"), std::string::npos) << m_out;
    EXPECT_EQ(m_out.find("notes.txt"), std::string::npos);
    EXPECT_TRUE(m_out.ends_with("2 problems in 2 files.\n")) << m_out;
}

// Files are checked side by side; what they find still prints in the
// files' order, each file's in its own order, and every one is counted.
TEST_F(CheckTest, ManyFilesPrintInTheirOrderWithEveryFindingCounted) {
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        // Module names must differ across the project's folders.
        const std::string name =
            "ccscript/part" + std::to_string(i / 10) + "/f" + std::to_string(i) + ".ccs";
        // File i holds i % 3 + 1 problems, one a line.
        std::string text;
        for (int line = 1; line <= i % 3 + 1; ++line) {
            text += "\"[18 0B]\"\n";
            expected += (m_dir / name).string() + ":" + std::to_string(line) + ":3: problem";
        }
        Write(name, text);
    }
    EXPECT_EQ(Run({(m_dir / "ccscript").string()}), kProblems);
    std::string found;
    std::istringstream lines(m_out);
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t cut = line.find(": problem"); cut != std::string::npos) {
            found += line.substr(0, cut + std::string_view(": problem").size());
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(m_out.ends_with("79 problems in 40 files.\n")) << m_out;
}

TEST_F(CheckTest, OtherFilesAreReadAsPastedTextAndStandardInputByItsGuess) {
    const std::string pasted = Write("block.txt", "@Hi \"friend\"[03][00]");
    EXPECT_EQ(Run({pasted}), kNoProblem) << m_out;
    EXPECT_EQ(Run({"-"}, "\"@Hi\" next\n"), kNoProblem) << m_out;
    EXPECT_EQ(Run({"-"}, "@Hi[1C 02"), kProblems);
    EXPECT_TRUE(m_out.starts_with("-:1:4: problem:")) << m_out;
}

TEST_F(CheckTest, FilesThatCannotBeReadEndWithStatusTwoAfterTheOthersAreChecked) {
    const std::string good = Write("good.ccs", "\"[18 0B]\" eob\n");
    const std::string binary = Write("image.ccs", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::string locked = Write("locked.ccs", "\"A\"");
    fs::permissions(locked, fs::perms::none);
    const bool canLock = !std::ifstream(locked).is_open();  // not when run with every right
    const std::string missing = (m_dir / "missing.ccs").string();
    EXPECT_EQ(Run({good, binary, locked, missing}), kCannotCheck);
    EXPECT_NE(m_err.find(binary + ": error: a binary file, not script text"), std::string::npos);
    EXPECT_NE(m_err.find(missing + ": error: cannot open"), std::string::npos);
    if (canLock) {
        EXPECT_NE(m_err.find(locked + ": error: cannot open"), std::string::npos);
    }
    // The readable file is still checked and counted.
    EXPECT_NE(m_out.find(good + ":1:3: problem"), std::string::npos);
}

// Nothing but regular files is read: the rest is named with what it is, and
// never opened for reading, so a named pipe without a writer cannot hang it.
TEST_F(CheckTest, SpecialFilesAreNamedNotRead) {
    Write("found/a.ccs", "\"[18 0B]\" eob\n");
    const std::string pipe = (m_dir / "pipe.ccs").string();
    const std::string foundPipe = (m_dir / "found/pipe.ccs").string();
    const std::string socketPath = (m_dir / "found/s.ccs").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(foundPipe.c_str(), 0644), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::alarm(30);  // a check that waited on a pipe would end the test program, not hang it
    EXPECT_EQ(Run({pipe, "/dev/zero", (m_dir / "found").string()}), kCannotCheck);
    ::alarm(0);
    ::close(socket);
    EXPECT_EQ(m_err, pipe + ": error: is a named pipe, not a file\n"
                     "/dev/zero: error: is a device, not a file\n" +
                         foundPipe + ": error: is a named pipe, not a file\n" + socketPath +
                         ": error: is a socket, not a file\n");
    EXPECT_EQ(m_out, (m_dir / "found/a.ccs").string() +
                         ":1:3: problem: The game has no such code: it reads these two bytes and "
                         "does nothing.\n1 problem in 1 file; 4 files could not be read.\n");
}

TEST_F(CheckTest, TextsOverTheSizeLimitAreNamedUnread) {
    const std::string big = Write("big.txt", "");
    fs::resize_file(big, kMaxTextBytes + 1);  // sparse: no room taken on the disk
    EXPECT_EQ(Run({big}), kCannotCheck);
    EXPECT_EQ(m_err, big + ": error: is larger than 256 MB, the most the check reads\n");
    // Standard input of zeros (a device, say) is found out at once.
    EXPECT_EQ(Run({"-"}, std::string(100000, '\0')), kCannotCheck);
    EXPECT_EQ(m_err, "-: error: a binary file, not script text\n");
}

// Named or met in the walk, a folder that cannot be listed is named with why,
// and the rest is still checked.
TEST_F(CheckTest, FoldersThatCannotBeListedEndWithStatusTwo) {
    const std::string first = Write("project/a.ccs", "\"[18 0B]\" eob\n");
    Write("project/locked/b.ccs", "\"[18 0B]\" eob\n");
    Write("project/z.ccs", "\"@Fine.\" end\n");
    const std::string locked = (m_dir / "project/locked").string();
    fs::permissions(locked, fs::perms::none);
    const hexmonger::testkit::ModesHold modes;
    if (!modes.Holds()) {
        GTEST_SKIP() << "cannot act as a user whom file modes bind";
    }
    EXPECT_EQ(Run({(m_dir / "project").string(), locked}), kCannotCheck);
    const std::string why = ": error: cannot read the folder: Permission denied\n";
    EXPECT_EQ(m_err, locked + why + locked + why);
    EXPECT_EQ(m_out, first + ":1:3: problem: The game has no such code: it reads these two bytes "
                             "and does nothing.\n1 problem in 2 files; 2 files could not be read.\n");
}

// A line break in a file's name, or a control character in the words, would
// split a finding's line or reach the terminal as it is.
TEST_F(CheckTest, NamesAndWordsWithControlCharactersStayOnOneLine) {
    const std::string file = Write("line\nbreak.ccs", "\"[18 0B]\" eob\n");
    const std::string words = Write("words.ccs", "\"[1D \x1B 00]\" eob\n");
    EXPECT_EQ(Run({file}), kProblems);
    // The name is no module name either, and the message says it, escaped.
    const std::string shown = (m_dir / "line\\x0Abreak.ccs").string();
    EXPECT_TRUE(m_out.starts_with(shown + ":1:1: problem: The file's name “line\\x0Abreak”"))
        << m_out;
    std::istringstream lines(m_out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.starts_with(shown + ":") || line.ends_with(" in 1 file.")) << line;
    }
    EXPECT_EQ(Run({words}), kProblems);
    EXPECT_EQ(m_out.find('\x1B'), std::string::npos);
    EXPECT_NE(m_out.find("“\\x1B” in a bracket"), std::string::npos) << m_out;
    // The JSON has the name as it is, and the Escape as JSON writes it.
    EXPECT_EQ(Run({"--format", "json", file, words}), kProblems);
    EXPECT_NE(m_out.find("{\"path\": \"" + (m_dir / "line\\nbreak.ccs").string() +
                         "\", \"line\": 1, \"column\": 1, "),
              std::string::npos)
        << m_out;
    EXPECT_NE(m_out.find("\\u001b"), std::string::npos) << m_out;
}

// Findings dense on one line, after a character of two bytes, each at its column.
TEST_F(CheckTest, FindingsDenseOnOneLineStandAtTheirColumns) {
    std::string line = "\xC3\xA9";
    for (int i = 0; i < 20000; ++i) {
        line += "[18 0B]";
    }
    const std::string file = Write("dense.txt", line + "\n[18 0B]");
    EXPECT_EQ(Run({file}), kProblems);
    std::istringstream lines(m_out);
    std::size_t column = 3;
    std::size_t count = 0;
    for (std::string printed; std::getline(lines, printed) && printed.starts_with(file);) {
        const std::string where = count < 20000 ? ":1:" + std::to_string(column) : ":2:2";
        ASSERT_TRUE(printed.starts_with(file + where + ": problem:")) << printed;
        column += 7;
        ++count;
    }
    EXPECT_EQ(count, 20001u);
    EXPECT_TRUE(m_out.ends_with("20001 problems in 1 file.\n"));
}

TEST_F(CheckTest, WrongCommandsEndWithStatusTwoAndTheUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--frobnicate", "x.ccs"}, {"--format", "xml", "x.ccs"},
          {"x.ccs", "--format"}}) {
        EXPECT_EQ(Run(arguments), kCannotCheck);
        EXPECT_NE(m_err.find("Usage: hexmonger check"), std::string::npos);
        EXPECT_EQ(m_out, "");
    }
    EXPECT_EQ(Run({"--help"}), kNoProblem);
    EXPECT_EQ(m_out, CheckUsage());
}

TEST_F(CheckTest, JsonGivesTheSameFindingsForTools) {
    // A file name with a quote, which is no module name either.
    const std::string file = Write("quote\"d.ccs", "\"[18 0B][1C 02 00]\" eob\n");
    EXPECT_EQ(Run({"--format=json", "--notes", file, (m_dir / "none.ccs").string()}), kCannotCheck);
    const std::string path = (m_dir / "quote\\\"d.ccs").string();
    EXPECT_EQ(m_out,
              "{\"findings\": [\n"
              "  {\"path\": \"" + path + "\", \"line\": 1, \"column\": 1, \"severity\": "
              "\"problem\", \"message\": \"The file's name “quote\\\"d” is no module name: use "
              "only letters, digits and “_”, not starting with a digit; the compiler stops here "
              "(“module name 'quote\\\"d' invalid. Module names can only contain alphanumeric "
              "characters and underscores.”).\"},\n"
              "  {\"path\": \"" + path + "\", \"line\": 1, \"column\": 3, \"severity\": "
              "\"problem\", \"message\": \"The game has no such code: it reads these two bytes "
              "and does nothing.\"},\n"
              "  {\"path\": \"" + path + "\", \"line\": 1, \"column\": 16, \"severity\": "
              "\"note\", \"message\": \"00 here means: take the number from the argument "
              "memory.\"}\n"
              "], \"errors\": [\n"
              "  {\"path\": \"" + (m_dir / "none.ccs").string() +
                  "\", \"message\": \"cannot open: No such file or directory\"}\n"
              "], \"files\": 1, \"problems\": 2, \"notes\": 1}\n");
    EXPECT_EQ(m_err, "");  // errors are in the JSON
}

// A project of the test's own: every glyph 5 pixels wide (6 with the
// padding), and window 01 of 19 x 8 tiles, a line of 136 pixels.
class ProjectCheckTest : public CheckTest {
protected:
    std::string WriteProject() {
        std::string widths;
        for (int glyph = 0; glyph < 128; ++glyph) {
            widths += std::to_string(glyph) + ": 5\n";
        }
        Write("project/Fonts/0_widths.yml", widths);
        Write("project/Fonts/1_widths.yml", widths);
        Write("project/window_configuration_table.yml", "1:\n  Width: 19\n  Height: 8\n");
        // The sheets' headers (an indexed PNG of 256 x 128) and the name tables.
        const std::string sheet = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                                  std::string("\0\0\x01\0\0\0\0\x80\x02\x03\0\0\0", 13);
        Write("project/Fonts/0.png", sheet);
        Write("project/Fonts/1.png", sheet);
        for (const char* table : {"item_configuration_table.yml", "psi_teleport_dest_table.yml",
                                  "enemy_configuration_table.yml"}) {
            Write(std::string("project/") + table, "0:\n  Name: ''\n");
        }
        return (m_dir / "project").string();
    }

    // A word of 24 letters (144 pixels) on line 3 at column 10; on line 6 a
    // number printed at 120 pixels, 12345, runs past the edge from its 3 on;
    // the text after the last end, with no label before it, on line 7.
    std::string WriteScript() {
        return Write("story.ccs",
                     "hello:\n"
                     "  \"@Short words here.\" next\n"
                     "  \"@Then " + std::string(24, 'X') + " is wide.\" end\n"
                     "\n"
                     "farewell:\n"
                     "  \"@" + std::string(19, 'b') + "[1C 0A 39 30 00 00] waves.\" end\n"
                     "  \"@Never seen.\"\n");
    }
};

TEST_F(ProjectCheckTest, LayoutFindingsPrintWhereTheyStandInTheFile) {
    const std::string project = WriteProject();
    const std::string file = WriteScript();
    EXPECT_EQ(Run({file}), kNoProblem);  // without a project, only the codes are checked
    EXPECT_EQ(Run({"--project", project, file}), kProblems);
    EXPECT_EQ(m_out, file + ":3:10: problem: A word is 8 pixels wider than the line.\n" +
                         file + ":6:24: problem: The line runs 14 pixels past the window's edge; "
                                "the game goes on with it on the next row.\n" +
                         file + ":7:4: problem: Text after the end code is never shown.\n"
                                "3 problems in 1 file.\n");
    EXPECT_EQ(m_err, "");
}

TEST_F(ProjectCheckTest, JsonGivesTheLayoutFindingsToo) {
    const std::string project = WriteProject();
    const std::string file = Write("block.txt", "@[1D 0G] " + std::string(24, 'X'));
    EXPECT_EQ(Run({"--format", "json", "--project=" + project, file}), kProblems);
    EXPECT_EQ(m_out,
              "{\"findings\": [\n"
              "  {\"path\": \"" + file + "\", \"line\": 1, \"column\": 6, \"severity\": "
              "\"problem\", \"message\": \"\\\"0G\\\" is not a byte: a byte is two hex digits, 00 "
              "to FF.\"},\n"
              "  {\"path\": \"" + file + "\", \"line\": 1, \"column\": 10, \"severity\": "
              "\"problem\", \"message\": \"A word is 8 pixels wider than the line.\"}\n"
              "], \"errors\": [], \"files\": 1, \"problems\": 2}\n");
}

TEST_F(ProjectCheckTest, ABrokenProjectNamesItsFileAndEndsWithStatusTwo) {
    const std::string project = WriteProject();
    const std::string file = WriteScript();
    // A file the layout can do without: named, and the layout goes on.
    Write("project/Fonts/1_widths.yml", "0: [5\n");
    fs::remove(m_dir / "project/window_configuration_table.yml");
    EXPECT_EQ(Run({"--project", project, file}), kCannotCheck);
    EXPECT_NE(m_out.find(":3:10: problem: A word is 8 pixels wider"), std::string::npos) << m_out;
    EXPECT_NE(m_err.find(project + "/Fonts/1_widths.yml: error: is not YAML: "), std::string::npos)
        << m_err;
    EXPECT_NE(m_err.find(project + "/window_configuration_table.yml: error: is missing\n"),
              std::string::npos)
        << m_err;
    // Without the main font's widths there is no layout; the codes are still checked.
    fs::remove(m_dir / "project/Fonts/0_widths.yml");
    EXPECT_EQ(Run({"--project", project, file}), kCannotCheck);
    EXPECT_EQ(m_out, "0 problems in 1 file; 3 files could not be read.\n");
    EXPECT_NE(m_err.find(project + "/Fonts/0_widths.yml: error: is missing\n"), std::string::npos)
        << m_err;
    const std::string nowhere = (m_dir / "nowhere").string();
    EXPECT_EQ(Run({"--project", nowhere, file}), kCannotCheck);
    EXPECT_EQ(m_err, nowhere + ": error: is missing\n");
    EXPECT_EQ(Run({file, "--project"}), kCannotCheck);
    EXPECT_EQ(m_err.substr(0, m_err.find('\n')), "hexmonger check: --project needs a project folder");
}

TEST_F(CheckTest, ALargeFileIsCheckedWhole) {
    std::string big;
    for (int i = 0; i < 200000; ++i) {
        big += "l_" + std::to_string(i) + ":\n  \"@Line " + std::to_string(i) +
               " of the story.[1C 02 01]\" next\n";
    }
    big += "\"[1D 0G]\" eob\n";
    const std::string file = Write("large.ccs", big);
    ASSERT_GT(big.size(), 10u << 20);
    // More than a bank holds, as the compiler says, and the fault at its very end is found.
    EXPECT_EQ(Run({file}), kProblems);
    EXPECT_TRUE(m_out.starts_with(file + ":1:1: problem: The module makes 6088892 bytes, more "
                                         "than one bank of 64 KB holds"))
        << m_out.substr(0, 300);
    EXPECT_NE(m_out.find(file + ":400001:6: problem: “0G” in a bracket"), std::string::npos);
    EXPECT_TRUE(m_out.ends_with("3 problems in 1 file.\n"));
}

}  // namespace
}  // namespace hexmonger::cli
