#include "ui/widgets/LongLines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace hexmonger {

namespace {

void SetShapesKept(const QTextBlock& block, bool kept) {
    if (block.isValid() && block.layout() != nullptr) {
        block.layout()->setCacheEnabled(kept);
    }
}

// Marks a block whose break before it is there for display only.
constexpr int kDisplayBreakProperty = QTextFormat::UserProperty + 1;

bool FollowsDisplayBreak(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().boolProperty(kDisplayBreakProperty);
}

void SetFollowsDisplayBreak(const QTextBlock& block, bool follows) {
    QTextBlockFormat format = block.blockFormat();
    if (follows) {
        format.setProperty(kDisplayBreakProperty, true);
    } else {
        format.clearProperty(kDisplayBreakProperty);
    }
    QTextCursor(block).setBlockFormat(format);
}

bool AtDisplayBreakAfter(const QTextCursor& cursor) {
    return cursor.atBlockStart() && FollowsDisplayBreak(cursor.block());
}

bool AtDisplayBreakBefore(const QTextCursor& cursor) {
    return cursor.atBlockEnd() && FollowsDisplayBreak(cursor.block().next());
}

// Every line end the document knows ("\r\n", "\r", paragraph and frame
// marks) as "\n", so that each "\n" is one break between blocks.
QString WithPlainLineEnds(QString text) {
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    for (const char16_t mark : {u'\u2029', u'\uFDD0', u'\uFDD1'}) {
        text.replace(QChar(mark), u'\n');
    }
    return text;
}

// `text` (its line ends "\n") with a break put into each line longer than
// `LongTextEdit::kDisplayPiece` after every piece of that length; `displayBreak`
// says of each break of the result in turn whether it is one of those.
QString WithDisplayBreaks(const QString& text, std::vector<bool>& displayBreak) {
    displayBreak.clear();
    constexpr qsizetype kPiece = LongTextEdit::kDisplayPiece;
    bool anyLong = false;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        end = end < 0 ? text.size() : end;
        anyLong = anyLong || end - start > kPiece;
        start = end + 1;
    }
    if (!anyLong) {
        displayBreak.assign(static_cast<std::size_t>(text.count(u'\n')), false);
        return text;
    }
    QString shown;
    shown.reserve(text.size() + text.size() / kPiece + 1);
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        end = end < 0 ? text.size() : end;
        while (end - start > kPiece) {
            qsizetype cut = start + kPiece;
            if (text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate()) {
                ++cut;  // never between the halves of a character
            }
            shown += QStringView(text).sliced(start, cut - start);
            shown += u'\n';
            displayBreak.push_back(true);
            start = cut;
        }
        shown += QStringView(text).sliced(start, end - start);
        if (end < text.size()) {
            shown += u'\n';
            displayBreak.push_back(false);
        }
        start = end + 1;
    }
    return shown;
}

}  // namespace

void KeepCursorLineShaped(QPlainTextEdit& edit) {
    // The line kept so far; a line the cursor leaves is freed at its next layout.
    // It is held by a cursor, which edits move along, and not by a block: a
    // block an edit removed leaves its handle pointing at a freed place, where
    // asking for its layout would make one that nothing frees.
    auto kept = std::make_shared<QTextCursor>();
    const auto keep = [kept](const QTextBlock& block) {
        const QTextBlock before = kept->isNull() ? QTextBlock() : kept->block();
        if (block == before) {
            return;
        }
        SetShapesKept(before, false);
        SetShapesKept(block, true);
        *kept = QTextCursor(block);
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
    // Keys and pastes cut a block they make long within their own step to
    // undo. Anything else that does (an edit from the context menu, say) is
    // cut once it is done: the document is not changed inside its own change.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (m_splitPending || IsPasting() || !HasLongBlock(position, position + added)) {
            return;
        }
        m_splitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_splitPending = false;
            // After an undo a cut would be a new edit and take the redo away;
            // what an undo brings back was cut when it was first made.
            if (IsPasting() || document()->availableRedoSteps() > 0) {
                return;
            }
            QTextCursor step(document());
            step.joinPreviousEditBlock();
            SplitLongBlocks(0, document()->characterCount());
            step.endEditBlock();
        });
    });
}

bool LongTextEdit::HasLongBlock(int from, int to) const {
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() - 1 > 2 * kDisplayPiece) {
            return true;
        }
        if (block == last) {
            break;
        }
    }
    return false;
}

void LongTextEdit::SplitLongBlocks(int from, int to) {
    std::vector<int> longBlocks;
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() - 1 > 2 * kDisplayPiece) {
            longBlocks.push_back(block.blockNumber());
        }
        if (block == last) {
            break;
        }
    }
    QTextCursor cursor(document());
    // From the last block back, so that the numbers of those before hold.
    for (auto number = longBlocks.rbegin(); number != longBlocks.rend(); ++number) {
        const QTextBlock block = document()->findBlockByNumber(*number);
        QTextBlockFormat format = block.blockFormat();
        format.setProperty(kDisplayBreakProperty, true);
        const QString text = block.text();
        std::vector<int> cuts;
        for (qsizetype start = 0; text.size() - start > kDisplayPiece;) {
            qsizetype cut = start + kDisplayPiece;
            if (text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate()) {
                ++cut;  // never between the halves of a character
            }
            cuts.push_back(block.position() + static_cast<int>(cut));
            start = cut;
        }
        for (auto at = cuts.rbegin(); at != cuts.rend(); ++at) {
            cursor.setPosition(*at);
            cursor.insertBlock(format);
        }
        m_mayHaveDisplayBreaks = true;
    }
}

