#include "ui/media/ThanksScroller.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "ui/main/Twips.h"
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

}  // namespace

ThanksScroller::ThanksScroller(QWidget* stripParent,
                               std::function<void(int clientHeightTwips)> setClientHeight)
    : QObject(stripParent),
      m_text1(CreateText1(stripParent)),
      m_timer2(new QTimer(this)),
      m_setClientHeight(std::move(setClientHeight)) {
    m_text1->setPlainText(QString::fromLatin1(credits::InitialText()));
    m_timer2->setInterval(20);
    connect(m_timer2, &QTimer::timeout, this, &ThanksScroller::Timer2_Timer);
}

bool ThanksScroller::Thanks_Click(bool checkedNow) {
    if (checkedNow) {
        m_setClientHeight(kClientHeightOff);
        m_timer2->stop();
        m_text1->setPlainText(QString::fromLatin1(credits::RestoreText()));
        return false;
    }
    m_setClientHeight(kClientHeightOn);
    m_timer2->start();
    return true;
}

void ThanksScroller::Timer2_Timer() {
    QTextDocument* document = m_text1->document();
    if (document->isEmpty()) {
        return;
    }
    // Deleting through a cursor touches only the first line's layout; setting
    // the shortened text again would lay out the whole document every tick.
    QTextCursor first(document);
    first.deleteChar();
}

}  // namespace hexmonger
