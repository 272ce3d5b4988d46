/*
 * Tests ThanksScroller, which puts a disabled one-line text strip, Text1, on a parent window and
 * scrolls credits by dropping one character per Timer2 tick. Thanks_Click(false) switches it on,
 * reports a taller height through the callback and starts the timer. Thanks_Click(true) switches
 * it off, stops the timer, reports a shorter height and loads RestoreText, which every later
 * switch-on scrolls from its start. Text() holds the whole remaining text while the strip holds
 * only a visible piece. The last test therefore compares the strip's pixels with WholeTextStrip,
 * which holds everything.
 */
#include "ui/media/ThanksScroller.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

#include "ui/media/Credits.h"
#include "ui/widgets/Twips.h"

#include "tests/support/ControlNames.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {

namespace {

// The strip holds its text as lines of a document, where a CR LF pair is a
// single line break.
QString AsShown(const std::string& text) {
    // Each byte becomes one character, and each CR LF pair becomes one newline. One tick then
    // removes exactly one character of the text as the strip counts it.
    return QString::fromLatin1(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The strip as it would be holding the whole text and losing its first
// character every tick: the reference for what the user must see.
class WholeTextStrip : public QPlainTextEdit {
public:
    // Copies geometry, font, palette, document margin and viewport placement from the real strip,
    // so the same text renders to the same pixels. It is disabled like the strip so both draw with
    // the same disabled colours.
    WholeTextStrip(const QPlainTextEdit& like, QWidget* parent) : QPlainTextEdit(parent) {
        setGeometry(like.geometry());
        setFont(like.font());
        setPalette(like.palette());
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
        document()->setDocumentMargin(like.document()->documentMargin());
        // The same view inside the same frame.
        const QRect view = like.viewport()->geometry();
        const int frame = like.frameWidth();
        // Each margin is the gap between the frame's inner edge and the strip's viewport. The
        // right one is width - frame - (view.left() + view.width()), so both viewports land at the
        // same rectangle.
        setViewportMargins(view.left() - frame, view.top() - frame,
                           like.width() - frame - view.left() - view.width(),
                           like.height() - frame - view.top() - view.height());
        setEnabled(false);
    }

    // Deletes the document's first character. When that is a line break, the next line moves up to
    // become the first.
    void Tick() { QTextCursor(document()).deleteChar(); }
};

}  // namespace

class ThanksScrollerTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_window = std::make_unique<QWidget>();
        m_heights.clear();
        m_scroller =
            new ThanksScroller(m_window.get(), [this](int height) { m_heights.push_back(height); });
    }
    void cleanup() { m_window.reset(); }