QString LongTextEdit::Text() const {
    return WithoutDisplayBreaks(toPlainText(), 0);
}

void LongTextEdit::SetText(const QString& text) {
    FinishPaste();
    std::vector<bool> displayBreak;
    const QString shown = WithDisplayBreaks(WithPlainLineEnds(text), displayBreak);
    if (std::find(displayBreak.begin(), displayBreak.end(), true) == displayBreak.end()) {
        setPlainText(text);
        m_mayHaveDisplayBreaks = false;  // none, and no undo brings one back
        return;
    }
    setPlainText(shown);
    m_mayHaveDisplayBreaks = true;
    // Marking the breaks is no step to undo, as setting the text is none.
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextBlock block = document()->firstBlock().next();
    for (const bool isDisplayBreak : displayBreak) {
        if (isDisplayBreak) {
            SetFollowsDisplayBreak(block, true);
        }
        block = block.next();
    }
    document()->setUndoRedoEnabled(undo);
}

std::vector<int> LongTextEdit::DisplayBreaks(int from, int to) const {
    std::vector<int> breaks;
    if (!m_mayHaveDisplayBreaks) {
        return breaks;
    }
    // Blocks share a few formats: each is read once.
    std::vector<std::pair<int, bool>> formats;
    for (QTextBlock block = document()->findBlock(from).next();
         block.isValid() && block.position() - 1 < to; block = block.next()) {
        const int index = block.blockFormatIndex();
        auto known = std::find_if(formats.begin(), formats.end(),
                                  [index](const auto& format) { return format.first == index; });
        if (known == formats.end()) {
            known = formats.insert(known, {index, FollowsDisplayBreak(block)});
        }
        if (known->second) {
            breaks.push_back(block.position() - 1);
        }
    }
    return breaks;
}

int LongTextEdit::DocumentPosition(int textPosition, bool endOfRange) const {
    int position = textPosition;
    for (const int breakAt : DisplayBreaks(0, document()->characterCount())) {
        if (breakAt > position || (breakAt == position && endOfRange)) {
            break;
        }
        ++position;
    }
    return std::min(position, document()->characterCount() - 1);
}

int LongTextEdit::TextPosition(int documentPosition) const {
    return documentPosition - static_cast<int>(DisplayBreaks(0, documentPosition).size());
}

QString LongTextEdit::WithoutDisplayBreaks(const QString& plain, int from) const {
    const std::vector<int> breaks = DisplayBreaks(from, from + static_cast<int>(plain.size()));
    if (breaks.empty()) {
        return plain;
    }
    QString text;
    text.reserve(plain.size());
    qsizetype copied = 0;  // of `plain`
    for (const int breakAt : breaks) {
        text += QStringView(plain).sliced(copied, breakAt - from - copied);
        copied = breakAt - from + 1;
    }
    text += QStringView(plain).sliced(copied);
    return text;
}

QMimeData* LongTextEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(WithoutDisplayBreaks(cursor.selection().toPlainText(), cursor.selectionStart()));
    return data;
}

void LongTextEdit::InsertText(QTextCursor& cursor, const QString& text) {
    std::vector<bool> displayBreak;
    const QString shown = WithDisplayBreaks(WithPlainLineEnds(text), displayBreak);
    // Each new block takes the format of the block the text goes into, and
    // so whether a display break comes before it: set where that is wrong.
    const bool taken = FollowsDisplayBreak(cursor.block());
    const int firstNew = cursor.blockNumber() + 1;
    cursor.insertText(shown);
    if (!taken && std::find(displayBreak.begin(), displayBreak.end(), true) == displayBreak.end()) {
        return;
    }
    m_mayHaveDisplayBreaks = true;
    QTextBlock block = document()->findBlockByNumber(firstNew);
    for (const bool isDisplayBreak : displayBreak) {
        if (isDisplayBreak != taken) {
            SetFollowsDisplayBreak(block, isDisplayBreak);
        }
        block = block.next();
    }
}

