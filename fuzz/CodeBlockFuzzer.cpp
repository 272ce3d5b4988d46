// A sequence of block operations decoded from the input, run on a CodeBlock
// and, step for step, on a plain model of the block kept here.
//
// Input: the first byte chooses the caller. Bit 0 clear: the caller offers
// what the main window offers (New Code, Enter Text, Show and Clear only
// while no code is open; fragments and End Code only while one is; Enter
// Text not when the block is full). Bit 0 set: any operation at any time, as
// no caller should, which may only show that nothing breaks.
// Then operations follow, one byte each; the low three bits say which:
//   0 new code          1 enter a fragment   2 enter a text   3 end code
//   4 show              5 copy               6 clear          7 toggle the clipboard
// A fragment or a text takes the next byte as its length (cut to what is
// left) and then that many bytes.
//
// After every operation the block must equal the model slot for slot, with
// the same entry index and copy count, the same messages and clipboard
// texts; CurrentEntry stays within 0..50, slots above it are empty, slot 0
// stays empty for a proper caller, and a copy changes no slot.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/block/CodeBlock.h"
#include "fuzz/FuzzCheck.h"

namespace hexmonger::fuzz {
namespace {

class RecordingClipboard : public Clipboard {
public:
    bool PutText(const std::string& text) override {
        if (!m_works) {
            return false;
        }
        m_texts.push_back(text);
        return true;
    }
    bool m_works = true;
    std::vector<std::string> m_texts;
};

class RecordingMessages : public MessageDisplay {
public:
    void ShowMessage(const std::string& text) override { m_shown.push_back(text); }
    std::vector<std::string> m_shown;
};

void TrimSpaces(std::string& text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
}

// The block as its users expect it, written plainly from the rules of the
// block: 51 slots, entries in 1..50, Show fuses "]" + "[" across neighbours
// and keeps the fusion, Copy joins every slot as it stands.
struct Model {
    std::array<std::string, CodeBlock::kSlotCount> slots{};
    int current = 0;
    bool open = false;  // a code opened and not yet ended
    int copies = 0;
    int awards = 0;
    std::vector<std::string> shown;
    std::vector<std::string> copied;

    bool NewCode() {
        if (current >= CodeBlock::kMaxEntries) {
            return false;
        }
        slots[++current] = "[";
        open = true;
        return true;
    }
    void EnterCode(std::string_view fragment) { slots[current] += fragment; }
    void EndCode() {
        TrimSpaces(slots[current]);
        // An opened code left empty goes away rather than become "[]".
        if (open && slots[current] == "[") {
            slots[current--].clear();
        } else {
            slots[current] += ']';
        }
        open = false;
    }
    bool EnterText(std::string_view text) {
        if (current >= CodeBlock::kMaxEntries) {
            return false;
        }
        slots[++current] = text;
        return true;
    }
    void Clear() {
        for (int i = 1; i < CodeBlock::kSlotCount; ++i) {
            slots[i].clear();
        }
        current = 0;
        open = false;
    }
    void Show() {
        std::string result;
        for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
            if (i + 1 < CodeBlock::kSlotCount && !slots[i].empty() && !slots[i + 1].empty() &&
                slots[i].back() == ']' && slots[i + 1].front() == '[') {
                slots[i].back() = ' ';
                slots[i + 1].front() = ' ';
                TrimSpaces(slots[i]);
            }
            if (slots[i] == "[]") {
                slots[i].clear();
            }
            result += slots[i];
        }
        shown.push_back(result.empty()
                            ? std::string(kEmptyBlockMessage)
                            : std::string(kShowPrefix) + result + std::string(kShowSuffix));
    }
    void Copy(bool clipboardWorks) {
        std::string joined;
        for (const std::string& slot : slots) {
            joined += slot;
        }
        if (!clipboardWorks) {
            shown.emplace_back(kClipboardFailedMessage);
            return;
        }
        copied.push_back(joined);
        if (copies < std::numeric_limits<std::int16_t>::max()) {
            ++copies;
        }
        if (copies >= CodeBlock::kAwardCopies) {
            shown.emplace_back(kAwardMessage);
            ++awards;
        } else {
            shown.emplace_back(kCopiedMessage);
        }
    }
};

class Run {
public:
    Run() {
        m_block.SetCopyAwardListener([this] { ++m_awards; });
    }

