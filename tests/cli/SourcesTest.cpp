// Where the check's texts come from: a folder walked into its .ccs files in
// the order of their paths, and texts read up to the size limit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/Sources.h"
#include "tests/support/TempFolder.h"

namespace hexmonger::cli {
namespace {

namespace fs = std::filesystem;

class SourcesTest : public ::testing::Test {
protected:
    void Write(const std::string& name, std::string_view text = "\"@Hi.\" end\n") {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    testkit::TempFolder m_temp{"sources"};
    fs::path m_dir = m_temp.Path();
};

TEST_F(SourcesTest, AFolderGivesItsCcsFilesInTheOrderOfTheirPaths) {
    Write("a.ccs");
    Write("a/b.ccs");
    Write("a-x/c.ccs");          // "-" sorts before "/" and "."
    Write("notes.txt");          // not CCScript: not looked at
    Write(".ccs");               // a hidden name, not a .ccs file
    Write("dir.ccs/inner.ccs");  // a folder is a folder, whatever its name
    fs::create_directory_symlink(m_dir / "a", m_dir / "link");  // not entered
    fs::create_symlink(m_dir / "a.ccs", m_dir / "linked.ccs");  // read through
    const std::string root = m_dir.string();
    SourceWalker walker({root + "/", "-", "missing.ccs", "-"});
    std::vector<std::string> given;
    while (const std::optional<Source> source = walker.Next()) {
        EXPECT_EQ(source->why, "") << source->path;
        given.push_back(source->standardInput ? "(standard input)" : source->path);
    }
    EXPECT_EQ(given,
              (std::vector<std::string>{root + "/a-x/c.ccs", root + "/a.ccs", root + "/a/b.ccs",
                                        root + "/dir.ccs/inner.ccs", root + "/linked.ccs",
                                        "(standard input)", "missing.ccs"}));
}

// A file and standard input alike: up to the limit read, one byte more refused.
TEST_F(SourcesTest, TextsAreReadUpToTheLimit) {
    Write("ten.txt", "0123456789");
    const std::string path = (m_dir / "ten.txt").string();
    std::string text;
    std::string why;
    EXPECT_TRUE(ReadTextFile(path, text, why, 10));
    EXPECT_EQ(text, "0123456789");
    EXPECT_FALSE(ReadTextFile(path, text, why, 9));
    EXPECT_EQ(why, "is larger than 9 bytes, the most the check reads");
    std::istringstream fits("0123456789");
    EXPECT_TRUE(ReadTextStream(fits, text, why, 10));
    EXPECT_EQ(text, "0123456789");
    std::istringstream over("0123456789");
    EXPECT_FALSE(ReadTextStream(over, text, why, 9));
    EXPECT_EQ(why, "is larger than 9 bytes, the most the check reads");
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace hexmonger::cli
