#include "ui/media/ThanksScroller.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "ui/media/Credits.h"
#include "ui/widgets/Twips.h"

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
    const QChar leaving = m_text.front();
    m_text.remove(0, 1);
    if (!m_showsPart) {
        QTextCursor(m_text1->document()).deleteChar();
        return;
    }
    if (leaving == QLatin1Char('\n')) {
        ShowVisibleStart();  // the next line comes up
        return;
    }
    // The strip holds the start of the line, a little past its right edge:
    // a character leaves at the left each tick, and now and then a few join
    // at the right, so that each tick lays out a short piece, however long
    // the line (the restore text is one line of 3,985 characters).
    QTextCursor edit(m_text1->document());
    --m_shownLength;
    m_shownWidth -= Advance(leaving);
    if (m_shownWidth >= m_neededWidth || m_shownLength >= FirstLineLength(m_text)) {
        edit.deleteChar();
        return;
    }
    edit.beginEditBlock();
    edit.deleteChar();
    edit.movePosition(QTextCursor::End);
    edit.insertText(MoreOfTheLine());
    edit.endEditBlock();
}

void ThanksScroller::SetText(const QString& text) {
    m_text = text;
    m_showsPart = false;
    m_text1->setPlainText(m_text);
}

void ThanksScroller::ShowVisibleStart() {
    // Past the right edge by the text's two widest characters: the last characters
    // of a piece are the only ones laid out differently for missing their
    // successors. And a twentieth more, as the sum of the characters'
    // advances may exceed the width of the piece laid out by kerning's share.
    // So no character laid out differently ever shows.
    const QFontMetricsF metrics(m_text1->font());
    for (std::size_t c = 0; c < m_advances.size(); ++c) {
        m_advances[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    }
    qreal widest = 0;
    for (const QChar c : m_text) {
        widest = std::max(widest, Advance(c));
    }
    const qreal width = std::max(m_text1->viewport()->width(), m_text1->width());
    m_neededWidth = width + width / 20 + 2 * widest;
    m_showsPart = true;
    m_shownLength = 0;
    m_shownWidth = 0;
    m_text1->setPlainText(MoreOfTheLine());
}

QString ThanksScroller::MoreOfTheLine() {
    // A few characters' worth beyond what is needed, so that most ticks only
    // take one away.
    const qreal enough = m_neededWidth + 4 * m_advances[QLatin1Char('n').unicode()];
    const qsizetype lineLength = FirstLineLength(m_text);
    const qsizetype from = m_shownLength;
    while (m_shownLength < lineLength && m_shownWidth < enough) {
        m_shownWidth += Advance(m_text.at(m_shownLength));
        ++m_shownLength;
    }
    return m_text.mid(from, m_shownLength - from);
}

qreal ThanksScroller::Advance(QChar c) const {
    if (c.unicode() < m_advances.size()) {
        return m_advances[c.unicode()];
    }
    return QFontMetricsF(m_text1->font()).horizontalAdvance(c);
}

}  // namespace hexmonger
