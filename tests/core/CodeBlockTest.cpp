/*
 * Drives a CodeBlock through fake clipboard and message sinks. The fakes record every text put out
 * and every message shown, and the clipboard can be set to fail. Add builds a slot either as a
 * closed code, through NewCode, EnterCode and EndCode, or as typed text. The tests then check slot
 * contents, the copied text and the shown message. The checks cover merging of neighbouring codes
 * on show, the copy count and its award, and the limit of 50 entries.
 */
#include "core/block/CodeBlock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hexmonger {
namespace {

// Records each text it accepts. While set not to work, it returns false and records nothing, so a
// failed copy leaves the last recorded text unchanged.
class FakeClipboard : public Clipboard {
public:
    bool PutText(const std::string& text) override {
        if (!m_works) {
            return false;
        }
        m_texts.push_back(text);
        return true;
    }
    void SetWorks(bool works) { m_works = works; }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    bool m_works = true;
    std::vector<std::string> m_texts;
};

// Keeps every message in the order shown, so tests can check both the latest message and how many
// came before an event.
class FakeMessages : public MessageDisplay {
public:
    void ShowMessage(const std::string& text) override { m_shown.push_back(text); }
    const std::vector<std::string>& Shown() const { return m_shown; }
    const std::string& Last() const { return m_shown.back(); }

private:
    std::vector<std::string> m_shown;
};

// Builds the exact message ShowBlock is expected to show for a given block text.
std::string Showing(std::string_view block) {
    return std::string(kShowPrefix) + std::string(block) + std::string(kShowSuffix);
}

class CodeBlockTest : public testing::Test {
protected:
    // "[..]" makes a closed code holding the bytes between the brackets;
    // anything else, "[]" too (no code can be left empty), is a text entry.
    void Add(std::string_view entry) {
        // Only text longer than two characters that is wrapped in brackets becomes a code. "[]"
        // has length 2, so it is stored as text.
        if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']') {
            ASSERT_TRUE(m_block.NewCode());
            if (entry.size() > 2) {
                // The trailing space matches the fragments the buttons add, and EndCode trims it:
                // "[00]" becomes "[" then "[00 " then "[00]".
                m_block.EnterCode(std::string(entry.substr(1, entry.size() - 2)) + " ");
            }
            m_block.EndCode();
        } else {
            ASSERT_TRUE(m_block.EnterText(entry));
        }
    }

    // "<nothing>" marks a copy that never reached the clipboard, which cannot be confused with a
    // copied empty block.
    std::string Copied() {
        m_block.CopyBlock();
        return m_clipboard.Texts().empty() ? "<nothing>" : m_clipboard.Texts().back();
    }

    FakeClipboard m_clipboard;
    FakeMessages m_messages;
    // Declared after the two fakes, so they are built before the block that takes them by
    // reference.
    CodeBlock m_block{m_clipboard, m_messages};
};

TEST_F(CodeBlockTest, EmptyBlockShowsTheBoingMessageAndCopiesAnEmptyText) {
    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), kEmptyBlockMessage);
    EXPECT_EQ(Copied(), "");
    EXPECT_EQ(m_messages.Last(), kCopiedMessage);
}

// NewCode opens slot 1 with a bare "[", and each EnterCode appends to it until EndCode closes the
// slot.
TEST_F(CodeBlockTest, EndCodeTrimsTrailingSpacesOnlyAndCloses) {
    ASSERT_TRUE(m_block.NewCode());
    EXPECT_EQ(m_block.CurrentEntry(), 1);
    EXPECT_EQ(m_block.Slot(1), "[");
    m_block.EnterCode("18 01 0E ");
    m_block.EnterCode("1F 02 0A ");
    EXPECT_EQ(m_block.Slot(1), "[18 01 0E 1F 02 0A ");
    m_block.EndCode();
    EXPECT_EQ(m_block.Slot(1), "[18 01 0E 1F 02 0A]");

    ASSERT_TRUE(m_block.NewCode());
    // Only the trailing spaces are removed; the tab stays inside the code.
    m_block.EnterCode("10 \t  ");
    m_block.EndCode();
    EXPECT_EQ(m_block.Slot(2), "[10 \t]");
}

