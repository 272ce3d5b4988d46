#include "ui/widgets/LongLines.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <memory>

namespace hexmonger {

namespace {

void SetShapesKept(const QTextBlock& block, bool kept) {
    if (block.isValid() && block.layout() != nullptr) {
        block.layout()->setCacheEnabled(kept);
    }
}

}  // namespace

void KeepCursorLineShaped(QPlainTextEdit& edit) {
    // The line kept so far; a line the cursor leaves is freed at its next layout.
    auto kept = std::make_shared<QTextBlock>();
    const auto keep = [kept](const QTextBlock& block) {
        if (block == *kept) {
            return;
        }
        SetShapesKept(*kept, false);
        SetShapesKept(block, true);
        *kept = block;
    };
    QTextDocument* document = edit.document();
    // An edit lays its line out before the cursor moves: keep that line's shapes from the start.
    QObject::connect(
        document, &QTextDocument::contentsChange, &edit,
        [document, keep](int position, int, int) { keep(document->findBlock(position)); });
    QObject::connect(&edit, &QPlainTextEdit::cursorPositionChanged, &edit,
                     [&edit, keep] { keep(edit.textCursor().block()); });
}

LongTextEdit::LongTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    KeepCursorLineShaped(*this);
}

void LongTextEdit::insertFromMimeData(const QMimeData* source) {
    if (IsPasting() || isReadOnly() || source == nullptr || !source->hasText() ||
        source->text().size() <= kPastePiece) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    m_paste = source->text();
    m_pasted = 0;
    m_pasteCursor = textCursor();
    // The first piece replaces the selection; the others join its step to undo.
    m_pasteCursor.beginEditBlock();
    m_pasteCursor.removeSelectedText();
    m_pasteCursor.endEditBlock();
    setReadOnly(true);
    viewport()->setCursor(Qt::BusyCursor);
    emit PastingChanged(true);
    PasteNextPiece();
}

void LongTextEdit::PasteNextPiece() {
    if (!IsPasting()) {
        return;
    }
    // A piece ends after a line's end, so that no line is laid out once per
    // piece; a line longer than a piece goes in whole.
    qsizetype end = m_paste.size();
    if (end - m_pasted > kPastePiece) {
        const qsizetype lineEnd = m_paste.indexOf(u'\n', m_pasted + kPastePiece);
        const qsizetype lineEndBefore = m_paste.lastIndexOf(u'\n', m_pasted + kPastePiece);
        end = lineEndBefore >= m_pasted ? lineEndBefore + 1
              : lineEnd >= 0            ? lineEnd + 1
                                        : end;
    }
    m_pasteCursor.joinPreviousEditBlock();
    m_pasteCursor.insertText(m_paste.sliced(m_pasted, end - m_pasted));
    m_pasteCursor.endEditBlock();
    m_pasted = end;
    if (m_pasted < m_paste.size()) {
        QTimer::singleShot(0, this, &LongTextEdit::PasteNextPiece);
        return;
    }
    m_paste = QString();
    setReadOnly(false);
    viewport()->setCursor(Qt::IBeamCursor);
    setTextCursor(m_pasteCursor);
    ensureCursorVisible();
    emit PastingChanged(false);
}

void LongTextEdit::FinishPaste() {
    while (IsPasting()) {
        PasteNextPiece();
    }
}

}  // namespace hexmonger
