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
//
// Even kept shaped, a line is laid out whole at every change to it: a key
// typed into a line of a megabyte costs most of a tenth of a second.
// `LongTextEdit` therefore holds a long line in several blocks of the
// document, each of at most about `kDisplayPiece` characters. The breaks
// between them are for display only: they are marked in the blocks' format,
// left out of Text(), of copies and of positions, and the keys that would
// stop at them (arrows, Backspace, Delete, Enter) work as on one line.

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <vector>

namespace hexmonger {

/** Keeps the shaped glyphs of the line that holds `edit`'s cursor, as the cursor moves. */
void KeepCursorLineShaped(QPlainTextEdit& edit);

/**
 * A plain text box for text of any size: it keeps its cursor line's shapes,
 * holds a long line in display pieces, and takes a paste of more than
 * `kPastePiece` characters in pieces. While a paste goes in, the box is
 * read-only and shows a busy cursor; the text comes out as pasted, and one
 * undo takes all of it back. Read and set its text with Text() and
 * SetText(), not toPlainText() and setPlainText(), and turn positions in
 * the text into the document's with DocumentPosition().
 */
class LongTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    /** About how many characters go in at each turn of the event loop. */
    static constexpr qsizetype kPastePiece = 128 * 1024;

    /** At most about how many characters of a line one block of the document holds. */
    static constexpr qsizetype kDisplayPiece = 8 * 1024;

    explicit LongTextEdit(QWidget* parent = nullptr);

    /** The text, without the breaks that are there for display only. */
    QString Text() const;
    /** Puts `text` in place of the whole text, as setPlainText() does (no undo). */
    void SetText(const QString& text);
    /**
     * The place in the document of the character at `textPosition` in Text(),
     * kept within the document. At a display break, the place after it, or
     * before it when `endOfRange`, so that a range ends on the line it covers.
     */
    int DocumentPosition(int textPosition, bool endOfRange = false) const;
    /** The place in Text() of the document's `documentPosition`. */
    int TextPosition(int documentPosition) const;

    /** True while a paste is still going in. */
    bool IsPasting() const { return !m_paste.isNull(); }
    /** Puts in at once whatever a paste has still to put in. */
    void FinishPaste();

signals:
    /** A paste began to go in piece by piece, or it is all in. */
    void PastingChanged(bool pasting);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PasteNextPiece();
    /** Inserts `text` at `cursor`, a long line in display pieces; no step of its own to undo. */
    void InsertText(QTextCursor& cursor, const QString& text);
    /** The places in the document of the display breaks in [from, to), in order. */
    std::vector<int> DisplayBreaks(int from, int to) const;
    /** `plain`, the document's plain text from `from` on, without its display breaks. */
    QString WithoutDisplayBreaks(const QString& plain, int from) const;
    /** Handles a key that would stop at or delete a display break; false for any other. */
    bool CrossDisplayBreak(QKeyEvent* event);
    /** True when a block of those that hold [from, to] is longer than twice a display piece. */
    bool HasLongBlock(int from, int to) const;
    /** Cuts each such block into display pieces, within whatever step to undo is open. */
    void SplitLongBlocks(int from, int to);

    QString m_paste;  // what is being pasted; null when nothing is
    qsizetype m_pasted = 0;
    QTextCursor m_pasteCursor;  // where the next piece goes
    // False while the document has had no display break since it was last
    // set: its text is then the document's plain text.
    bool m_mayHaveDisplayBreaks = false;
    bool m_splitPending = false;  // a block grew too long; SplitLongBlocks is on its way
};

}  // namespace hexmonger
