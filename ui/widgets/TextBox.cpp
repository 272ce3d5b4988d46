#include "ui/widgets/TextBox.h"

#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace hexmonger {

// Cuts a typed or pasted insertion so that the text does not grow beyond the
// limit. A text that the program made longer may be kept at its length, but
// typing never lengthens it further.
class TextBox::LimitValidator : public QValidator {
public:
    explicit LimitValidator(const TextBox& box) : QValidator(nullptr), m_box(box) {}

    State validate(QString& input, int& pos) const override {
        if (!m_box.m_typing || m_box.m_limit <= 0) {
            return Acceptable;
        }
        const qsizetype allowed = std::max<qsizetype>(m_box.m_limit, m_box.m_lengthBeforeTyping);
        if (input.size() > allowed) {
            // The inserted characters end at the cursor: drop the last of them.
            qsizetype excess = input.size() - allowed;
            qsizetype start = std::clamp<qsizetype>(pos - excess, 0, allowed);
            // A character of two UTF-16 units (an emoji, say) that does not fit
            // goes whole: half of it would reach the code as a '?'.
            if (start > 0 && input.at(start - 1).isHighSurrogate() &&
                input.at(start).isLowSurrogate()) {
                --start;
                ++excess;
            }
            input.remove(start, excess);
            pos = static_cast<int>(start);
            m_box.SayWhatWasCut();
        }
        return Acceptable;
    }

private:
    const TextBox& m_box;
};

class TextBox::TypingScope {
public:
    explicit TypingScope(TextBox& box) : m_box(box), m_wasTyping(box.m_typing) {
        if (!m_wasTyping) {
            m_box.m_lengthBeforeTyping = m_box.text().size();
        }
        m_box.m_typing = true;
    }
    ~TypingScope() { m_box.m_typing = m_wasTyping; }
    TypingScope(const TypingScope&) = delete;
    TypingScope& operator=(const TypingScope&) = delete;

private:
    TextBox& m_box;
    bool m_wasTyping;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit keeps only 32767 characters unless told otherwise, and cuts
    // the rest without a word; a box's own limit is the validator's.
    setMaxLength(std::numeric_limits<int>::max());
    auto* validator = new LimitValidator(*this);
    validator->setParent(this);
    setValidator(validator);
}

void TextBox::SayWhatWasCut() const {
    // Nothing is cut silently: a tip under the box says why the text stopped.
    const QString tip = QStringLiteral("Only %1 characters fit here.").arg(m_limit);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), tip, const_cast<TextBox*>(this));
}

void TextBox::SetTypingLimit(int limit) {
    m_limit = std::max(limit, 0);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    TypingScope typing(*this);
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    TypingScope typing(*this);
    QLineEdit::inputMethodEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
    TypingScope typing(*this);
    QLineEdit::dropEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    TypingScope typing(*this);
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    TypingScope typing(*this);
    QLineEdit::contextMenuEvent(event);
}

}  // namespace hexmonger