// A code holding nothing, or only spaces, is removed when ended. The entry count falls back and
// the slot is emptied, so the loop reuses slot 2 each time.
TEST_F(CodeBlockTest, EndingACodeWithNothingInItTakesTheCodeOut) {
    Add("[00]");
    for (std::string_view spaces : {"", "  "}) {
        ASSERT_TRUE(m_block.NewCode());
        m_block.EnterCode(spaces);
        m_block.EndCode();
        EXPECT_EQ(m_block.CurrentEntry(), 1);
        EXPECT_FALSE(m_block.IsCodeOpen());
        EXPECT_EQ(m_block.Slot(2), "");
    }
    EXPECT_EQ(Copied(), "[00]");
}

// Typed "[]" is text, so a copy keeps it, yet a show of it alone gives the empty-block message.
TEST_F(CodeBlockTest, TypedEmptyBracketsShowNothingButCopyAsTyped) {
    Add("[]");
    EXPECT_EQ(m_block.Slot(1), "[]");
    EXPECT_EQ(Copied(), "[]");
    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), kEmptyBlockMessage);
}

TEST_F(CodeBlockTest, TextEntryIsKeptAsTyped) {
    Add("  [not a code]  ");
    Add("");
    EXPECT_EQ(m_block.CurrentEntry(), 2);
    EXPECT_EQ(m_block.Slot(1), "  [not a code]  ");
    EXPECT_EQ(m_block.Slot(2), "");
    EXPECT_EQ(Copied(), "  [not a code]  ");
}

// A copy of an open code puts out its text so far, with the trailing space and no closing bracket,
// and the code stays open for more bytes.
TEST_F(CodeBlockTest, CopyWhileOpenPutsOutTheOpenEntryAndLeavesItOpen) {
    ASSERT_TRUE(m_block.NewCode());
    m_block.EnterCode("1D 0E FF 50 ");
    EXPECT_EQ(Copied(), "[1D 0E FF 50 ");
    m_block.EnterCode("14 ");
    m_block.EndCode();
    EXPECT_EQ(m_block.Slot(1), "[1D 0E FF 50 14]");
}

TEST_F(CodeBlockTest, CopyChangesNoSlot) {
    Add("[18 01 0E]");
    Add("[1F 02 0A]");
    EXPECT_EQ(Copied(), "[18 01 0E][1F 02 0A]");
    EXPECT_EQ(Copied(), "[18 01 0E][1F 02 0A]");
    EXPECT_EQ(m_block.Slot(2), "[1F 02 0A]");
}

// JoinedText builds the same text as a copy but counts nothing, shows nothing and leaves the
// clipboard untouched.
TEST_F(CodeBlockTest, JoinedTextIsWhatACopyGivesButCountsAndShowsNothing) {
    Add("[18 01 0E]");
    Add("Hi ");
    ASSERT_TRUE(m_block.NewCode());
    m_block.EnterCode("1F 02 0A ");
    EXPECT_EQ(m_block.JoinedText(), "[18 01 0E]Hi [1F 02 0A ");
    EXPECT_EQ(m_block.CopyCount(), 0);
    EXPECT_TRUE(m_messages.Shown().empty());
    EXPECT_TRUE(m_clipboard.Texts().empty());
    EXPECT_EQ(Copied(), m_block.JoinedText());
}

// ---- Show merges, and the copy after a show.

struct MergeCase {
    const char* name;
    std::vector<std::string_view> entries;
    std::string_view copiedBefore;  // the plain join, before any show
    std::string_view shown;         // what the show puts between its prefix and suffix
};

// Rows print as their names in test listings.
void PrintTo(const MergeCase& row, std::ostream* out) {
    *out << row.name;
}

// Reuses the fixture's fakes and Add, with a MergeCase per instance.
class ShowMergeTest : public CodeBlockTest, public testing::WithParamInterface<MergeCase> {};

// Adds the entries, checks the plain copy, then checks that a show merges the codes and that the
// merge is kept.
TEST_P(ShowMergeTest, ShowsMergedCodesAndKeepsTheMerges) {
    for (std::string_view entry : GetParam().entries) {
        Add(entry);
    }
    EXPECT_EQ(Copied(), GetParam().copiedBefore);

    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), Showing(GetParam().shown));
    // The merges stay in the slots: a copy now gives what was shown, and a
    // second show shows the same.
    EXPECT_EQ(Copied(), GetParam().shown);
    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), Showing(GetParam().shown));
}