namespace {

// The keys that step over characters or words, and so could stop at a display break.
enum class Edit : std::uint8_t { Move, Select, Delete };
struct Step {
    QKeySequence::StandardKey key;
    bool back;
    QTextCursor::MoveOperation move;
    Edit edit;
};
constexpr Step kSteps[] = {
    {QKeySequence::MoveToPreviousChar, true, QTextCursor::PreviousCharacter, Edit::Move},
    {QKeySequence::SelectPreviousChar, true, QTextCursor::PreviousCharacter, Edit::Select},
    {QKeySequence::MoveToPreviousWord, true, QTextCursor::PreviousWord, Edit::Move},
    {QKeySequence::SelectPreviousWord, true, QTextCursor::PreviousWord, Edit::Select},
    {QKeySequence::DeleteStartOfWord, true, QTextCursor::PreviousWord, Edit::Delete},
    {QKeySequence::MoveToNextChar, false, QTextCursor::NextCharacter, Edit::Move},
    {QKeySequence::SelectNextChar, false, QTextCursor::NextCharacter, Edit::Select},
    {QKeySequence::MoveToNextWord, false, QTextCursor::NextWord, Edit::Move},
    {QKeySequence::SelectNextWord, false, QTextCursor::NextWord, Edit::Select},
    {QKeySequence::DeleteEndOfWord, false, QTextCursor::NextWord, Edit::Delete},
    {QKeySequence::Delete, false, QTextCursor::NextCharacter, Edit::Delete},
};

const Step* StepOf(QKeyEvent* event) {
    // Backspace (with Shift too) is no standard key of its own.
    static constexpr Step kBackspace{QKeySequence::UnknownKey, true, QTextCursor::PreviousCharacter,
                                     Edit::Delete};
    if (event->key() == Qt::Key_Backspace &&
        (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        return &kBackspace;
    }
    for (const Step& step : kSteps) {
        if (event->matches(step.key)) {
            return &step;
        }
    }
    return nullptr;
}

}  // namespace

bool LongTextEdit::CrossDisplayBreak(QKeyEvent* event) {
    QTextCursor cursor = textCursor();
    if (const Step* step = StepOf(event)) {
        // Moving with a selection only ends it, and deleting one deletes it,
        // as Qt does; a key at a break steps over the break first, as on one
        // line. (A word that a break cuts is two words to the word keys.)
        const auto atBreak = step->back ? AtDisplayBreakAfter : AtDisplayBreakBefore;
        if ((step->edit != Edit::Select && cursor.hasSelection()) ||
            (step->edit == Edit::Delete && isReadOnly()) || !atBreak(cursor)) {
            return false;
        }
        const auto mode =
            step->edit == Edit::Select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        while (atBreak(cursor)) {
            cursor.setPosition(cursor.position() + (step->back ? -1 : 1), mode);
        }
        if (step->edit == Edit::Delete) {
            // The break stays: only what the key deletes on one line goes.
            if (step->move == QTextCursor::PreviousCharacter) {
                cursor.deletePreviousChar();
            } else if (step->move == QTextCursor::NextCharacter) {
                cursor.deleteChar();
            } else {
                cursor.movePosition(step->move, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
        } else {
            cursor.movePosition(step->move, mode);
        }
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !isReadOnly() &&
               FollowsDisplayBreak(document()->findBlock(cursor.selectionStart()))) {
        // A new line begins a line of the text, whatever block it breaks.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        QTextBlockFormat format = cursor.blockFormat();
        format.clearProperty(kDisplayBreakProperty);
        cursor.insertBlock(format);
        cursor.endEditBlock();
    } else {
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void LongTextEdit::keyPressEvent(QKeyEvent* event) {
    // A key that may make a block too long (one typed at the limit, a
    // selection over several blocks deleted) is a step of its own, which
    // takes the cut with it; other keys keep Qt's joining of typed letters.
    const QTextCursor cursor = textCursor();
    const bool mayGrow = !isReadOnly() && !IsPasting() &&
                         (cursor.block().length() - 1 >= 2 * kDisplayPiece ||
                          document()->findBlock(cursor.selectionStart()) !=
                              document()->findBlock(cursor.selectionEnd()));
    QTextCursor step(document());
    if (mayGrow) {
        step.beginEditBlock();
    }
    if (!CrossDisplayBreak(event)) {
        QPlainTextEdit::keyPressEvent(event);
    }
    if (mayGrow) {
        const int at = textCursor().position();
        SplitLongBlocks(at, at);
        step.endEditBlock();
    }
}

void LongTextEdit::insertFromMimeData(const QMimeData* source) {
    if (IsPasting() || isReadOnly() || source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (source->text().size() <= kPastePiece) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        const int from = cursor.position();
        InsertText(cursor, source->text());
        SplitLongBlocks(from, cursor.position());
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    m_paste = WithPlainLineEnds(source->text());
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
    // A piece ends after a line's end where it can, so that no line is laid
    // out once per piece; a line longer than a piece is cut between characters.
    qsizetype end = m_paste.size();
    if (end - m_pasted > kPastePiece) {
        const qsizetype lineEndBefore = m_paste.lastIndexOf(u'\n', m_pasted + kPastePiece);
        end = lineEndBefore >= m_pasted ? lineEndBefore + 1 : m_pasted + kPastePiece;
        if (m_paste[end - 1].isHighSurrogate() && m_paste[end].isLowSurrogate()) {
            ++end;
        }
    }
    m_pasteCursor.joinPreviousEditBlock();
    const int from = m_pasteCursor.position();
    InsertText(m_pasteCursor, m_paste.sliced(m_pasted, end - m_pasted));
    SplitLongBlocks(from, m_pasteCursor.position());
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