    void startsOffWithTheInitialTextInADisabledOneLineStrip() {
        QPlainTextEdit* strip = m_scroller->Text1();
        QCOMPARE(strip->objectName(), QString(controls::kThanksStrip));
        QCOMPARE(strip->parentWidget(), m_window.get());
        QCOMPARE(strip->geometry(), TwipsRect(0, 4800, 6495, 375));
        QVERIFY(!strip->isEnabled());
        QVERIFY(!strip->document()->isUndoRedoEnabled());
        QCOMPARE(strip->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(strip->toPlainText(), AsShown(credits::InitialText()));
        QCOMPARE(m_scroller->Text(), AsShown(credits::InitialText()));
        QCOMPARE(m_scroller->Timer2()->interval(), 20);
        QVERIFY(!m_scroller->Timer2()->isActive());
        QVERIFY(m_heights.empty());
    }

    void switchingOnEnlargesAndScrollsFromTheInitialText() {
        QCOMPARE(m_scroller->Thanks_Click(false), true);
        QCOMPARE(m_heights, std::vector<int>{5190});
        QVERIFY(m_scroller->Timer2()->isActive());

        const QString initial = AsShown(credits::InitialText());
        // The first line is 141 spaces plus a newline, 142 characters. After 150 ticks the text
        // starts 8 characters into the second line.
        for (int tick = 1; tick <= 150; ++tick) {  // past the end of the first line
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Text(), initial.mid(150));
        // The strip holds the visible start of the first line.
        QVERIFY(initial.mid(150).startsWith(m_scroller->Text1()->toPlainText()));
        // The strip holds no line break: it shows only the start of the current first line.
        QVERIFY(!m_scroller->Text1()->toPlainText().contains(QLatin1Char('\n')));
    }

    void timer2DrivesTheScroll() {
        m_scroller->Thanks_Click(false);
        const int before = m_scroller->Text().size();
        QTRY_VERIFY_WITH_TIMEOUT(m_scroller->Text().size() <= before - 5, 2000);
    }

    void switchingOffMidScrollPutsTheRestoreTextBackWhole() {
        m_scroller->Thanks_Click(false);
        for (int tick = 0; tick < 300; ++tick) {
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Thanks_Click(true), false);
        // Heights pile up in order: 5190 on switching on, 4740 on switching off.
        QCOMPARE(m_heights, (std::vector<int>{5190, 4740}));
        QVERIFY(!m_scroller->Timer2()->isActive());
        QCOMPARE(m_scroller->Text1()->toPlainText(), QString::fromLatin1(credits::RestoreText()));
        QCOMPARE(m_scroller->Text(), QString::fromLatin1(credits::RestoreText()));
        QVERIFY(!m_scroller->Text1()->document()->isUndoRedoEnabled());
    }

    void everyLaterSwitchOnScrollsTheRestoreTextFromItsStart() {
        const QString restore = QString::fromLatin1(credits::RestoreText());
        // Each round switches on, scrolls, switches off, switches on again and ticks once. The
        // text must then be RestoreText minus its first character, so scrolling restarts rather
        // than resumes. Four height reports per round give 12 over three rounds.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(m_scroller->Thanks_Click(false));
            for (int tick = 0; tick < 7; ++tick) {
                m_scroller->Timer2_Timer();
            }
            QVERIFY(!m_scroller->Thanks_Click(true));
            QVERIFY(m_scroller->Thanks_Click(false));
            m_scroller->Timer2_Timer();
            QCOMPARE(m_scroller->Text(), restore.mid(1));
            QVERIFY(!m_scroller->Thanks_Click(true));
        }
        QCOMPARE(m_heights.size(), std::size_t{12});
        QCOMPARE(m_heights.back(), 4740);
    }

    void anEmptiedStripStaysEmpty() {
        m_scroller->Thanks_Click(false);
        const int length = m_scroller->Text().size();
        for (int tick = 0; tick < length; ++tick) {
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Text(), QString());
        QCOMPARE(m_scroller->Text1()->toPlainText(), QString());
        // Ticks past the end keep both texts empty, and the timer keeps running.
        for (int tick = 0; tick < 5; ++tick) {
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Text(), QString());
        QCOMPARE(m_scroller->Text1()->toPlainText(), QString());
        QVERIFY(m_scroller->Timer2()->isActive());
    }

    void looksAsIfTheWholeTextScrolledThrough() {
        m_window->resize(440, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QPlainTextEdit* strip = m_scroller->Text1();
        WholeTextStrip whole(*strip, m_window.get());
        whole.show();
        // Through the end of the first two lines of the initial text, then
        // the whole restore text, a single line, to its end.
        struct Run {
            QString text;
            int ticks;
        };
        // The first run scrolls 420 characters of the initial text. Then the strip is switched off
        // and on again, which loads RestoreText, and the second run scrolls all of it.
        const Run runs[] = {{AsShown(credits::InitialText()), 420},
                            {QString::fromLatin1(credits::RestoreText()), 4000}};
        bool first = true;
        for (const Run& run : runs) {
            if (!first) {
                m_scroller->Thanks_Click(true);
            }
            first = false;
            QVERIFY(m_scroller->Thanks_Click(false));
            whole.setPlainText(run.text);
            // tick <= run.ticks makes run.ticks + 1 ticks in all.
            for (int tick = 0; tick <= run.ticks; ++tick) {
                // Every tick where lines change hands, every few elsewhere.
                if (tick < 300 || tick % 7 == 0 || run.ticks - tick < 20) {
                    QVERIFY2(strip->grab().toImage() == whole.grab().toImage(),
                             qPrintable(QStringLiteral("differs at tick %1").arg(tick)));
                    // However long the line, the strip lays out a short piece.
                    QVERIFY(strip->toPlainText().size() < 600);
                }
                m_scroller->Timer2_Timer();
                whole.Tick();
            }
        }
        // The 4001 ticks of the second run exceed the 3985 characters of RestoreText, so nothing
        // is left.
        QCOMPARE(m_scroller->Text(), QString());
    }

private:
    std::unique_ptr<QWidget> m_window;
    ThanksScroller* m_scroller = nullptr;
    std::vector<int> m_heights;
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::ThanksScrollerTest)
#include "ThanksScrollerTest.moc"