    void Step(std::uint8_t op, std::string_view bytes, bool anyOrder) {
        switch (op) {
            case 0:
                if (anyOrder || !m_open) {
                    const bool opened = m_block.NewCode();
                    Check(opened == m_model.NewCode(), "NewCode opens unless the block is full");
                    m_open = m_open || opened;
                }
                break;
            case 1:
                if (anyOrder || m_open) {
                    m_block.EnterCode(bytes);
                    m_model.EnterCode(bytes);
                }
                break;
            case 2:
                if (anyOrder || (!m_open && !m_block.IsFull())) {
                    Check(m_block.EnterText(bytes) == m_model.EnterText(bytes),
                          "EnterText adds an entry unless the block is full");
                }
                break;
            case 3:
                if (anyOrder || m_open) {
                    m_block.EndCode();
                    m_model.EndCode();
                    m_open = false;
                }
                break;
            case 4:
                if (anyOrder || !m_open) {
                    m_block.ShowBlock();
                    m_model.Show();
                }
                break;
            case 5: {
                const std::array<std::string, CodeBlock::kSlotCount> before = Slots();
                m_block.CopyBlock();
                m_model.Copy(m_clipboard.m_works);
                Check(Slots() == before, "a copy changes no slot");
                break;
            }
            case 6:
                if (anyOrder || !m_open) {
                    m_block.ClearBlock();
                    m_model.Clear();
                }
                break;
            default:
                m_clipboard.m_works = !m_clipboard.m_works;
                break;
        }
        CheckAgainstModel(anyOrder);
    }

private:
    std::array<std::string, CodeBlock::kSlotCount> Slots() const {
        std::array<std::string, CodeBlock::kSlotCount> slots;
        for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
            slots[i] = m_block.Slot(i);
        }
        return slots;
    }

    void CheckAgainstModel(bool anyOrder) const {
        const int current = m_block.CurrentEntry();
        Check(current >= 0 && current <= CodeBlock::kMaxEntries, "CurrentEntry stays within 0..50");
        Check(current == m_model.current, "CurrentEntry follows the entries made");
        Check(m_block.IsFull() == (current == CodeBlock::kMaxEntries),
              "full exactly at 50 entries");
        for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
            CheckEqual(m_block.Slot(i), m_model.slots[i], "every slot holds what was entered");
            Check(i <= current || m_block.Slot(i).empty(), "slots above CurrentEntry are empty");
        }
        Check(anyOrder || m_block.Slot(0).empty(), "slot 0 stays empty");
        Check(m_block.CopyCount() == m_model.copies,
              "every copy that reached the clipboard counts");
        Check(m_awards == m_model.awards, "the award comes with every copy from the fifth on");
        Check(m_clipboard.m_texts == m_model.copied, "the clipboard gets the joined slots");
        Check(m_messages.m_shown == m_model.shown,
              "the messages come as expected, one per show or copy");
    }

    RecordingClipboard m_clipboard;
    RecordingMessages m_messages;
    CodeBlock m_block{m_clipboard, m_messages};
    Model m_model;
    int m_awards = 0;
    bool m_open = false;  // what the main window tracks through its enablement
};

}  // namespace
}  // namespace hexmonger::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hexmonger::fuzz::NoteSize(size);
    if (size == 0) {
        return 0;
    }
    const bool anyOrder = (data[0] & 1U) != 0;
    hexmonger::fuzz::Run run;
    std::size_t at = 1;
    while (at < size) {
        const std::uint8_t op = data[at++] & 7U;
        std::string_view bytes;
        if (op == 1 || op == 2) {
            std::size_t length = at < size ? data[at++] : 0;
            length = length < size - at ? length : size - at;
            bytes = std::string_view(reinterpret_cast<const char*>(data + at), length);
            at += length;
        }
        run.Step(op, bytes, anyOrder);
    }
    return 0;
}