// Merging works on neighbouring slots rather than on the joined text. A closing bracket at the end
// of one slot and an opening bracket at the start of the next become a single space. So "a]"
// followed by "[02]" gives "a 02]". An empty text slot sits between "[00]" and "[02]" and keeps
// them apart, even though their plain join is "[00][02]".
INSTANTIATE_TEST_SUITE_P(
    Blocks, ShowMergeTest,
    testing::Values(
        MergeCase{"OneCode", {"[1D 0E FF 50]"}, "[1D 0E FF 50]", "[1D 0E FF 50]"},
        MergeCase{"TwoCodesFuse",
                  {"[18 01 0E]", "[1F 02 0A]"},
                  "[18 01 0E][1F 02 0A]",
                  "[18 01 0E 1F 02 0A]"},
        MergeCase{"ThreeCodesFuse", {"[00]", "[01]", "[02]"}, "[00][01][02]", "[00 01 02]"},
        MergeCase{"EmptyBracketsInTheMiddle", {"[00]", "[]", "[02]"}, "[00][][02]", "[00 02]"},
        MergeCase{"EmptyBracketsFirst", {"[]", "[02]"}, "[][02]", "[ 02]"},
        MergeCase{"EmptyBracketsLast", {"[00]", "[]"}, "[00][]", "[00 ]"},
        MergeCase{
            "TextKeepsCodesApart", {"[00]", "Hello", "[02]"}, "[00]Hello[02]", "[00]Hello[02]"},
        MergeCase{"EmptyTextKeepsCodesApart", {"[00]", "", "[02]"}, "[00][02]", "[00][02]"},
        MergeCase{"TextEndingInBracketMerges", {"a]", "[02]"}, "a][02]", "a 02]"},
        MergeCase{"TextStartingWithBracketMerges", {"[00]", "[b"}, "[00][b", "[00 b"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// ---- Copy count and award.

TEST_F(CodeBlockTest, AwardComesWithTheFifthCopyAndEveryOneAfter) {
    std::vector<std::size_t> awardsAfterMessages;
    // Records how many messages had been shown when the award listener fires, which pins the
    // listener to after the award message.
    m_block.SetCopyAwardListener([&] { awardsAfterMessages.push_back(m_messages.Shown().size()); });
    Add("[00]");
    for (int copy = 1; copy <= 4; ++copy) {
        m_block.CopyBlock();
        EXPECT_EQ(m_messages.Last(), kCopiedMessage) << "copy " << copy;
    }
    EXPECT_TRUE(awardsAfterMessages.empty());

    // The count survives ClearBlock, so the next copy, of an empty block, is the fifth.
    m_block.ClearBlock();  // the count belongs to the run, not to the block
    EXPECT_EQ(m_block.CopyCount(), 4);
    m_block.CopyBlock();
    EXPECT_EQ(m_messages.Last(), kAwardMessage);
    // Raised once, after the award message was shown and returned.
    EXPECT_EQ(awardsAfterMessages, (std::vector<std::size_t>{5}));

    m_block.CopyBlock();
    EXPECT_EQ(m_messages.Last(), kAwardMessage);
    EXPECT_EQ(awardsAfterMessages, (std::vector<std::size_t>{5, 6}));
    EXPECT_EQ(m_block.CopyCount(), 6);
}

TEST_F(CodeBlockTest, AwardWithoutListenerOnlyShowsTheMessage) {
    for (int copy = 0; copy < 5; ++copy) {
        m_block.CopyBlock();
    }
    EXPECT_EQ(m_messages.Last(), kAwardMessage);
}

TEST_F(CodeBlockTest, CopyCountStopsAtItsLargestValue) {
    int awards = 0;
    m_block.SetCopyAwardListener([&] { ++awards; });
    // Two copies past the largest count show that the count stops at 32767. The award still fires
    // on every copy from the fifth, giving 32769 - 4 = 32765 awards.
    constexpr int kCopies = 32767 + 2;
    for (int copy = 0; copy < kCopies; ++copy) {
        m_block.CopyBlock();
    }
    EXPECT_EQ(m_block.CopyCount(), 32767);
    EXPECT_EQ(awards, kCopies - 4);
    EXPECT_EQ(m_messages.Last(), kAwardMessage);
}

// A refused clipboard shows the failure message and neither counts nor awards. The next working
// copy is therefore the fifth and brings the award.
TEST_F(CodeBlockTest, FailedClipboardIsReportedAndNotCounted) {
    int awards = 0;
    m_block.SetCopyAwardListener([&] { ++awards; });
    for (int copy = 0; copy < 4; ++copy) {
        m_block.CopyBlock();
    }
    m_clipboard.SetWorks(false);
    m_block.CopyBlock();
    EXPECT_EQ(m_messages.Last(), kClipboardFailedMessage);
    EXPECT_EQ(m_block.CopyCount(), 4);
    EXPECT_EQ(awards, 0);

    m_clipboard.SetWorks(true);
    m_block.CopyBlock();
    EXPECT_EQ(m_messages.Last(), kAwardMessage);
    EXPECT_EQ(awards, 1);
}

// ---- Clearing and the full block.

TEST_F(CodeBlockTest, ClearStartsOverFromTheFirstSlot) {
    for (std::string_view entry : {"[00]", "one", "[01]", "two", "[02]"}) {
        Add(entry);
    }
    m_block.ClearBlock();
    EXPECT_EQ(m_block.CurrentEntry(), 0);
    // Every slot index from 0 up to kSlotCount reads empty after a clear, and the next entry goes
    // to slot 1 again.
    for (int slot = 0; slot < CodeBlock::kSlotCount; ++slot) {
        EXPECT_EQ(m_block.Slot(slot), "") << "slot " << slot;
    }
    Add("[18 04]");
    EXPECT_EQ(m_block.Slot(1), "[18 04]");
    EXPECT_EQ(Copied(), "[18 04]");
    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), Showing("[18 04]"));
}

// Fills the block so that its last two entries are neighbouring codes, which lets tests check
// merging at the final slot.
class FullBlockTest : public CodeBlockTest {
protected:
    // 48 text entries, then two codes in slots 49 and 50.
    void Fill() {
        for (int entry = 1; entry <= 48; ++entry) {
            Add("t");
        }
        Add("[31]");
        Add("[32]");
    }
};

TEST_F(FullBlockTest, FiftiethEntryIsShownAndCopied) {
    Fill();
    ASSERT_TRUE(m_block.IsFull());
    EXPECT_EQ(m_block.Slot(50), "[32]");
    const std::string texts(48, 't');
    EXPECT_EQ(Copied(), texts + "[31][32]");
    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), Showing(texts + "[31 32]"));
}

