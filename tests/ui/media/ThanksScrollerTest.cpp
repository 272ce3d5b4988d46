#include "ui/media/ThanksScroller.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

#include "ui/main/Twips.h"
#include "ui/media/Credits.h"

namespace hexmonger {

namespace {

// The strip holds its text as lines of a document, where a CR LF pair is a
// single line break.
QString AsShown(const std::string& text) {
    return QString::fromLatin1(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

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
        QCOMPARE(strip->objectName(), QStringLiteral("Text1"));
        QCOMPARE(strip->parentWidget(), m_window.get());
        QCOMPARE(strip->geometry(), TwipsRect(0, 4800, 6495, 375));
        QVERIFY(!strip->isEnabled());
        QVERIFY(!strip->document()->isUndoRedoEnabled());
        QCOMPARE(strip->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(strip->toPlainText(), AsShown(credits::InitialText()));
        QCOMPARE(m_scroller->Timer2()->interval(), 20);
        QVERIFY(!m_scroller->Timer2()->isActive());
        QVERIFY(m_heights.empty());
    }

    void switchingOnEnlargesAndScrollsFromTheInitialText() {
        QCOMPARE(m_scroller->Thanks_Click(false), true);
        QCOMPARE(m_heights, std::vector<int>{5190});
        QVERIFY(m_scroller->Timer2()->isActive());

        const QString initial = AsShown(credits::InitialText());
        for (int tick = 1; tick <= 150; ++tick) {  // past the end of the first line
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Text1()->toPlainText(), initial.mid(150));
    }

    void timer2DrivesTheScroll() {
        m_scroller->Thanks_Click(false);
        const int before = m_scroller->Text1()->toPlainText().size();
        QTRY_VERIFY_WITH_TIMEOUT(m_scroller->Text1()->toPlainText().size() <= before - 5, 2000);
    }

    void switchingOffMidScrollPutsTheRestoreTextBackWhole() {
        m_scroller->Thanks_Click(false);
        for (int tick = 0; tick < 300; ++tick) {
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Thanks_Click(true), false);
        QCOMPARE(m_heights, (std::vector<int>{5190, 4740}));
        QVERIFY(!m_scroller->Timer2()->isActive());
        QCOMPARE(m_scroller->Text1()->toPlainText(), QString::fromLatin1(credits::RestoreText()));
        QVERIFY(!m_scroller->Text1()->document()->isUndoRedoEnabled());
    }

    void everyLaterSwitchOnScrollsTheRestoreTextFromItsStart() {
        const QString restore = QString::fromLatin1(credits::RestoreText());
        for (int round = 0; round < 3; ++round) {
            QVERIFY(m_scroller->Thanks_Click(false));
            for (int tick = 0; tick < 7; ++tick) {
                m_scroller->Timer2_Timer();
            }
            QVERIFY(!m_scroller->Thanks_Click(true));
            QVERIFY(m_scroller->Thanks_Click(false));
            m_scroller->Timer2_Timer();
            QCOMPARE(m_scroller->Text1()->toPlainText(), restore.mid(1));
            QVERIFY(!m_scroller->Thanks_Click(true));
        }
        QCOMPARE(m_heights.size(), std::size_t{12});
        QCOMPARE(m_heights.back(), 4740);
    }

    void anEmptiedStripStaysEmpty() {
        m_scroller->Thanks_Click(false);
        const int length = m_scroller->Text1()->toPlainText().size();
        for (int tick = 0; tick < length; ++tick) {
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Text1()->toPlainText(), QString());
        for (int tick = 0; tick < 5; ++tick) {
            m_scroller->Timer2_Timer();
        }
        QCOMPARE(m_scroller->Text1()->toPlainText(), QString());
        QVERIFY(m_scroller->Timer2()->isActive());
    }

    void aTickIsCheapOnTheLongestLine() {
        // The restore text is one line of 3,985 characters: the worst case
        // for relaying out the strip after each deletion.
        m_scroller->Thanks_Click(false);
        m_scroller->Thanks_Click(true);
        m_window->resize(440, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        constexpr int kTicks = 400;
        QElapsedTimer clock;
        clock.start();
        for (int tick = 0; tick < kTicks; ++tick) {
            m_scroller->Timer2_Timer();
            m_scroller->Text1()->repaint();
        }
        const double perTick = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kTicks;
        qInfo("one tick with its repaint: %.3f ms", perTick);
        // Well inside the 20 ms between ticks, even on a busy machine.
        QVERIFY2(perTick < 10.0, qPrintable(QString::number(perTick)));
    }

private:
    std::unique_ptr<QWidget> m_window;
    ThanksScroller* m_scroller = nullptr;
    std::vector<int> m_heights;
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::ThanksScrollerTest)
#include "ThanksScrollerTest.moc"
