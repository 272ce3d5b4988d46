#pragma once

// The user's block: an ordered list of entries, each a code ("[" + fragments +
// "]") or a plain text. It reaches the outside only through three seams: a
// clipboard, a message display and the copy-award listener.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexmonger {

/** Where a copied block goes. */
class Clipboard {
public:
    virtual ~Clipboard() = default;
    /** Clears the clipboard and puts the plain text on it; false when it could not be placed. */
    virtual bool PutText(const std::string& text) = 0;
};

/** Shows a message to the user and returns once it has been dismissed. */
class MessageDisplay {
public:
    virtual ~MessageDisplay() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// The block's messages.
inline constexpr std::string_view kShowPrefix = "Your text block is ";
inline constexpr std::string_view kShowSuffix = ". Have a nice day!";
inline constexpr std::string_view kEmptyBlockMessage =
    "What the boing? You no...have text for me? Have codes for me? You no press button! "
    "Press button!";
inline constexpr std::string_view kCopiedMessage =
    "Block sent zoom clipboard! Now boing go Text Editor and do w00ty stuff!";
inline constexpr std::string_view kAwardMessage =
    "Great w00ts! You've copied five things to the clipboard, meaning you're actually using my "
    "Hexmonger! Yay! I know it's not much, but take this as my thanks...";
inline constexpr std::string_view kClipboardFailedMessage =
    "The block could not be put on the clipboard.";
inline constexpr std::string_view kBlockFullMessage =
    "The block is full: it holds 50 entries. Copy it, then clear it to go on.";

class CodeBlock {
public:
    static constexpr int kSlotCount = 51;   // slot 0 stays empty
    static constexpr int kMaxEntries = 50;  // slots 1..50
    static constexpr int kAwardCopies = 5;  // the award comes with every copy from the fifth on

    CodeBlock(Clipboard& clipboard, MessageDisplay& messages);

    /** Called on every copy from the fifth on, after the award message has been dismissed. */
    void SetCopyAwardListener(std::function<void()> listener);
    /**
     * Adds a listener called after every change of the entries or of the
     * position: each command that changes the block, and each Undo or Redo
     * (once, when RestorePosition ends it).
     */
    void AddChangeListener(std::function<void()> listener);

    /** Appends a fragment, unchanged, to the last entry. */
    void EnterCode(std::string_view TagNum);
    /** Opens a new code entry "["; false (and nothing changed) when the block is full. */
    bool NewCode();
    /**
     * Closes the open code: trailing spaces removed, then "]". A code that holds
     * nothing but its "[" is taken out of the block instead of becoming "[]".
     */
    void EndCode();
    /** Adds a text entry, unchanged; false (and nothing changed) when the block is full. */
    bool EnterText(std::string_view text);
    /** Empties every entry and closes an open code; the copy count stays. */
    void ClearBlock();
    /** Assembles for showing, merging adjacent codes in the slots, and shows the result. */
    void ShowBlock();
    /** Counts the copy, puts the joined entries on the clipboard and tells the user. */
    void CopyBlock();
    /** The entries joined as a copy puts them on the clipboard; counts nothing, changes nothing. */
    std::string JoinedText() const;

    bool IsFull() const { return m_currentEntry >= kMaxEntries; }
    /** Whether a code has been opened by NewCode and not yet closed by EndCode. */
    bool IsCodeOpen() const { return m_codeOpen; }
    std::int16_t CurrentEntry() const { return m_currentEntry; }
    std::int16_t CopyCount() const { return m_copyCount; }
    const std::string& Slot(int index) const { return m_slots.at(static_cast<std::size_t>(index)); }

    // For taking a change back (BlockHistory): puts back a slot's text and the
    // position, as they were in an earlier state of this block.
    void RestoreSlot(int index, std::string text) {
        m_slots.at(static_cast<std::size_t>(index)) = std::move(text);
    }
    void RestorePosition(std::int16_t currentEntry, bool codeOpen) {
        m_currentEntry = currentEntry;
        m_codeOpen = codeOpen;
        Changed();
    }

private:
    void Changed() const;

    Clipboard& m_clipboard;
    MessageDisplay& m_messages;
    std::function<void()> m_copyAward;
    std::vector<std::function<void()>> m_changeListeners;
    std::array<std::string, kSlotCount> m_slots{};
    std::int16_t m_currentEntry = 0;
    std::int16_t m_copyCount = 0;
    bool m_codeOpen = false;
};

}  // namespace hexmonger
