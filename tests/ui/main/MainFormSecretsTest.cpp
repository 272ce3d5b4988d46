// The main window's side of the unlocks: the start-up message, the Secrets
// menu, Secret Descriptions, the copy award, Hacker Music, Thank You Mode and
// Quit, each over a "Secrets.ini" prepared byte for byte in a fresh folder.

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "ModalDriver.h"
#include "core/block/CodeBlock.h"
#include "music/MusicPlayer.h"
#include "secrets/SecretDescriptions.h"
#include "secrets/Secrets.h"
#include "tests/support/ControlNames.h"
#include "ui/main/MainForm.h"
#include "ui/media/Credits.h"

namespace controls = hexmonger::testkit::controls;

using namespace hexmonger;
using hexmonger::testkit::AnswerNextMessage;
using hexmonger::testkit::TakeModalMisses;
using hexmonger::testkit::WhenModalShows;

namespace {

// A MusicPlayer that makes no sound. Play copies the name last given to SetFileName into a string
// the test owns, and Stop empties it, so a case reads that string to learn which piece is playing,
// or that none is.
class RecordingPlayer : public MusicPlayer {
public:
    // The string pointed to must outlive the player. The fixture passes its own m_playing, which
    // lives as long as the test object.
    explicit RecordingPlayer(std::string* playing) : m_playing(playing) {}
    void SetFileName(const std::string& name) override { m_name = name; }
    std::string FileName() const override { return m_name; }
    void Play() override { *m_playing = m_name; }
    void Stop() override { m_playing->clear(); }

private:
    std::string m_name;
    std::string* m_playing;
};

/** Writes a Code into a slot of Secrets.ini, as a user editing the file would. */
void WriteCode(const QString& file, int slot, const QByteArray& code) {
    // Secrets.ini is read as 128-byte slots. Slot N starts at (N - 1) * 128, and its five-byte
    // code sits at offset 18 within the slot. When a QVERIFY here fails, it returns only from this
    // helper, and the failure is still recorded against the running case.
    QFile secrets(file);
    QVERIFY(secrets.open(QIODevice::ReadWrite));
    // Growing the file to slot * 128 makes the whole slot exist before the seek. For slot 3 of a
    // missing file that is 384 bytes, and the code then goes at 2 * 128 + 18 = 274.
    if (secrets.size() < slot * 128) {
        secrets.resize(slot * 128);
    }
    QVERIFY(secrets.seek((slot - 1) * 128 + 18));
    // leftJustified pads a short code with spaces, and with truncate set it cuts a long one to
    // five bytes. So "Qz" is stored as "Qz" and three spaces, and "8026" as "8026 ".
    secrets.write(code.leftJustified(5, ' ', true));
}

/**
 * How many characters of `text` have left a strip that now shows `shown`, or
 * -1 unless exactly one place in the text fits.
 */
int CharactersGone(const QString& text, const QString& shown) {
    // Every start offset of text is tried in turn. A second match returns -1 at once, and so does
    // no match at all. For text "abcab", "ab" fits at 0 and 3 and gives -1, while "bc" gives 1. An
    // empty shown fits at every offset, so it gives -1 for any text of two or more characters.
    int found = -1;
    for (int gone = 0; gone < text.size(); ++gone) {
        if (QStringView(text).mid(gone).startsWith(shown)) {
            if (found >= 0) {
                return -1;
            }
            found = gone;
        }
    }
    return found;
}

// Reads the same five-byte field that WriteCode writes. It returns an empty array when the file
// cannot be opened or the seek fails, and fewer than five bytes if the file ends inside the field.
QByteArray CodeOf(const QString& file, int slot) {
    QFile secrets(file);
    if (!secrets.open(QIODevice::ReadOnly) || !secrets.seek((slot - 1) * 128 + 18)) {
        return {};
    }
    return secrets.read(5);
}

}  // namespace

class MainFormSecretsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;  // a fresh folder for every test
    // What the RecordingPlayer last started; empty before any Play and after Stop.
    std::string m_playing;
    // Declared after m_dir, so even without cleanup the form is destroyed before its folder.
    std::unique_ptr<MainForm> m_form;

    QString SecretsFile() const { return m_dir->filePath("Secrets.ini"); }
    QAction* Menu(const char* name) { return m_form->findChild<QAction*>(name); }
    // Builds the form over the case's folder without loading it. This lets a case arm a modal
    // handler before Form_Load, whose start-up message would otherwise wait for an answer nobody
    // gives.
    void Create() {
        m_form = std::make_unique<MainForm>(m_dir->path().toStdString(),
                                            std::make_unique<RecordingPlayer>(&m_playing));
    }
    // Loads, shows and waits until the window is exposed. Cases that expect a message during load
    // call Create and Form_Load themselves instead.
    void Load() {
        Create();
        m_form->Form_Load();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // The titles of the window's two frames and the texts of their two labels, as read while the
    // window was open.
    struct Descriptions {
        QString frame1, label2, frame2, label3;
    };
    /** Chooses "Secret Descriptions" and reads the window, answering the message if one comes. */
    Descriptions ChooseSecretDescriptions(QString* message) {
        // The window is modal, so readWindow runs inside SeDe_Click's event loop and seen is
        // filled before the return. The OK click is what ends that loop.
        Descriptions seen;
        auto readWindow = [&seen](QWidget* modal) {
            seen.frame1 =
                modal->findChild<QGroupBox*>(controls::secret_descriptions::kThankYouFrame)
                    ->title();
            seen.frame2 =
                modal->findChild<QGroupBox*>(controls::secret_descriptions::kHackerFrame)->title();
            seen.label2 =
                modal->findChild<QLabel*>(controls::secret_descriptions::kThankYouDescription)
                    ->text();
            seen.label3 =
                modal->findChild<QLabel*>(controls::secret_descriptions::kHackerDescription)
                    ->text();
            modal->findChild<QPushButton*>(controls::secret_descriptions::kOk)->click();
        };
        if (message != nullptr) {
            WhenModalShows([message, readWindow](QWidget* box) {
                // The handler for the descriptions window is armed before the message box closes,
                // so it is already waiting when that window shows next.
                WhenModalShows(readWindow);
                *message = box->findChild<QLabel*>("qt_msgbox_label")->text();
                box->close();
            });
        } else {
            WhenModalShows(readWindow);
        }
        m_form->SeDe_Click();
        return seen;
    }

private slots:
    void init() {
        // A new folder for each case, so Secrets.ini starts absent and no case sees another's
        // codes.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_playing.clear();
    }

    void cleanup() {
        // The form goes first; after that, a nonzero count from TakeModalMisses fails the case.
        m_form.reset();
        QCOMPARE(TakeModalMisses(), 0);
    }

    void aFirstStartRevealsNothingAndCountsTheLaunch() {
        Load();
        // With no Secrets.ini, loading writes five 128-byte slots, 640 bytes in all, and keeps the
        // Secrets menu hidden.
        QVERIFY(!m_form->findChild<QMenu*>("Secrety")->menuAction()->isVisible());
        QCOMPARE(QFile(SecretsFile()).size(), 5 * 128);
    }

    void theTriggerShowsItsMessageDuringLoadAndRevealsHackerMusic() {
        // The code goes into slot 1 before the form exists, and the handler is armed before
        // Form_Load, because the message shows inside the load.
        WriteCode(SecretsFile(), 1, "Qz");
        Create();
        QString message;
        QRect place;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            place = box->frameGeometry();
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_form->Form_Load();
        QCOMPARE(message.toStdString(), std::string(kTriggerMessage));
        QVERIFY(!m_form->isVisible());  // the message comes before the window is drawn
        // It stands centred on the screen, not in a corner over the unshown window.
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Four pixels of Manhattan distance allow for rounding between the frame's centre and the
        // screen's.
        QVERIFY2((place.center() - centre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("message at %1,%2 %3x%4")
                                .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
        QVERIFY(m_form->findChild<QMenu*>("Secrety")->menuAction()->isVisible());
        QVERIFY(Menu("Haxor")->isVisible());
        QVERIFY(!Menu("Thanks")->isVisible());
        // Loading records the code in slot 3, padded to five bytes the way WriteCode pads.
        QCOMPARE(CodeOf(SecretsFile(), 3), QByteArray("8026 "));
    }

    void secretDescriptionsMaskWhatIsNotFound() {
        // Only slot 3 holds a code. So only the Hacker Music frame is named, and the other frame's
        // title and its 171-character text stay masked.
        WriteCode(SecretsFile(), 3, "8026");
        Load();
        const Descriptions seen = ChooseSecretDescriptions(nullptr);
        QCOMPARE(seen.frame1, QString("????? ??? ????"));
        QCOMPARE(seen.label2, QString(171, '?'));
        QCOMPARE(seen.frame2, QString("Hacker Music"));
        QVERIFY(seen.label3.startsWith("Editing the INI, huh?"));
        // The window was hidden, not discarded, and shows the same again.
        const Descriptions again = ChooseSecretDescriptions(nullptr);
        QCOMPARE(again.label2, QString(171, '?'));
    }

    void bothFoundBringsTheMessageFirst() {
        // With codes in both slot 3 and slot 4, choosing the window first brings a message.
        // ChooseSecretDescriptions answers it before reading the window.
        WriteCode(SecretsFile(), 3, "8026");
        WriteCode(SecretsFile(), 4, ":)Wow");
        Load();
        QString message;
        const Descriptions seen = ChooseSecretDescriptions(&message);
        QCOMPARE(message.toStdString(), std::string(kBothSecretsFoundMessage));
        QCOMPARE(seen.frame1, QString("Thank You Mode"));
        QCOMPARE(seen.frame2, QString("Hacker Music"));
    }

    void theFifthCopyRevealsThankYouModeAndRecordsIt() {
        Load();
        // Each copy arms an answer before Comman12_Click. The first four copies bring the copied
        // message and the fifth brings the award, and Thank You Mode shows only after the fifth.
        for (int copy = 1; copy <= 5; ++copy) {
            QString message;
            AnswerNextMessage(&message);
            m_form->Comman12_Click();
            QCOMPARE(message.toStdString(), std::string(copy < 5 ? kCopiedMessage : kAwardMessage));
            QCOMPARE(Menu("Thanks")->isVisible(), copy == 5);
        }
        QVERIFY(!Menu("Haxor")->isVisible());
        // The award is written into slot 4, the same code that bothFoundBringsTheMessageFirst
        // places there by hand.
        QCOMPARE(CodeOf(SecretsFile(), 4), QByteArray(":)Wow"));
        // F4 reaches Secret Descriptions now that the menu shows.
        bool opened = false;
        WhenModalShows([&opened](QWidget* modal) {
            opened = modal->objectName() == "Secretz";
            modal->close();
        });
        // The F4 shortcut reaches the form only while it is the active window, so the case waits
        // for that before the key click.
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        QTest::keyClick(m_form.get(), Qt::Key_F4);
        QTRY_VERIFY(opened);
    }

    void hackerMusicSwitchesPiecesWithTheCheckMark() {
        WriteCode(SecretsFile(), 3, "8026");
        Load();
        // The slot 3 code makes the load start Choices.mid. Each Haxor_Click then swaps the piece
        // and flips the check mark together.
        QCOMPARE(m_playing, std::string("Choices.mid"));
        m_form->Haxor_Click();
        QCOMPARE(m_playing, std::string("Tklog.mid"));
        QVERIFY(Menu("Haxor")->isChecked());
        m_form->Haxor_Click();
        QCOMPARE(m_playing, std::string("Choices.mid"));
        QVERIFY(!Menu("Haxor")->isChecked());
    }

    void thankYouModeUncoversTheStripAndPutsTheTextBack() {
        WriteCode(SecretsFile(), 4, ":)Wow");
        Load();
        auto* strip = m_form->findChild<QPlainTextEdit*>(controls::kThanksStrip);
        QVERIFY(strip != nullptr);
        // Each trigger flips both the check and the client height, between 346 and 316. Switched
        // off, the strip holds credits::RestoreText.
        Menu("Thanks")->trigger();
        QVERIFY(Menu("Thanks")->isChecked());
        QCOMPARE(m_form->centralWidget()->height(), 346);  // 5190 twips
        Menu("Thanks")->trigger();
        QVERIFY(!Menu("Thanks")->isChecked());
        QCOMPARE(m_form->centralWidget()->height(), 316);  // 4740 twips
        QCOMPARE(strip->toPlainText().toStdString(), credits::RestoreText());

        // Switched on again, the restore text moves through the strip one
        // character every 20 ms. A busy machine may run the timer late and
        // skip ticks, but never adds any.
        const QString restore = QString::fromLatin1(credits::RestoreText());
        Menu("Thanks")->trigger();
        QElapsedTimer clock;
        clock.start();
        // Each reading finds the one place in the restore text where the strip's current text
        // begins. That offset is the number of characters that have scrolled out.
        const int before = CharactersGone(restore, strip->toPlainText());
        QTest::qWait(1000);
        const int after = CharactersGone(restore, strip->toPlainText());
        const qint64 ticks = clock.elapsed() / 20;
        QVERIFY(before >= 0 && after >= 0);
        // The lower bound allows a slow timer a quarter of the ticks, and the upper bound allows
        // one more for the part tick that integer division drops. For example, 1000 ms gives 50
        // ticks, which allows 12 to 51 characters.
        QVERIFY2(
            after - before >= ticks / 4 && after - before <= ticks + 1,
            qPrintable(QStringLiteral("%1 characters in %2 ticks").arg(after - before).arg(ticks)));
    }

    // Quit ends the application's event loops for good, so it comes last. The
    // close box does what Quit does.
    void closingTheWindowPutsTheMusicAway() {
        // An empty Choices.zub is put in the folder first. After load a Choices.mid exists;
        // closing leaves only the .zub and stops the player.
        QFile(QDir(m_dir->path()).filePath("Choices.zub")).open(QIODevice::WriteOnly);
        Load();
        QVERIFY(QFile::exists(m_dir->filePath("Choices.mid")));
        m_form->close();
        QVERIFY(QFile::exists(m_dir->filePath("Choices.zub")));
        QVERIFY(!QFile::exists(m_dir->filePath("Choices.mid")));
        QVERIFY(m_playing.empty());
    }
};

QTEST_MAIN(MainFormSecretsTest)
#include "MainFormSecretsTest.moc"
