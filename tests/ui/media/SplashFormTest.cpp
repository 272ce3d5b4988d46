/*
 * Exercises SplashForm, a frameless splash window constructed with a callback that opens the main
 * window. Timer1 runs once a second and hands over on its second tick, hiding the splash before
 * calling back. Timer2 runs every 250 ms and swaps each of four corners between a pair of images.
 * Most tests call the timer handlers directly to step ticks exactly. init builds a fresh splash
 * per test, and its callback records how often it ran and whether the splash was hidden at that
 * moment.
 */
#include "ui/media/SplashForm.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ui/media/Pictures.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

class SplashFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_calls = 0;
        m_hiddenWhenCalled = false;
        m_splash = std::make_unique<SplashForm>([this] {
            ++m_calls;
            m_hiddenWhenCalled = m_splash->isHidden();
        });
    }
    // Destroying the splash between tests keeps one test's running timers from ticking into the
    // next.
    void cleanup() { m_splash.reset(); }

    void isAFramelessWindowOfTheDesignSize() {
        QVERIFY(m_splash->isWindow());
        QVERIFY(m_splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(m_splash->size(), TwipsSize(9285, 4590));
        QCOMPARE(m_splash->Timer1()->interval(), 1000);
        QCOMPARE(m_splash->Timer2()->interval(), 250);
        QVERIFY(m_splash->Timer1()->isActive());
        QVERIFY(m_splash->Timer2()->isActive());
    }

    void showsCentredWithTheBackgroundUnscaled() {
        m_splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_splash.get()));
        const QRect screen = m_splash->screen()->availableGeometry();
        // A Manhattan distance of 2 allows centring to round by a pixel on each axis.
        QVERIFY((m_splash->frameGeometry().center() - screen.center()).manhattanLength() <= 2);

        const QImage shown = m_splash->grab().toImage();
        const QImage picture = pictures::SplashBackground().toImage();
        // Points away from the corner sprites, the last one at the far corner,
        // where a picture scaled to the window would differ.
        for (const QPoint point :
             {QPoint(5, 5), QPoint(300, 120), QPoint(200, 290), QPoint(618, 305)}) {
            // Equal pixels at these points show the background is drawn at one to one, not
            // stretched to the window.
            QCOMPARE(shown.pixel(point), picture.pixel(point));
        }
    }

    void mainWindowComesAtTheSecondTickOnly() {
        m_splash->show();
        // The first tick only counts; the callback must not run yet.
        m_splash->Timer1_Timer();
        QCOMPARE(m_calls, 0);
        QVERIFY(m_splash->isVisible());

        m_splash->Timer1_Timer();
        QCOMPARE(m_calls, 1);
        QVERIFY(m_hiddenWhenCalled);
        QVERIFY(m_splash->isHidden());

        // Later ticks keep raising TickCount to 7, but the handover happens once only.
        for (int tick = 0; tick < 5; ++tick) {
            m_splash->Timer1_Timer();
        }
        QCOMPARE(m_calls, 1);
        QCOMPARE(m_splash->TickCount(), 7);
        QVERIFY(m_splash->isHidden());
    }

    void timer1HandsOverAfterAboutTwoSeconds() {
        QElapsedTimer clock;
        clock.start();
        m_splash->show();
        QTRY_COMPARE_WITH_TIMEOUT(m_calls, 1, 4000);
        // At least 1900 ms must pass before the callback, two one-second ticks less some slack for
        // timer precision.
        QVERIFY(clock.elapsed() >= 1900);
        QVERIFY(m_splash->isHidden());
    }

    void startsWithTheOddImagesShown() {
        for (int number = 1; number <= 8; ++number) {
            // Images are numbered 1 to 8, and the odd numbers are shown at start. Numbers outside
            // that range give null.
            QCOMPARE(m_splash->Image(number)->isHidden(), number % 2 == 0);
            QVERIFY(m_splash->Image(number)->hasScaledContents());
        }
        QCOMPARE(m_splash->Image(0), nullptr);
        QCOMPARE(m_splash->Image(9), nullptr);
    }

    void eachTickSwapsEveryCornerAndEvenTicksRestoreTheStart_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("splashShown");
        QTest::newRow("one tick") << 1 << true;
        QTest::newRow("two ticks") << 2 << true;
        QTest::newRow("seven ticks") << 7 << true;
        QTest::newRow("ten ticks") << 10 << true;
        QTest::newRow("one tick while hidden") << 1 << false;
        QTest::newRow("four ticks while hidden") << 4 << false;
    }
    void eachTickSwapsEveryCornerAndEvenTicksRestoreTheStart() {
        QFETCH(int, ticks);
        QFETCH(bool, splashShown);
        m_splash->setVisible(splashShown);
        for (int tick = 0; tick < ticks; ++tick) {
            m_splash->Timer2_Timer();
        }
        // After an even number of ticks every corner is back on its first image. After 7 ticks the
        // second image of each pair shows.
        const bool firstShown = ticks % 2 == 0;
        for (int corner = 0; corner < 4; ++corner) {
            QCOMPARE(m_splash->ShowsFirstOfPair(corner), firstShown);
            // Corner c owns images 2c + 1 and 2c + 2, so corner 3 owns 7 and 8.
            QCOMPARE(m_splash->Image(corner * 2 + 1)->isHidden(), !firstShown);
            QCOMPARE(m_splash->Image(corner * 2 + 2)->isHidden(), firstShown);
        }
    }

private:
    std::unique_ptr<SplashForm> m_splash;
    int m_calls = 0;
    bool m_hiddenWhenCalled = false;
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::SplashFormTest)
#include "SplashFormTest.moc"
