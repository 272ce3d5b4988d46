// Offsets into UTF-8 text and the editor's positions, both ways; file URIs and paths.

#include <gtest/gtest.h>

#include "lsp/TextPositions.h"
#include "lsp/Uri.h"

namespace hexmonger::lsp {
namespace {

// One case: text, a byte offset into it, the encoding columns are counted in, and the position
// that offset must map to and back.
struct PositionRow {
    const char* name;
    std::string_view text;
    std::size_t offset;
    Encoding encoding;
    Position position;
};

class Positions : public ::testing::TestWithParam<PositionRow> {};

TEST_P(Positions, GoBothWays) {
    const PositionRow& row = GetParam();
    const LineIndex lines(row.text);
    // The same row is checked in both directions, so each row's offset must land on a character's
    // start.
    EXPECT_EQ(lines.PositionOf(row.offset, row.encoding), row.position);
    EXPECT_EQ(lines.OffsetOf(row.position, row.encoding), row.offset);
}

// In "ab\r\ncd" offset 5 follows "c": CRLF is one line break, as is a lone CR; in "a😀b" offset 5
// is "b", after 1 + 4 bytes, which is column 3 in UTF-16, 5 in UTF-8 and 2 in UTF-32; a byte that
// is not UTF-8 counts as one unit.
INSTANTIATE_TEST_SUITE_P(
    Rows, Positions,
    ::testing::Values(PositionRow{"Start", "ab\ncd", 0, Encoding::Utf16, {0, 0}},
                      PositionRow{"SecondLine", "ab\ncd", 4, Encoding::Utf16, {1, 1}},
                      PositionRow{"CrLf", "ab\r\ncd", 5, Encoding::Utf16, {1, 1}},
                      PositionRow{"LoneCr", "ab\rcd", 4, Encoding::Utf16, {1, 1}},
                      PositionRow{"EndOfText", "ab\n", 3, Encoding::Utf16, {1, 0}},
                      PositionRow{"EmojiUtf16", "a😀b", 5, Encoding::Utf16, {0, 3}},
                      PositionRow{"EmojiUtf8", "a😀b", 5, Encoding::Utf8, {0, 5}},
                      PositionRow{"EmojiUtf32", "a😀b", 5, Encoding::Utf32, {0, 2}},
                      PositionRow{"AccentUtf16", "ä]", 2, Encoding::Utf16, {0, 1}},
                      PositionRow{"BrokenByteIsOneUnit", "\xff]", 1, Encoding::Utf16, {0, 1}}),
    [](const ::testing::TestParamInfo<PositionRow>& info) { return std::string(info.param.name); });

TEST(Positions, PlacesOutsideTheTextAreClamped) {
    const LineIndex lines("ab\r\nc😀d");
    EXPECT_EQ(lines.OffsetOf({0, 99}, Encoding::Utf16), 2u);  // the line's end, before "\r\n"
    EXPECT_EQ(lines.OffsetOf({9, 0}, Encoding::Utf16), 10u);  // past the last line: the end
    EXPECT_EQ(lines.OffsetOf({1, 2}, Encoding::Utf16), 5u);   // inside 😀: its start
    EXPECT_EQ(lines.PositionOf(6, Encoding::Utf16), (Position{1, 1}));  // inside 😀: its start
    EXPECT_EQ(lines.PositionOf(99, Encoding::Utf16), (Position{1, 4}));
    EXPECT_EQ(lines.Line(0), "ab");
}

TEST(Uris, PathsAndBack) {
    // Space, "#" and non-ASCII letters are percent-encoded, "ä" as its two UTF-8 bytes; a drive
    // letter stays as written.
    for (const auto& [path, uri] : {std::pair{"/home/a b/x#1.ccs", "file:///home/a%20b/x%231.ccs"},
                                    std::pair{"/ä.ccs", "file:///%C3%A4.ccs"},
                                    std::pair{"C:/Hack/x.ccs", "file:///C:/Hack/x.ccs"}}) {
        EXPECT_EQ(UriOfPath(path), uri);
        EXPECT_EQ(PathOfUri(uri), path);
    }
    EXPECT_EQ(PathOfUri("file:///c%3A/x.ccs"), "c:/x.ccs");  // as VS Code writes a drive
    // The scheme matches in any case and the host localhost is dropped; any other host becomes a
    // "//" path.
    EXPECT_EQ(PathOfUri("FILE://localhost/x"), "/x");
    EXPECT_EQ(PathOfUri("file://server/share/x"), "//server/share/x");
    // No path comes back for a non-file scheme or for an escape that is not two hex digits.
    EXPECT_EQ(PathOfUri("untitled:Untitled-1"), std::nullopt);
    EXPECT_EQ(PathOfUri("file:///bad%zz"), std::nullopt);
}

}  // namespace
}  // namespace hexmonger::lsp
