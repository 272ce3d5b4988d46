/*
 * Checks the About dialog through Qt Test: the random generator is seeded once per process, the
 * window has fixed flags and sizing, dancers start on set frames, and each timer tick gives every
 * dancer its own random frame. Dancer frames are identified by matching pixmap cache keys against
 * the dialog's four hidden frame labels. Modal runs are driven by registering a callback with
 * WhenModalShows before exec(), which the callback must end by hiding the box. TakeModalMisses is
 * expected to be zero after each driven run. The seeding test relies on running first, since
 * SeedCount is process-wide.
 */
#include "ui/media/About.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <array>
#include <set>

#include "ModalDriver.h"
#include "ui/widgets/Twips.h"

#include "tests/support/ControlNames.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {

namespace {

// Which dance frame a dancer shows: 0 to 3, or -1 for none of them.
int FrameShown(const About& about, const QLabel* dancer) {
    // A match means the dancer's pixmap shares the frame's pixmap data; an equal-looking image
    // loaded separately would have a different key.
    for (int index = 0; index < 4; ++index) {
        if (dancer->pixmap().cacheKey() == about.Frame(index)->pixmap().cacheKey()) {
            return index;
        }
    }
    // Returning -1 lets callers check with >= 0 that a dancer shows one of the frames.
    return -1;
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing has seeded the generator yet in this process.
    void seedsTheGeneratorOncePerRun() {
        // This holds only because QtTest runs private slots in declaration order and this slot
        // comes first.
        QCOMPARE(About::SeedCount(), 0);
        {
            About first;
            QCOMPARE(About::SeedCount(), 1);
            // Form_Load after construction must not seed again.
            first.Form_Load();
            QCOMPARE(About::SeedCount(), 1);
        }
        // A second instance, even after the first is destroyed and after a full modal run, keeps
        // the count at 1.
        About second;
        testkit::WhenModalShows(
            [](QWidget* modal) { static_cast<About*>(modal)->Command1()->click(); });
        // exec() returns only once the callback clicks Command1 and the box hides.
        second.exec();
        second.Form_Load();
        QCOMPARE(About::SeedCount(), 1);
        QCOMPARE(testkit::TakeModalMisses(), 0);
    }

    void isASizableBoxWithoutACloseBox() {
        About about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Cheesey Madness!"));
        const Qt::WindowFlags flags = about.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(about.size(), TwipsSize(5640, 5400));
        // Unequal minimum and maximum sizes mean the user can resize the box.
        QVERIFY(about.minimumSize() != about.maximumSize());
        QVERIFY(about.Command1()->isDefault());
        QCOMPARE(about.Timer1()->interval(), 650);
        QVERIFY(about.Timer1()->isActive());
        QCOMPARE(about.findChild<QLabel*>(controls::about::kLastLine)->text(),
                 QStringLiteral("Well, that's about it. Enjoy!"));
    }

    void dancersStartOnTheFramesInReverseAndFramesStayHidden() {
        About about;
        about.show();
        const auto& names = controls::about::kDancers;
        // Dancer 0 starts on frame 3 and dancer i (i > 0) starts on frame i - 1.
        const std::array<int, 4> startFrames = {3, 0, 1, 2};
        for (std::size_t i = 0; i < 4; ++i) {
            const QLabel* dancer = about.Dancers()[i];
            QCOMPARE(dancer->objectName(), QString::fromLatin1(names[i]));
            QCOMPARE(FrameShown(about, dancer), startFrames[i]);
            QCOMPARE(dancer->toolTip(), QStringLiteral("Look at me dance!"));
            QVERIFY(dancer->isVisible());
            QVERIFY(about.Frame(static_cast<int>(i))->isHidden());
        }
    }

    void eachTickGivesEveryDancerItsOwnRandomFrame() {
        About about;
        std::array<std::set<int>, 4> seen;
        std::array<int, 4> previous{};
        bool someoneKeptAFrame = false;
        bool twoSharedAFrame = false;
        bool twoDiffered = false;
        // Timer1_Timer is called directly, so no event loop or waiting is needed for 200 ticks.
        for (int tick = 0; tick < 200; ++tick) {
            about.Timer1_Timer();
            std::array<int, 4> now{};
            for (std::size_t i = 0; i < 4; ++i) {
                now[i] = FrameShown(about, about.Dancers()[i]);
                QVERIFY(now[i] >= 0);
                seen[i].insert(now[i]);
                // The tick > 0 guard skips the first tick, when previous still holds its
                // zero-initialised values.
                someoneKeptAFrame = someoneKeptAFrame || (tick > 0 && now[i] == previous[i]);
            }
            // Only dancers 0 and 1 are compared to show that frames are drawn independently, both
            // matching and differing at some tick.
            twoSharedAFrame = twoSharedAFrame || now[0] == now[1];
            twoDiffered = twoDiffered || now[0] != now[1];
            previous = now;
        }
        // With 200 draws, missing any of these has a chance far below 1e-20.
        for (const std::set<int>& frames : seen) {
            QCOMPARE(frames.size(), std::size_t{4});
        }
        QVERIFY(someoneKeptAFrame);
        QVERIFY(twoSharedAFrame);
        QVERIFY(twoDiffered);
    }

    void command1HidesAndKeepsTheBoxWithItsDancers() {
        // QPointer turns null if the dialog is deleted, so the later isNull check shows that
        // Command1 hides the box rather than destroying it.
        QPointer<About> about = new About;
        testkit::WhenModalShows(
            [](QWidget* modal) { static_cast<About*>(modal)->Command1()->click(); });
        about->exec();
        QVERIFY(!about.isNull());
        QVERIFY(about->isHidden());
        QVERIFY(about->Timer1()->isActive());

        about->Timer1_Timer();
        std::array<int, 4> held{};
        for (std::size_t i = 0; i < 4; ++i) {
            held[i] = FrameShown(*about, about->Dancers()[i]);
        }
        // Shown again, it comes up with the frames the dancers held; Enter
        // presses the default button.
        about->Timer1()->stop();
        testkit::WhenModalShows([&held](QWidget* modal) {
            auto* shown = static_cast<About*>(modal);
            for (std::size_t i = 0; i < 4; ++i) {
                QCOMPARE(FrameShown(*shown, shown->Dancers()[i]), held[i]);
            }
            QTest::keyClick(modal, Qt::Key_Return);
        });
        about->exec();
        QVERIFY(about->isHidden());
        QCOMPARE(testkit::TakeModalMisses(), 0);
        // The dialog has no parent, so it must be deleted explicitly.
        delete about.data();
    }

    // No close box: Escape and a request to close leave the box up; only its
    // button hides it.
    void onlyItsButtonHidesTheBox() {
        About about;
        bool upAfterEscape = false;
        bool upAfterClose = false;
        testkit::WhenModalShows([&](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            upAfterEscape = modal->isVisible();
            // close() must be ignored just as Escape is; the click that follows is what lets
            // exec() return.
            modal->close();
            upAfterClose = modal->isVisible();
            static_cast<About*>(modal)->Command1()->click();
        });
        about.exec();
        QVERIFY(upAfterEscape);
        QVERIFY(upAfterClose);
        QVERIFY(about.isHidden());
        QCOMPARE(testkit::TakeModalMisses(), 0);
    }
};

}  // namespace hexmonger

// QTEST_MAIN supplies main(), creating the application object that the widgets need.
QTEST_MAIN(hexmonger::AboutTest)
#include "AboutTest.moc"
