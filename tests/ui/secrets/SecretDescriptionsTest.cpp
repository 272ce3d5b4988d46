/*
 * Tests the Secret Descriptions window (class Secretz) against its fixed design and its two
 * found-or-masked extras. Describe(thankYouMode, hackerMusic) picks, for each frame, either the
 * real title and description or question-mark masks of the same length. Modal runs are driven by
 * callbacks queued with testkit::WhenModalShows, which act on the window once it is up. OpenShared
 * reuses the window kept in a QPointer across runs. Closing with the button hides and keeps the
 * window, while the close box discards it so the next run builds a fresh one.
 */
#include "secrets/SecretDescriptions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "ModalDriver.h"
#include "tests/support/ControlNames.h"
#include "ui/widgets/Twips.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {
namespace {

// The full descriptions the labels show when an extra is found; the later checks fix their lengths
// at 171 and 173 characters, the same as the masks.
const QString kThankYouDescription = QStringLiteral(
    "Awarded for using this program! You just had to copy 5 things to the clipboard in one "
    "sitting. This simply scrolls a list of people and their contributions to the program.");
const QString kHackerMusicDescription = QStringLiteral(
    "Editing the INI, huh? You little sneak. Since you're such a h4x0r, I'm giving you this. I "
    "thought the techno music would be prefered by megalomaniacal hackers like yourself.");

// qFatal stops the run with the missing control's name rather than handing a null pointer to the
// checks that follow.
template <class Control>
Control* Find(QWidget& window, const char* designName) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(designName));
    if (control == nullptr) {
        qFatal("no control %s", designName);
    }
    return control;
}

}  // namespace

class SecretDescriptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test must use up every modal callback it queued; a leftover or missed one fails the
    // test here.
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    void windowFollowsItsDesign() {
        Secretz window(nullptr);
        QCOMPARE(window.objectName(), QStringLiteral("Secretz"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Secret Descriptions"));
        // The size is given in the design's twips; equal minimum and maximum sizes mean the window
        // cannot be resized.
        QCOMPARE(window.size(), TwipsSize(3750, 4155));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* label1 = Find<QLabel>(window, controls::secret_descriptions::kIntroduction);
        auto* frame1 = Find<QGroupBox>(window, controls::secret_descriptions::kThankYouFrame);
        auto* label2 = Find<QLabel>(window, controls::secret_descriptions::kThankYouDescription);
        auto* frame2 = Find<QGroupBox>(window, controls::secret_descriptions::kHackerFrame);
        auto* label3 = Find<QLabel>(window, controls::secret_descriptions::kHackerDescription);
        auto* command1 = Find<QPushButton>(window, controls::secret_descriptions::kOk);

        // label2 and label3 share one rectangle because each is placed inside its own frame, as
        // the parent checks below confirm.
        QCOMPARE(label1->geometry(), TwipsRect(120, 0, 3495, 855));
        QCOMPARE(frame1->geometry(), TwipsRect(120, 960, 3495, 1215));
        QCOMPARE(label2->geometry(), TwipsRect(120, 240, 3255, 855));
        QCOMPARE(frame2->geometry(), TwipsRect(120, 2160, 3495, 1215));
        QCOMPARE(label3->geometry(), TwipsRect(120, 240, 3255, 855));
        QCOMPARE(command1->geometry(), TwipsRect(1080, 3600, 1695, 495));
        QCOMPARE(label2->parentWidget(), frame1);
        QCOMPARE(label3->parentWidget(), frame2);

        QCOMPARE(label1->text(), QStringLiteral("Yay for you! You found some of my Easter Eggs! "
                                                "Here's what you have so far."));
        QVERIFY(label1->font().bold());
        QVERIFY(label1->alignment().testFlag(Qt::AlignHCenter));
        QCOMPARE(frame1->title(), QStringLiteral("Thank You Mode"));
        QCOMPARE(label2->text(), kThankYouDescription);
        QCOMPARE(frame2->title(), QStringLiteral("Hacker Music"));
        QCOMPARE(label3->text(), kHackerMusicDescription);
        QCOMPARE(command1->text(), QStringLiteral("Kay-o, Boing!"));
        QVERIFY(command1->isDefault());

        // Accessible names track the visible text, so a screen reader reads the same words, masks
        // included.
        for (QLabel* label : {label1, label2, label3}) {
            QCOMPARE(label->accessibleName(), label->text());
        }
        QCOMPARE(frame1->accessibleName(), frame1->title());
        QCOMPARE(command1->accessibleName(), command1->text());
    }

    // No row has neither extra found; the last step of the repeated-description test covers that
    // case.
    void describeShowsFoundExtrasAndMasksTheOthers_data() {
        QTest::addColumn<bool>("thankYouMode");
        QTest::addColumn<bool>("hackerMusic");
        QTest::addColumn<QString>("frame1");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("frame2");
        QTest::addColumn<QString>("label3");

        // Description masks are all question marks, with the same length as the full text, spaces
        // included.
        const QString maskedThankYou(171, QLatin1Char('?'));
        const QString maskedHackerMusic(173, QLatin1Char('?'));
        // Title masks keep the spaces: "Thank You Mode" becomes 5, 3 and 4 question marks split by
        // single spaces.
        QTest::newRow("hacker music only")
            << false << true << QStringLiteral("????? ??? ????") << maskedThankYou
            << QStringLiteral("Hacker Music") << kHackerMusicDescription;
        QTest::newRow("thank you mode only")
            << true << false << QStringLiteral("Thank You Mode") << kThankYouDescription
            << QStringLiteral("?????? ?????") << maskedHackerMusic;
        QTest::newRow("both") << true << true << QStringLiteral("Thank You Mode")
                              << kThankYouDescription << QStringLiteral("Hacker Music")
                              << kHackerMusicDescription;
    }

    void describeShowsFoundExtrasAndMasksTheOthers() {
        QFETCH(bool, thankYouMode);
        QFETCH(bool, hackerMusic);
        Secretz window(nullptr);
        window.Describe(thankYouMode, hackerMusic);

        auto* frame1 = Find<QGroupBox>(window, controls::secret_descriptions::kThankYouFrame);
        auto* label2 = Find<QLabel>(window, controls::secret_descriptions::kThankYouDescription);
        auto* frame2 = Find<QGroupBox>(window, controls::secret_descriptions::kHackerFrame);
        auto* label3 = Find<QLabel>(window, controls::secret_descriptions::kHackerDescription);
        QTEST(frame1->title(), "frame1");
        QTEST(label2->text(), "label2");
        QTEST(frame2->title(), "frame2");
        QTEST(label3->text(), "label3");
        QCOMPARE(frame1->accessibleName(), frame1->title());
        QCOMPARE(label2->accessibleName(), label2->text());
        QCOMPARE(frame2->accessibleName(), frame2->title());
        QCOMPARE(label3->accessibleName(), label3->text());
    }

    // Describe is called again and again on one window, so masking, unmasking and masking again
    // must never shorten or lengthen a label.
    void masksKeepTheirLengthsOverRepeatedDescriptions() {
        Secretz window(nullptr);
        auto* label2 = Find<QLabel>(window, controls::secret_descriptions::kThankYouDescription);
        auto* label3 = Find<QLabel>(window, controls::secret_descriptions::kHackerDescription);
        const struct {
            bool thankYouMode;
            bool hackerMusic;
        } sequence[] = {{false, true}, {false, true}, {true, true}, {true, false}, {false, false}};
        for (const auto& step : sequence) {
            window.Describe(step.thankYouMode, step.hackerMusic);
            QCOMPARE(label2->text().size(), 171);
            QCOMPARE(label3->text().size(), 173);
            QCOMPARE(label2->text() == kThankYouDescription, step.thankYouMode);
            QCOMPARE(label3->text() == kHackerMusicDescription, step.hackerMusic);
        }
    }

    void buttonHidesAndKeepsTheWindow() {
        QPointer<Secretz> shared;
        const auto make = [] { return new Secretz(nullptr); };
        // The callback runs while the window is shown modally; clicking OK is what ends the modal
        // run.
        testkit::WhenModalShows([](QWidget* modal) {
            QVERIFY(modal->isVisible());
            Find<QPushButton>(*modal, controls::secret_descriptions::kOk)->click();
        });
        // With shared null, OpenShared builds the window through make, keeps it in shared, applies
        // the setup and then shows it.
        OpenShared(shared, make, [](Secretz& window) { window.Describe(false, true); });

        QVERIFY(!shared.isNull());
        QVERIFY(!shared->isVisible());
        QVERIFY(!shared->IsDiscarded());
        // After a hide the window keeps the state the last Describe gave it, so the Thank You
        // description is still masked.
        QCOMPARE(Find<QLabel>(*shared, controls::secret_descriptions::kThankYouDescription)->text(),
                 QString(171, QLatin1Char('?')));

        // Enter presses the default button just the same.
        testkit::WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        // ShowModal returns true when the window is left through the default button.
        QVERIFY(shared->ShowModal());
        // The kept window has no parent, so the test deletes it itself.
        delete shared.data();
    }

    void closeBoxDiscardsTheWindow() {
        QPointer<Secretz> shared;
        const auto make = [] { return new Secretz(nullptr); };
        testkit::WhenModalShows([](QWidget* modal) { modal->close(); });
        OpenShared(shared, make, [](Secretz& window) {
            window.Describe(true, false);
            QVERIFY(!window.IsDiscarded());
        });
        // The QPointer turning null shows that the close box deleted the window.
        QVERIFY(shared.isNull());

        // The next use starts from the design, and the masks come out as long as before.
        testkit::WhenModalShows([](QWidget* modal) {
            // The setup runs before the window shows, so by now Describe(true, false) has masked
            // the hacker description to 173 characters.
            QCOMPARE(
                Find<QLabel>(*modal, controls::secret_descriptions::kHackerDescription)->text(),
                QString(173, QLatin1Char('?')));
            Find<QPushButton>(*modal, controls::secret_descriptions::kOk)->click();
        });
        // Before Describe runs, the newly built window shows the design's full text rather than
        // any state left by the discarded one.
        OpenShared(shared, make, [](Secretz& window) {
            QCOMPARE(
                Find<QLabel>(window, controls::secret_descriptions::kHackerDescription)->text(),
                kHackerMusicDescription);
            window.Describe(true, false);
        });
        QVERIFY(!shared.isNull());
        delete shared.data();
    }

    // ShowModal returns false after the close box, and IsDiscarded reports the same.
    void closeBoxReportsTheWindowDiscarded() {
        Secretz window(nullptr);
        testkit::WhenModalShows([](QWidget* modal) { modal->close(); });
        QVERIFY(!window.ShowModal());
        QVERIFY(window.IsDiscarded());
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::SecretDescriptionsTest)
#include "SecretDescriptionsTest.moc"
