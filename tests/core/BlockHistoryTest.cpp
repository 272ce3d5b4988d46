/*
 * Checks that BlockHistory, recording changes made to a CodeBlock, can undo and redo them back to
 * exactly the states the block passed through. A snapshot of every slot, the current entry and the
 * open flag stands for the block's state. Random commands are recorded under their menu names, a
 * snapshot is kept after each one that counted as a step, and then every step is undone and redone
 * against those snapshots. Further tests check that listeners hear each change once, how steps are
 * named, that a new step drops the redo, and that only the last kDefaultDepth steps are kept.
 */
#include "core/block/BlockHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "NullSeams.h"

namespace hexmonger {
namespace {

/** All that Undo and Redo must put back. */
struct BlockState {
    // Every slot is compared, not just those up to the current entry, so a leftover text past the
    // end still counts as a difference.
    std::array<std::string, CodeBlock::kSlotCount> slots;
    int current = 0;
    bool open = false;
    friend bool operator==(const BlockState&, const BlockState&) = default;
};

class BlockHistoryTest : public testing::Test {
protected:
    // Reads the block only through its public getters, so two states are equal exactly when the
    // block shows the same slots, entry and open flag.
    BlockState State() const {
        BlockState state;
        for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
            state.slots[static_cast<std::size_t>(i)] = m_block.Slot(i);
        }
        state.current = m_block.CurrentEntry();
        state.open = m_block.IsCodeOpen();
        return state;
    }

    /** One of the block's changes, as the main window's commands make them. */
    bool RandomChange(std::mt19937& random) {
        // The empty fragment makes some changes alter nothing, and Record must then report no
        // step, as the later naming test shows for EnterCode("").
        static const std::string kFragments[] = {"1D 0E FF 50 ", "03 ", "", "  ", "Hello [", "]"};
        // The text is drawn before the command, so one seed always gives the same sequence of
        // changes.
        const std::string& text = kFragments[random() % std::size(kFragments)];
        switch (random() % 6) {
            case 0:
                return m_history->Record("New Code", [&] { m_block.NewCode(); });
            case 1:
                return m_history->Record("Get an Item", [&] { m_block.EnterCode(text); });
            case 2:
                return m_history->Record("End Code", [&] { m_block.EndCode(); });
            case 3:
                return m_history->Record("Enter Text", [&] { m_block.EnterText(text); });
            case 4:  // runs neighbouring codes together in the block
                return m_history->Record("Show Block", [&] { m_block.ShowBlock(); });
            default:
                return m_history->Record("Clear Entire Block", [&] { m_block.ClearBlock(); });
        }
    }

    NoClipboard m_clipboard;
    NoMessages m_messages;
    CodeBlock m_block{m_clipboard, m_messages};
    // Held by pointer so each seed can start a new history over the same block.
    std::unique_ptr<BlockHistory> m_history = std::make_unique<BlockHistory>(m_block);
};

TEST_F(BlockHistoryTest, UndoingEveryStepGivesEachEarlierStateAndRedoingGivesTheLater) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        // Cleared outside any history, so the first snapshot is an empty block with nothing to
        // undo.
        m_block.ClearBlock();
        m_history = std::make_unique<BlockHistory>(m_block);
        std::vector<BlockState> states{State()};
        // Fewer than 90 actions stay below the depth the last test finds, so every step here can
        // be undone.
        const int actions = static_cast<int>(random() % 90);  // within the depth
        for (int action = 0; action < actions; ++action) {
            if (RandomChange(random)) {
                states.push_back(State());
            } else {
                // A change Record refuses must leave the block exactly as the last snapshot.
                ASSERT_EQ(State(), states.back()) << "seed " << seed << ": no step, no change";
            }
            ASSERT_LE(m_block.CurrentEntry(), CodeBlock::kMaxEntries);
        }
        // Walks the snapshots backwards: undo number k must give states[size - 1 - k], ending at
        // the first state.
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(m_history->Undo()) << "seed " << seed;
            ASSERT_EQ(State(), states[i - 1]) << "seed " << seed << ", undo to state " << i - 1;
        }
        EXPECT_FALSE(m_history->CanUndo());
        EXPECT_FALSE(m_history->Undo());
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(m_history->Redo()) << "seed " << seed;
            ASSERT_EQ(State(), states[i]) << "seed " << seed << ", redo to state " << i;
        }
        EXPECT_FALSE(m_history->CanRedo());
    }
}