TEST_F(FullBlockTest, FiftyLongCodesShowAsOneAndCopyWhole) {
    // Entries of a few kilobytes each, all different, in every slot: the show
    // fuses them all and the texts come out whole and in order.
    std::string joined;
    std::string fused = "[";
    for (int entry = 1; entry <= 50; ++entry) {
        std::string bytes;
        // Entry n holds 1000 + n two-digit groups, so entry 1 has 1001 and entry 50 has 1050.
        // Their lengths differ, so no two entries are equal.
        for (int i = 0; i < 1000 + entry; ++i) {
            bytes += (i == 0 ? "" : " ") + std::to_string(entry % 10) + std::to_string(i % 10);
        }
        Add("[" + bytes + "]");
        joined += "[" + bytes + "]";
        // Every neighbouring pair of codes fuses, so the show should give one bracketed run with
        // each entry separated by a single space.
        fused += (entry == 1 ? "" : " ") + bytes;
    }
    fused += "]";
    EXPECT_EQ(Copied(), joined);
    m_block.ShowBlock();
    EXPECT_EQ(m_messages.Last(), Showing(fused));
    EXPECT_EQ(Copied(), fused);
}

// Once 50 entries are held, both NewCode and EnterText return false and leave the entry count and
// slots as they were.
TEST_F(FullBlockTest, FiftyFirstEntryIsRefused) {
    Fill();
    EXPECT_FALSE(m_block.NewCode());
    EXPECT_FALSE(m_block.EnterText("more"));
    EXPECT_EQ(m_block.CurrentEntry(), 50);
    EXPECT_EQ(m_block.Slot(50), "[32]");
    EXPECT_EQ(Copied(), std::string(48, 't') + "[31][32]");

    // A clear lifts the limit, so a new code is accepted again.
    m_block.ClearBlock();
    EXPECT_FALSE(m_block.IsFull());
    EXPECT_TRUE(m_block.NewCode());
}

}  // namespace
}  // namespace hexmonger
