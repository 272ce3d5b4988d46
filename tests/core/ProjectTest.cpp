/*
 * Checks how a project folder is read into font widths, font sheets, window sizes, name tables and
 * battle texts. Before each test the fixture writes a complete folder of small valid files into a
 * temporary folder. ReadsWhole reads that folder as it is. Each Breakage row then removes or
 * replaces one file and expects exactly one problem naming that file, while the other parts are
 * still read. Further tests cover an unreadable file, a folder path that does not exist, and the
 * teleport place list, which reads two more tables the test writes itself.
 */
#include "core/textwindow/Project.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace hexmonger::textwindow {
namespace {

namespace fs = std::filesystem;

// A project folder the test writes: widths where glyph i is i % 10 + 1
// pixels wide (Mr. Saturn's all 4), a window table of two rows, font sheets
// of which only the header is read here, and three name tables.
std::string WidthsYaml(int (*width)(int)) {
    // One line per glyph from 0 to 127; with the main rule, glyph 17 gives "17: 8".
    std::string yaml;
    for (int i = 0; i < 128; ++i) {
        yaml += std::to_string(i) + ": " + std::to_string(width(i)) + "\n";
    }
    return yaml;
}

// The start of a PNG: its signature and the IHDR chunk (width, height, bit
// depth 2, colour type 3: a palette), as CoilSnake writes font sheets.
std::string PngHeader(std::uint32_t width, std::uint32_t height, char colourType = 3) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is passed because the chunk's length field, 13 in big-endian order, begins with
    // NUL bytes, where a plain literal constructor would stop and give an empty string.
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t value : {width, height}) {
        // Most significant byte first, as PNG stores numbers: 256 becomes 00 00 01 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    // Bit depth, colour type, then compression, filter and interlace as 0. Together with the two
    // four-byte sizes these make the 13 data bytes the length field announces, and the braced list
    // keeps its NUL characters.
    png += std::string{'\x02', colourType, '\0', '\0', '\0'};
    png += std::string(4, '\0');  // the chunk's CRC, which the header check does not read
    return png;
}

// Glyph 0 is 1 pixel wide and glyph 127 is 127 % 10 + 1 = 8.
const std::string kMainWidths = WidthsYaml([](int i) { return i % 10 + 1; });
const std::string kSaturnWidths = WidthsYaml([](int) { return 4; });
const std::string kWindowTable =
    "0:\n  X Offset: 1\n  Y Offset: 1\n  Width: 13\n  Height: 8\n"
    "1:\n  X Offset: 12\n  Y Offset: 1\n  Width: 0x15\n  Height: 10\n";
const std::string kItems = "0:\n  Name: 'Null'\n  Type: 255\n1:\n  Name: Teddyb[c0]r\n";
const std::string kTeleports = "0:\n  Name: ''\n1:\n  Name: Onett\n";
// Only rows 0 and 2 are given; row 2 lists its encounter text before its death text.
const std::string kEnemies =
    "0:\n  Name: 'null'\n2:\n  Name: Spook\n  Encounter Text Pointer: data_58.l_0xef7858\n"
    "  Death Text Pointer: data_57.l_0xef6e19\n";

// SetUp writes a valid copy of every file ReadProject reads, so a test that breaks one file sees
// only that file's problem.
class FixtureProject : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_folder / "Fonts");
        Write(kMainWidthsFile, kMainWidths);
        Write(kMrSaturnWidthsFile, kSaturnWidths);
        Write(kMainFontFile, PngHeader(256, 128));
        Write(kMrSaturnFontFile, PngHeader(256, 96));
        Write(kWindowTableFile, kWindowTable);
        Write(kItemTableFile, kItems);
        Write(kTeleportNameFile, kTeleports);
        Write(kEnemyTableFile, kEnemies);
    }

    void Write(std::string_view file, std::string_view text) {
        // The temporary stream is flushed and closed at the end of the statement, before anything
        // reads the file; binary mode keeps the text byte for byte.
        std::ofstream(m_folder / std::string(file), std::ios::binary) << text;
    }

    // m_temp is declared before m_folder, so it is built first, as m_folder's initialiser needs
    // its Path().
    testkit::TempFolder m_temp{"project"};
    fs::path m_folder = m_temp.Path();
};

