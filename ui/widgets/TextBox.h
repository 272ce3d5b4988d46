#pragma once

// A single-line text box whose length limit governs only what the user types
// or pastes. QLineEdit::setMaxLength also cuts text that the program sets, so
// the limit is kept by a validator instead, and only while a user edit is
// being processed: text put into the box by the program is never cut. A box
// without a limit takes text of any length; where typing or a paste meets the
// limit, a tip under the box says so.

#include <QLineEdit>

namespace hexmonger {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    /** Limits what the user may type to `limit` characters; 0 lifts the limit. */
    void SetTypingLimit(int limit);
    /** The typing limit, 0 when there is none. */
    int TypingLimit() const { return m_limit; }

protected:
    // The ways a user edits the text; each one marks its edit as typed.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;       // middle-button paste
    void contextMenuEvent(QContextMenuEvent* event) override;  // "Paste" of the menu

private:
    class LimitValidator;
    class TypingScope;

    void SayWhatWasCut() const;

    int m_limit = 0;
    bool m_typing = false;
    qsizetype m_lengthBeforeTyping = 0;
};

}  // namespace hexmonger
