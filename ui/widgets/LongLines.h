#pragma once

// Long lines and big pastes made cheap in a QPlainTextEdit.
//
// Qt frees the shaped glyphs of a line once it is laid out, so drawing the
// blinking cursor and finding its place shape the cursor's whole line again
// each time: for a line of a megabyte, a tenth of a second at every blink and
// several times per key. Keeping the shapes of the cursor's line (and of that
// line only) makes the blink cheap and each key cost one layout.
//
// A paste of megabytes, put in at once, holds the window for as long as the
// document takes to split it into lines; `LongTextEdit` puts such a paste in a
// piece at a time, a turn of the event loop apart, as one step to undo.

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace hexmonger {

/** Keeps the shaped glyphs of the line that holds `edit`'s cursor, as the cursor moves. */
void KeepCursorLineShaped(QPlainTextEdit& edit);

/**
 * A plain text box for text of any size: it keeps its cursor line's shapes,
 * and takes a paste of more than `kPastePiece` characters in pieces of whole
 * lines. While a paste goes in, the box is read-only and shows a busy cursor;
 * the text comes out as pasted, and one undo takes all of it back.
 */
class LongTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    /** About how many characters go in at each turn of the event loop. */
    static constexpr qsizetype kPastePiece = 128 * 1024;

    explicit LongTextEdit(QWidget* parent = nullptr);

    /** True while a paste is still going in. */
    bool IsPasting() const { return !m_paste.isNull(); }
    /** Puts in at once whatever a paste has still to put in. */
    void FinishPaste();

signals:
    /** A paste began to go in piece by piece, or it is all in. */
    void PastingChanged(bool pasting);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void PasteNextPiece();

    QString m_paste;  // what is being pasted; null when nothing is
    qsizetype m_pasted = 0;
    QTextCursor m_pasteCursor;  // where the next piece goes
};

}  // namespace hexmonger