TEST_F(FixtureProject, ReadsWhole) {
    const Project project = ReadProject(m_folder);
    EXPECT_TRUE(project.problems.empty());
    ASSERT_TRUE(project.main && project.mrSaturn);
    EXPECT_EQ(project.main->widths[0], 1);
    EXPECT_EQ(project.main->widths[127], 8);
    EXPECT_EQ(project.mrSaturn->widths[50], 4);
    ASSERT_TRUE(project.mainSheet && project.mrSaturnSheet);
    // At 16 pixels per glyph row, sheets 128 and 96 pixels tall give 8 and 6 rows.
    EXPECT_EQ(project.mainSheet->rows, 8u);
    EXPECT_EQ(project.mrSaturnSheet->rows, 6u);  // an older CoilSnake's 96 glyphs
    ASSERT_EQ(project.windows.size(), 2u);
    EXPECT_EQ(project.windows[1], (WindowSize{21, 10}));  // hexadecimal as typed by hand
    // Names in the game's bytes: letters + 0x30, bracketed bytes as they stand.
    ASSERT_EQ(project.names.items.size(), 2u);
    EXPECT_EQ(project.names.items[1], "\x84\x95\x94\x94\xA9\x92\xC0\xA2");
    EXPECT_EQ(project.names.teleports[1], "\x7F\x9E\x95\xA4\xA4");
    EXPECT_EQ(project.names.enemies.size(), 3u);  // row 1 is not in the table
    EXPECT_TRUE(project.names.enemies[1].empty());

    const TextSetup setup = SetupFor(project, DefaultTextSetup());
    EXPECT_EQ(setup.main.widths[127], 8);
    // From a window 21 tiles wide and 10 high, the test expects text 19 tiles of 8 pixels wide and
    // 4 lines.
    EXPECT_EQ(setup.windows[1].TextWidth(), 19 * 8);
    EXPECT_EQ(setup.windows[1].Lines(), 4);
    EXPECT_FALSE(setup.builtInWindows);
    EXPECT_EQ(setup.tables.items, project.names.items);
    // The battle's texts: its actions' when the table is there, and the enemies'.
    EXPECT_EQ(setup.battleTexts,
              (std::vector<std::string>{"data_57.l_0xef6e19", "data_58.l_0xef7858"}));
    // Written after the first read, so only the fresh ReadProject below sees it; row 1 repeats the
    // enemy's death text and row 2 holds "$0".
    Write(kBattleActionFile,
          "0:\n  Text Address: data_30.l_0xc77eff\n1:\n  Text Address: data_57.l_0xef6e19\n"
          "2:\n  Text Address: $0\n");
    // The repeated data_57 text appears once, "$0" not at all, and the action's data_30 text sorts
    // first.
    EXPECT_EQ(ReadProject(m_folder).battleTexts,
              (std::vector<std::string>{"data_30.l_0xc77eff", "data_57.l_0xef6e19",
                                        "data_58.l_0xef7858"}));
}

struct Breakage {
    const char* label;
    std::string_view file;
    // "<pipe>" makes a named pipe instead, and "<1 GB>" makes a sparse file of 2^30 bytes.
    std::string text;  // "<none>": the file is removed; "<folder>": a folder stands there
    std::string problem;
    // Rows that break the main widths set mainWidthsKept to false; rows that break the window
    // table set windowsKept to false.
    bool mainWidthsKept = true;
    bool windowsKept = true;
};

// Lets googletest print a row by its label alone, which matters because a row's text can run to
// millions of bytes.
void PrintTo(const Breakage& row, std::ostream* out) {
    *out << row.label;
}

