#include "core/textwindow/Project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace hexmonger::textwindow {
namespace {

namespace fs = std::filesystem;

// A project folder the test writes: widths where glyph i is i % 10 + 1
// pixels wide (Mr. Saturn's all 4), and a window table of two rows.
std::string WidthsYaml(int (*width)(int)) {
    std::string yaml;
    for (int i = 0; i < 128; ++i) {
        yaml += std::to_string(i) + ": " + std::to_string(width(i)) + "\n";
    }
    return yaml;
}

const std::string kMainWidths = WidthsYaml([](int i) { return i % 10 + 1; });
const std::string kSaturnWidths = WidthsYaml([](int) { return 4; });
const std::string kWindowTable =
    "0:\n  X Offset: 1\n  Y Offset: 1\n  Width: 13\n  Height: 8\n"
    "1:\n  X Offset: 12\n  Y Offset: 1\n  Width: 0x15\n  Height: 10\n";

class FixtureProject : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("hexmonger-project-" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Fonts");
        Write(kMainWidthsFile, kMainWidths);
        Write(kMrSaturnWidthsFile, kSaturnWidths);
        Write(kWindowTableFile, kWindowTable);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void Write(std::string_view file, std::string_view text) {
        std::ofstream(m_folder / std::string(file), std::ios::binary) << text;
    }

    fs::path m_folder;
};

TEST_F(FixtureProject, ReadsWhole) {
    const ProjectWidths project = ReadProjectWidths(m_folder);
    EXPECT_TRUE(project.problems.empty());
    ASSERT_TRUE(project.main && project.mrSaturn);
    EXPECT_EQ(project.main->widths[0], 1);
    EXPECT_EQ(project.main->widths[127], 8);
    EXPECT_EQ(project.mrSaturn->widths[50], 4);
    ASSERT_EQ(project.windows.size(), 2u);
    EXPECT_EQ(project.windows[1], (WindowSize{21, 10}));  // hexadecimal as typed by hand

    const TextSetup setup = SetupFor(project, DefaultTextSetup());
    EXPECT_EQ(setup.main.widths[127], 8);
    EXPECT_EQ(setup.windows[1].TextWidth(), 19 * 8);
    EXPECT_EQ(setup.windows[1].Lines(), 4);
}

struct Breakage {
    const char* label;
    std::string_view file;
    const char* text;  // null: the file is removed
    std::string problem;
    bool mainWidthsKept;
    bool windowsKept;
};

void PrintTo(const Breakage& row, std::ostream* out) {
    *out << row.label;
}

class BrokenProject : public FixtureProject, public testing::WithParamInterface<Breakage> {};

TEST_P(BrokenProject, NamesTheFileAndKeepsTheRest) {
    const Breakage& row = GetParam();
    if (row.text == nullptr) {
        fs::remove(m_folder / std::string(row.file));
    } else {
        Write(row.file, row.text);
    }
    const ProjectWidths project = ReadProjectWidths(m_folder);
    ASSERT_EQ(project.problems.size(), 1u);
    EXPECT_EQ(ProblemText(project.problems[0]), std::string(row.file) + " " + row.problem + ".");
    EXPECT_EQ(project.main.has_value(), row.mainWidthsKept);
    EXPECT_TRUE(project.mrSaturn.has_value());
    EXPECT_EQ(!project.windows.empty(), row.windowsKept);
}

const Breakage kBreakages[] = {
    {"MissingWidths", kMainWidthsFile, nullptr, "is missing", false, true},
    {"WidthsNotYaml", kMainWidthsFile, "0: [1, 2",
     "is not YAML: end of sequence flow not found (line 1)", false, true},
    {"WidthsNotAMap", kMainWidthsFile, "- 1\n- 2\n", "is not a map of glyph numbers to widths",
     false, true},
    {"WidthsShort", kMainWidthsFile, "0: 3\n1: 4\n",
     "has no widths for glyphs 2 to 127 (126 in all)", true, true},
    {"WidthOutOfRange", kMainWidthsFile, nullptr, "", true, true},  // filled in below
    {"MissingWindowTable", kWindowTableFile, nullptr, "is missing", true, false},
    {"WindowTableNotAMap", kWindowTableFile, "just words", "is not a map of window numbers to rows",
     true, false},
    {"WindowRowWithoutHeight", kWindowTableFile, "1:\n  Width: 19\n",
     "has no Width and Height of 0 to 64 tiles in row 1", true, false},
};

std::vector<Breakage> Breakages() {
    std::vector<Breakage> rows(std::begin(kBreakages), std::end(kBreakages));
    static const std::string wide = [] {
        std::string yaml = WidthsYaml([](int) { return 5; });
        return yaml.replace(yaml.find("7: 5"), 4, "7: 300");
    }();
    rows[4].text = wide.c_str();
    rows[4].problem = "gives glyph 7 a width that is not 0 to 255";
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EachFile, BrokenProject, testing::ValuesIn(Breakages()),
                         [](const testing::TestParamInfo<Breakage>& info) {
                             return std::string(info.param.label);
                         });

TEST(Project, FolderThatIsNotThereIsOneProblem) {
    const ProjectWidths project = ReadProjectWidths("/nonexistent/hexmonger-project");
    ASSERT_EQ(project.problems.size(), 1u);
    EXPECT_EQ(project.problems[0].what, "is not a folder");
    EXPECT_FALSE(project.main.has_value());
}

}  // namespace
}  // namespace hexmonger::textwindow
