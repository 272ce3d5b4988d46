#include "ui/media/ThanksScroller.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/widgets/Twips.h"
#include "ui/media/Credits.h"

namespace hexmonger {

namespace {

// The strip is a little taller than a line of text: its view is narrowed to
// one line, centred, so that no part of the second line peeps in below.
class OneLineStrip : public QPlainTextEdit {
public:
    explicit OneLineStrip(QWidget* parent) : QPlainTextEdit(parent) {}

    void FitViewToOneLine() {
        document()->setDocumentMargin(0);
        const int inside = height() - 2 * frameWidth();
        const int line = QFontMetrics(font()).lineSpacing();
        const int spare = std::max(0, inside - line);
        setViewportMargins(2, spare / 2, 2, spare - spare / 2);
    }
};

QPlainTextEdit* CreateText1(QWidget* parent) {
    auto* strip = new OneLineStrip(parent);
    strip->setObjectName(QStringLiteral("Text1"));
    strip->setGeometry(TwipsRect(0, 4800, 6495, 375));
    // One line shows; the rest of the text waits below it, unwrapped and
    // without scroll bars.
    strip->setLineWrapMode(QPlainTextEdit::NoWrap);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->FitViewToOneLine();
    // Every tick edits the text; an undo stack would only grow.
    strip->setUndoRedoEnabled(false);
    // Disabled so that the user can neither select nor edit, but the thanks
    // are there to be read: keep the text in its normal colour.
    strip->setEnabled(false);
    QPalette ink = strip->palette();
    ink.setColor(QPalette::Disabled, QPalette::Text, ink.color(QPalette::Active, QPalette::Text));
    strip->setPalette(ink);
    return strip;
}

// The text as a text box holds it: a CR LF pair is one line break.
QString AsHeld(const std::string& text) {
    QTextDocument document;
    document.setPlainText(QString::fromLatin1(text));
    return document.toPlainText();
}

// The first line of a text, without its line break.
qsizetype FirstLineLength(const QString& text) {
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    return lineBreak < 0 ? text.size() : lineBreak;
}

}  // namespace

ThanksScroller::ThanksScroller(QWidget* stripParent,
                               std::function<void(int clientHeightTwips)> setClientHeight)
    : QObject(stripParent),
      m_text1(CreateText1(stripParent)),
      m_timer2(new QTimer(this)),
      m_setClientHeight(std::move(setClientHeight)) {
    SetText(AsHeld(credits::InitialText()));
    m_timer2->setInterval(20);
    connect(m_timer2, &QTimer::timeout, this, &ThanksScroller::Timer2_Timer);
}

bool ThanksScroller::Thanks_Click(bool checkedNow) {
    if (checkedNow) {
        m_setClientHeight(kClientHeightOff);
        m_timer2->stop();
        SetText(AsHeld(credits::RestoreText()));
        return false;
    }
    m_setClientHeight(kClientHeightOn);
    ShowVisibleStart();
    m_timer2->start();
    return true;
}

void ThanksScroller::Timer2_Timer() {
    if (m_text.isEmpty()) {
        return;
    }
    const bool lineEnded = m_text.front() == QLatin1Char('\n');
    m_text.remove(0, 1);
    if (m_shownLength == 0) {
        QTextCursor(m_text1->document()).deleteChar();
        return;
    }
    if (lineEnded) {
        ShowVisibleStart();  // the next line comes up
        return;
    }
    // The strip holds the start of the line: one character leaves at the
    // left and the next one joins at the right, so that each tick lays out a
    // short piece, however long the line (the restore text is one line of
    // 3,985 characters).
    QTextCursor edit(m_text1->document());
    edit.beginEditBlock();
    edit.deleteChar();
    if (m_shownLength <= FirstLineLength(m_text)) {
        edit.movePosition(QTextCursor::End);
        edit.insertText(m_text.at(m_shownLength - 1));
    }
    edit.endEditBlock();
}

void ThanksScroller::SetText(const QString& text) {
    m_text = text;
    m_shownLength = 0;
    m_text1->setPlainText(m_text);
}

void ThanksScroller::ShowVisibleStart() {
    m_shownLength = VisibleLength();
    m_text1->setPlainText(m_text.left(std::min(FirstLineLength(m_text), qsizetype{m_shownLength})));
}

int ThanksScroller::VisibleLength() const {
    // Enough characters to run past the strip's right edge whatever the text:
    // the strip's width over the narrowest character of the text, less a
    // pixel for kerning, and two more, so that the last characters (the only
    // ones laid out differently for missing their successor) lie beyond it.
    const QFontMetricsF metrics(m_text1->font());
    qreal narrowest = metrics.maxWidth();
    QSet<QChar> seen;
    for (const QChar c : m_text) {
        if (c != QLatin1Char('\n') && !seen.contains(c)) {
            seen.insert(c);
            narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
        }
    }
    const qreal width = std::max(m_text1->viewport()->width(), m_text1->width());
    return static_cast<int>(std::ceil(width / std::max(qreal{1}, narrowest - 1))) + 2;
}

}  // namespace hexmonger
