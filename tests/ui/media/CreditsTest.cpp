/*
 * Checks the shape of the credit texts from Credits.h rather than their wording. InitialText must
 * split on CR LF into 41 printable lines that alternate between blank pauses and single thanks
 * lines. RestoreText must equal its five RestorePieces joined in order. SplitLines and Parse break
 * a text into lines or passages, and kPieceShapes holds each piece's expected length, lead-in and
 * odd pause, in RestorePieces order.
 */
#include "ui/media/Credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hexmonger::credits {
namespace {

// Splits only at CR LF pairs, so a lone CR or LF stays inside a line. n pairs always give n + 1
// lines: "a\r\n" gives "a" and an empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool IsPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// A piece taken apart: its leading spaces, its passages and the runs of
// spaces between them. Any run of two or more spaces parts two passages.
struct Parsed {
    std::size_t leading = 0;
    std::vector<std::string> passages;
    std::vector<std::size_t> runs;
};

Parsed Parse(const std::string& piece) {
    Parsed parsed;
    // For an all-space piece, find_first_not_of returns npos. The min clamps that to the size, so
    // leading equals the length and the loop never runs.
    parsed.leading = std::min(piece.find_first_not_of(' '), piece.size());
    std::string passage;
    for (std::size_t at = parsed.leading; at < piece.size();) {
        // Length of the space run starting at index at, or 0 on a non-space. In "ab  cd" at index
        // 2 it is 4 - 2 = 2.
        const std::size_t run = std::min(piece.find_first_not_of(' ', at), piece.size()) - at;
        if (run >= 2) {
            parsed.passages.push_back(passage);
            parsed.runs.push_back(run);
            passage.clear();
            at += run;
        } else {
            passage += piece[at++];
        }
    }
    // Always pushes the last passage, even when it is empty. So passages has exactly one more
    // entry than runs.
    parsed.passages.push_back(passage);
    return parsed;
}

TEST(InitialText, Has41CrLfLinesAnd4552Characters) {
    const std::string& text = InitialText();
    // SplitLines must also give 41 printable lines. With that, 40 CRs and 40 LFs mean every CR
    // sits in a CR LF pair.
    EXPECT_EQ(text.size(), 4552u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 40);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40);
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 41u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsPrintableAscii(line)) << line;  // so no CR or LF stands alone
    }
    EXPECT_EQ(lines.front(), std::string(141, ' '));
}

TEST(InitialText, AlternatesLinesOfThanksWithBlankPauses) {
    const std::vector<std::string> lines = SplitLines(InitialText());
    ASSERT_EQ(lines.size(), 41u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Even indexes are pauses. Of the 41 lines, 21 are pauses and 20 are thanks lines, and the
        // text starts and ends with a pause.
        if (i % 2 == 0) {
            EXPECT_EQ(line, std::string(kPauseSpaces, ' ')) << "line " << i + 1;
        } else {
            ASSERT_FALSE(line.empty()) << "line " << i + 1;
            EXPECT_NE(line.front(), ' ') << line;
            EXPECT_NE(line.back(), ' ') << line;
            EXPECT_EQ(line.find("  "), std::string::npos) << line;
        }
    }
}

struct PieceShape {
    std::size_t length;
    std::size_t leading;
    std::size_t oddRun;  // the one run that is not a full pause; 0 when there is none
};

// Listed in RestorePieces order. The lengths add up to 971 + 914 + 936 + 923 + 241 = 3985, the
// total checked for RestoreText.
constexpr PieceShape kPieceShapes[5] = {
    {971, 115, 0}, {914, 114, 0}, {936, 33, 9}, {923, 54, 20}, {241, 39, 0},
};

TEST(RestoreText, IsTheFivePiecesJoined) {
    std::string joined;
    for (const std::string& piece : RestorePieces()) {
        joined += piece;
    }
    EXPECT_EQ(RestoreText(), joined);
    EXPECT_EQ(RestoreText().size(), 3985u);
    EXPECT_TRUE(IsPrintableAscii(RestoreText()));
}

TEST(RestoreText, EachPieceHasItsLengthLeadInAndPauses) {
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i + 1));
        const std::string& piece = RestorePieces()[i];
        const PieceShape& shape = kPieceShapes[i];
        EXPECT_EQ(piece.size(), shape.length);
        ASSERT_FALSE(piece.empty());
        EXPECT_NE(piece.back(), ' ');

        const Parsed parsed = Parse(piece);
        EXPECT_EQ(parsed.leading, shape.leading);
        ASSERT_EQ(parsed.passages.size(), parsed.runs.size() + 1);
        // Every pause is a full strip width of spaces, except the one odd run
        // that pieces 3 and 4 have.
        const auto odd = std::count_if(parsed.runs.begin(), parsed.runs.end(),
                                       [](std::size_t run) { return run != 141; });
        // A piece with oddRun 0 must have every run at 141. Pieces 3 and 4 must have exactly one
        // other run, and its width is checked next.
        EXPECT_EQ(odd, shape.oddRun == 0 ? 0 : 1);
        if (shape.oddRun != 0) {
            EXPECT_NE(std::find(parsed.runs.begin(), parsed.runs.end(), shape.oddRun),
                      parsed.runs.end());
        }
        for (const std::string& passage : parsed.passages) {
            EXPECT_FALSE(passage.empty());
            EXPECT_NE(passage.front(), ' ') << passage;
        }
    }
}

}  // namespace
}  // namespace hexmonger::credits
