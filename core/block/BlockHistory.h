#pragma once

// Undo and Redo for the block: every change the user makes (a new code, a
// fragment appended, an end code, a text, a clear) is one step that can be
// taken back and done again. A step keeps only the entries it changed, before
// and after, so that a long history of small steps over a block of large texts
// costs little memory.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/block/CodeBlock.h"

namespace hexmonger {

class BlockHistory {
public:
    /** At least this many steps can be taken back; older ones are forgotten. */
    static constexpr std::size_t kDefaultDepth = 100;

    explicit BlockHistory(CodeBlock& block, std::size_t depth = kDefaultDepth);

    /**
     * Runs `change` on the block as one step named `name` ("Get an Item").
     * A change that leaves the block as it was is no step, and the steps that
     * could be done again stay; any other change forgets them. Returns whether
     * the block changed.
     */
    bool Record(std::string_view name, const std::function<void()>& change);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    /** The name of the step Undo would take back; empty when there is none. */
    std::string UndoName() const;
    /** The name of the step Redo would do again; empty when there is none. */
    std::string RedoName() const;

    /** Puts the block back as it was before the last step; false when there is none. */
    bool Undo();
    /** Does the last undone step again; false when there is none. */
    bool Redo();

private:
    struct SlotChange {
        int index = 0;
        std::string before;
        std::string after;
    };
    struct Step {
        std::string name;
        std::vector<SlotChange> changes;
        std::int16_t entryBefore = 0;
        std::int16_t entryAfter = 0;
        bool openBefore = false;
        bool openAfter = false;
    };

    void Apply(const Step& step, bool forward);

    CodeBlock& m_block;
    std::size_t m_depth;
    std::deque<Step> m_undo;  // oldest first
    std::vector<Step> m_redo;  // the next one to redo last
};

}  // namespace hexmonger
