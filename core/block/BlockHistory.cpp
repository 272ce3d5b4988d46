/*
 * Keeps Undo and Redo for a CodeBlock: Record snapshots every slot, runs the change, and keeps
 * only the slots that differ, with the entry position and open flag before and after. Undo and
 * Redo write one side of the last step back through Apply and move the step to the other stack.
 */
#include "core/block/BlockHistory.h"

#include <array>
#include <utility>

namespace hexmonger {

// A depth of 0 is raised to 1, so a step that was just recorded is not dropped the moment it is
// pushed.
BlockHistory::BlockHistory(CodeBlock& block, std::size_t depth)
    : m_block(block), m_depth(depth == 0 ? 1 : depth) {}

bool BlockHistory::Record(std::string_view name, const std::function<void()>& change) {
    std::array<std::string, CodeBlock::kSlotCount> before;
    for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
        before[static_cast<std::size_t>(i)] = m_block.Slot(i);
    }
    Step step{std::string(name), {}, m_block.CurrentEntry(), 0, m_block.IsCodeOpen(), false};

    change();

    step.entryAfter = m_block.CurrentEntry();
    step.openAfter = m_block.IsCodeOpen();
    for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
        // old is moved into the step, so before is emptied, but it is not read again.
        std::string& old = before[static_cast<std::size_t>(i)];
        if (old != m_block.Slot(i)) {
            step.changes.push_back({i, std::move(old), m_block.Slot(i)});
        }
    }
    if (step.changes.empty() && step.entryBefore == step.entryAfter &&
        step.openBefore == step.openAfter) {
        return false;
    }
    m_redo.clear();
    m_undo.push_back(std::move(step));
    // With depth 100, the 101st step pushes out the oldest one, so 100 stay undoable.
    if (m_undo.size() > m_depth) {
        m_undo.pop_front();
    }
    return true;
}

std::string BlockHistory::UndoName() const {
    return m_undo.empty() ? std::string() : m_undo.back().name;
}

std::string BlockHistory::RedoName() const {
    return m_redo.empty() ? std::string() : m_redo.back().name;
}

bool BlockHistory::Undo() {
    if (m_undo.empty()) {
        return false;
    }
    Apply(m_undo.back(), false);
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return true;
}

bool BlockHistory::Redo() {
    if (m_redo.empty()) {
        return false;
    }
    Apply(m_redo.back(), true);
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return true;
}

void BlockHistory::Apply(const Step& step, bool forward) {
    for (const SlotChange& slot : step.changes) {
        m_block.RestoreSlot(slot.index, forward ? slot.after : slot.before);
    }
    // RestoreSlot calls no listener and RestorePosition calls Changed, so listeners run once per
    // Undo or Redo, after every slot is back.
    m_block.RestorePosition(forward ? step.entryAfter : step.entryBefore,
                            forward ? step.openAfter : step.openBefore);
}

}  // namespace hexmonger