class BrokenProject : public FixtureProject, public testing::WithParamInterface<Breakage> {};

TEST_P(BrokenProject, NamesTheFileAndKeepsTheRest) {
    const Breakage& row = GetParam();
    const fs::path path = m_folder / std::string(row.file);
    fs::remove(path);
    if (row.text == "<folder>") {
        fs::create_directory(path);
    } else if (row.text == "<pipe>") {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (row.text == "<1 GB>") {
        // The temporary stream creates the empty file that resize_file then grows.
        std::ofstream{path};
        fs::resize_file(path, std::uintmax_t{1} << 30);  // sparse: nothing is written
    } else if (row.text != "<none>") {
        Write(row.file, row.text);
    }
    const Project project = ReadProject(m_folder);
    // On failure, the last problem's text is printed to show what else was reported.
    ASSERT_EQ(project.problems.size(), 1u) << ProblemText(project.problems.back());
    // A problem reads as the file's name, a space, the row's problem and a full stop, as in the
    // widths file name followed by " is missing.".
    EXPECT_EQ(ProblemText(project.problems[0]), std::string(row.file) + " " + row.problem + ".");
    EXPECT_EQ(project.main.has_value(), row.mainWidthsKept);
    // No row touches the second font's widths, so they are read in every case.
    EXPECT_TRUE(project.mrSaturn.has_value());
    EXPECT_EQ(!project.windows.empty(), row.windowsKept);
}

// The text is 9,888,890 bytes: the keys' digits add up to 5,888,890, and each of the million lines
// adds 4 for ": 5" and its newline. Divided by 1,048,576, that gives the 9.4 MB the row expects.
std::string MillionKeys() {
    std::string yaml;
    for (int i = 0; i < 1'000'000; ++i) {
        yaml += std::to_string(i) + ": 5\n";
    }
    return yaml;
}

// In WidthOutOfRange, find reaches glyph 7's "7: 5" before "17: 5" or any later match, so only
// glyph 7 becomes 300.
const Breakage kBreakages[] = {
    // Missing only when missing; a folder, a pipe, a huge file each say what they are.
    {"MissingWidths", kMainWidthsFile, "<none>", "is missing", false},
    {"WidthsAFolder", kMainWidthsFile, "<folder>", "is a folder", false},
    {"WidthsAPipe", kMainWidthsFile, "<pipe>", "is not a file", false},
    {"WidthsOfAGigabyte", kMainWidthsFile, "<1 GB>",
     "is 1 GB, larger than the 64 kB a widths file may be", false},
    {"WidthsWithAMillionKeys", kMainWidthsFile, MillionKeys(),
     "is 9.4 MB, larger than the 64 kB a widths file may be", false},
    {"WidthsNotYaml", kMainWidthsFile, "0: [1, 2",
     "is not YAML: end of sequence flow not found (line 1)", false},
    {"WidthsNotAMap", kMainWidthsFile, "- 1\n- 2\n", "is not a map of glyph numbers to widths",
     false},
    {"WidthsShort", kMainWidthsFile, "0: 3\n1: 4\n",
     "has no widths for glyphs 2 to 127 (126 in all)"},
    {"WidthOutOfRange", kMainWidthsFile,
     WidthsYaml([](int) { return 5; }).replace(WidthsYaml([](int) { return 5; }).find("7: 5"), 4,
                                               "7: 300"),
     "gives glyph 7 a width that is not 0 to 255"},
    // Nested a million deep: refused before yaml-cpp spends a quarter of a gigabyte on it.
    {"ItemsNestedAMillionDeep", kItemTableFile, "0: " + std::string(1'000'000, '['),
     "is nested deeper than 64 levels, which no project file is"},
    {"ItemsWithoutNames", kItemTableFile, "0:\n  Type: 4\n1:\n  Name: Cup\n",
     "has 1 row without a number and a Name"},
    {"SheetNotAPng", kMainFontFile, "GIF89a and the rest", "is not a PNG picture"},
    {"SheetNotIndexed", kMainFontFile, PngHeader(256, 128, 2),
     "is not an indexed picture: CoilSnake reads a font sheet by its palette, the glyphs in "
     "colour 0 (white) on colour 1 (black)"},
    {"SheetOfAnotherSize", kMainFontFile, PngHeader(300, 128),
     "is 300 x 128 pixels; a font sheet is 256 x 128 (16 glyphs of 16 x 16 a row)"},
    {"SheetTooLargeToRead", kMainFontFile, PngHeader(100000, 100000),
     "is 100000 x 100000 pixels, too large to read as a font sheet (256 x 128)"},
    {"MissingWindowTable", kWindowTableFile, "<none>", "is missing", true, false},
    {"WindowTableNotAMap", kWindowTableFile, "just words",
     "is not a map of window numbers to rows", true, false},
    {"WindowRowWithoutHeight", kWindowTableFile, "1:\n  Width: 19\n",
     "has no Width and Height of 0 to 64 tiles in row 1", true, false},
    {"WindowOfNoTiles", kWindowTableFile, "1:\n  Width: 0\n  Height: 8\n",
     "has a window of 0 x 8 tiles in row 1, too small for a line of text inside its border",
     true, false},
};

// Each label becomes its instance's name suffix, so labels must stay unique and made only of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(EachFile, BrokenProject, testing::ValuesIn(kBreakages),
                         [](const testing::TestParamInfo<Breakage>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(FixtureProject, FileThatCannotBeReadSaysWhy) {
    // Root passes permission checks, so the expected "Permission denied" cannot happen there.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    // With every permission bit cleared, the file is still there and still a regular file, but
    // opening it fails, so the problem carries the system's reason.
    fs::permissions(m_folder / std::string(kWindowTableFile), fs::perms::none);
    const Project project = ReadProject(m_folder);
    ASSERT_EQ(project.problems.size(), 1u);
    EXPECT_EQ(ProblemText(project.problems[0]),
              std::string(kWindowTableFile) + " cannot be read: Permission denied.");
}

TEST(Project, FolderThatIsNotThereIsOneProblemPrintedOnOneLine) {
    // The path holds a newline and a 0x01 byte; the expected text shows each as \x with two hex
    // digits, which keeps the problem on one line.
    const Project project = ReadProject("/nonexistent/hexmonger\nproject\x01");
    ASSERT_EQ(project.problems.size(), 1u);
    EXPECT_EQ(project.problems[0].what, "is missing");
    EXPECT_FALSE(project.main.has_value());
    EXPECT_EQ(ProblemText(project.problems[0]),
              "/nonexistent/hexmonger\\x0Aproject\\x01 is missing.");
}

TEST_F(FixtureProject, TeleportPlacesTellTheirTownAndWhetherIndoors) {
    // Place 1 stands in sector 0 (Onett's map, indoors), place 2 in sector
    // 33 (x 40 / 32 = 1, y 20 / 16 = 1), which has no town map.
    Write(kTeleportTableFile,
          "0:\n  X: 0\n  Y: 0\n1:\n  X: 3\n  Y: 4\n2:\n  X: 40\n  Y: 20\n");
    Write(kMapSectorFile,
          "0:\n  Setting: indoors\n  Town Map: onett\n33:\n  Setting: none\n  Town Map: none\n");
    std::vector<ProjectProblem> problems;
    // Problems go into the vector passed in, since there is no Project to hold them.
    const std::vector<std::string> places = ReadTeleportPlaces(m_folder, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(places.size(), 0xE8u);
    // Places are numbered from 01 in hexadecimal, starting at table row 1, so places[0] is the row
    // at 3, 4; rows beyond the table say they are not in it.
    EXPECT_EQ(places[0], "01: Onett, indoors, at 3, 4");
    EXPECT_EQ(places[1], "02: at 40, 20");
    EXPECT_EQ(places[0xE7], "E8: not in the table");
}

}  // namespace
}  // namespace hexmonger::textwindow
