#include "core/block/CodeBlock.h"

#include <limits>
#include <utility>

namespace hexmonger {

namespace {

// Only the space character counts: a tab the user typed stays in the code.
void TrimTrailingSpaces(std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

CodeBlock::CodeBlock(Clipboard& clipboard, MessageDisplay& messages)
    : m_clipboard(clipboard), m_messages(messages) {}

void CodeBlock::SetCopyAwardListener(std::function<void()> listener) {
    m_copyAward = std::move(listener);
}

void CodeBlock::AddChangeListener(std::function<void()> listener) {
    m_changeListeners.push_back(std::move(listener));
}

void CodeBlock::Changed() const {
    for (const std::function<void()>& listener : m_changeListeners) {
        listener();
    }
}

void CodeBlock::EnterCode(std::string_view TagNum) {
    m_slots.at(static_cast<std::size_t>(m_currentEntry)).append(TagNum);
    Changed();
}

bool CodeBlock::NewCode() {
    if (IsFull()) {
        return false;
    }
    ++m_currentEntry;
    m_slots.at(static_cast<std::size_t>(m_currentEntry)).assign(1, '[');
    m_codeOpen = true;
    Changed();
    return true;
}

void CodeBlock::EndCode() {
    const bool wasOpen = std::exchange(m_codeOpen, false);
    std::string& entry = m_slots.at(static_cast<std::size_t>(m_currentEntry));
    TrimTrailingSpaces(entry);
    if (wasOpen && entry == "[" && m_currentEntry > 0) {
        // A code with nothing in it would put "[]" into the script: no code at
        // all, yet one of the fifty places taken.
        entry.clear();
        --m_currentEntry;
        Changed();
        return;
    }
    entry.push_back(']');
    Changed();
}

bool CodeBlock::EnterText(std::string_view text) {
    if (IsFull()) {
        return false;
    }
    ++m_currentEntry;
    m_slots.at(static_cast<std::size_t>(m_currentEntry)).clear();
    EnterCode(text);
    return true;
}

void CodeBlock::ClearBlock() {
    for (std::size_t slot = 1; slot < m_slots.size(); ++slot) {
        m_slots[slot].clear();
    }
    m_currentEntry = 0;
    m_codeOpen = false;
    Changed();
}

void CodeBlock::ShowBlock() {
    // First the merges, which change only a slot and the first character of
    // the next one, then the text in one piece: a block of large entries is
    // copied once, not again at every growth of the result.
    std::size_t length = 0;
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        std::string& entry = m_slots[slot];
        // A code that ends where the next one begins is fused with it: "[18 01 0E]"
        // and "[1F 02 0A]" read "[18 01 0E" and " 1F 02 0A]". The test looks only
        // at characters, so a text entry ending in "]" merges the same way. The
        // fused slots are kept, so a later copy puts out what was shown.
        if (slot + 1 < m_slots.size()) {
            std::string& next = m_slots[slot + 1];
            if (!entry.empty() && !next.empty() && entry.back() == ']' && next.front() == '[') {
                entry.back() = ' ';
                next.front() = ' ';
                TrimTrailingSpaces(entry);
            }
        }
        if (entry == "[]") {
            entry.clear();
        }
        length += entry.size();
    }
    Changed();
    if (length == 0) {
        m_messages.ShowMessage(std::string(kEmptyBlockMessage));
        return;
    }
    std::string message;
    message.reserve(kShowPrefix.size() + length + kShowSuffix.size());
    message += kShowPrefix;
    for (const std::string& entry : m_slots) {
        message += entry;
    }
    message += kShowSuffix;
    m_messages.ShowMessage(message);
}

std::string CodeBlock::JoinedText() const {
    // Joined in one piece of the right size: a block of large entries is
    // copied once. An open code goes out as it stands, without "]".
    std::size_t length = 0;
    for (const std::string& entry : m_slots) {
        length += entry.size();
    }
    std::string joined;
    joined.reserve(length);
    for (const std::string& entry : m_slots) {
        joined += entry;
    }
    return joined;
}

void CodeBlock::CopyBlock() {
    const std::string joined = JoinedText();
    if (!m_clipboard.PutText(joined)) {
        m_messages.ShowMessage(std::string(kClipboardFailedMessage));
        return;
    }
    // The counter stops at its largest value; every later copy still earns the award.
    if (m_copyCount < std::numeric_limits<std::int16_t>::max()) {
        ++m_copyCount;
    }
    if (m_copyCount >= kAwardCopies) {
        m_messages.ShowMessage(std::string(kAwardMessage));
        if (m_copyAward) {
            m_copyAward();
        }
    } else {
        m_messages.ShowMessage(std::string(kCopiedMessage));
    }
}

}  // namespace hexmonger