TEST_F(BlockHistoryTest, ListenersHearEveryChangeOnceItIsMadeUndoAndRedoIncluded) {
    // Each time the block tells its listeners, they find it as it now is;
    // after every command, Undo and Redo they have heard its last state.
    std::vector<BlockState> heard;
    // The listener takes a snapshot at the moment it is told, so it would catch a block that is
    // only partly changed.
    m_block.AddChangeListener([&] { heard.push_back(State()); });
    std::mt19937 random(7);
    for (int action = 0; action < 300; ++action) {
        if (RandomChange(random)) {
            ASSERT_FALSE(heard.empty());
            ASSERT_EQ(heard.back(), State()) << "action " << action;
        }
    }
    const std::size_t before = heard.size();
    ASSERT_TRUE(m_history->Undo());
    // An undo that changes several slots still tells the listeners only once.
    EXPECT_EQ(heard.size(), before + 1);  // once for the whole step
    EXPECT_EQ(heard.back(), State());
    ASSERT_TRUE(m_history->Redo());
    EXPECT_EQ(heard.size(), before + 2);
    EXPECT_EQ(heard.back(), State());
}

TEST_F(BlockHistoryTest, NamesTheStepsAndANewChangeForgetsWhatCouldBeRedone) {
    EXPECT_EQ(m_history->UndoName(), "");
    m_history->Record("New Code", [&] { m_block.NewCode(); });
    m_history->Record("Get an Item", [&] { m_block.EnterCode("1D 0E FF 50 "); });
    EXPECT_EQ(m_history->UndoName(), "Get an Item");
    ASSERT_TRUE(m_history->Undo());
    EXPECT_EQ(m_history->UndoName(), "New Code");
    EXPECT_EQ(m_history->RedoName(), "Get an Item");

    // A change that changes nothing is no step and keeps the redo.
    EXPECT_FALSE(m_history->Record("Get an Item", [&] { m_block.EnterCode(""); }));
    // A refused Record leaves the redo list as it was.
    EXPECT_EQ(m_history->RedoName(), "Get an Item");

    EXPECT_TRUE(m_history->Record("Pause", [&] { m_block.EnterCode("10 1E "); }));
    EXPECT_FALSE(m_history->CanRedo());
    EXPECT_EQ(m_history->UndoName(), "Pause");
}

TEST_F(BlockHistoryTest, KeepsTheLastHundredStepsThroughAFullBlock) {
    for (int i = 0; i < 150; ++i) {
        m_history->Record("Enter Text", [&] {
            // A failed EnterText means the block is full, and clearing it instead keeps each of
            // the 150 records a real step.
            if (!m_block.EnterText(std::to_string(i))) {
                m_block.ClearBlock();
            }
        });
    }
    int undone = 0;
    // Undo gives false once the kept steps are used up, although 150 were recorded.
    while (m_history->Undo()) {
        ++undone;
        ASSERT_LE(m_block.CurrentEntry(), CodeBlock::kMaxEntries);
    }
    EXPECT_EQ(undone, static_cast<int>(BlockHistory::kDefaultDepth));
    // 150 changes: texts 0-49, a clear, texts 51-100, a clear, texts 102-149.
    // A hundred back is just after text 49 filled the block.
    EXPECT_EQ(m_block.CurrentEntry(), CodeBlock::kMaxEntries);
    EXPECT_EQ(m_block.Slot(50), "49");
}

}  // namespace
}  // namespace hexmonger
