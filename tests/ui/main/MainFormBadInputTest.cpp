// Bad input through the main window: its level box, text entered through
// "Enter Te&xt..." on its way to the clipboard, the six pick lists, and a
// block that is full. What the window refuses brings its message and leaves
// the block as it was; what it takes reaches the clipboard exactly.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Controls.h"
#include "ModalDriver.h"
#include "ShownMainForm.h"
#include "tests/support/ControlNames.h"
#include "tests/ui/dialogs/MessageCatcher.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/PickList.h"

namespace controls = hexmonger::testkit::controls;

using namespace hexmonger;
using hexmonger::testkit::AnswerNextMessage;
using hexmonger::testkit::MessageCatcher;
using hexmonger::testkit::WhenModalShows;

namespace {

/** Replaces the whole text of a box by pasting (Ctrl+V), or empties it when `text` is empty. */
void PasteInto(QLineEdit& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(&box, Qt::Key_Delete);
        return;
    }
    QApplication::clipboard()->setText(text);
    QTest::keySequence(&box, QKeySequence::Paste);
}

const QString kLevelRefusal = QStringLiteral("Enter a level from 0 to 99.");
const QString kCopied = QString::fromLatin1(kCopiedMessage.data(), kCopiedMessage.size());
const QString kFull = QString::fromLatin1(kBlockFullMessage.data(), kBlockFullMessage.size());
const QString kControls = QStringLiteral("a\tb\r\nc\x01\x1b\x7f");

}  // namespace

class MainFormBadInputTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainForm> m_form;

    template <class T>
    T* Find(const char* name) {
        return testkit::Find<T>(*m_form, name);
    }
    QString Entry(int slot) const { return QString::fromStdString(m_form->Block().Slot(slot)); }

    /** "Enter Te&xt..." with the text pasted into the dialog's box. */
    void EnterText(const QString& text) {
        WhenModalShows([text](QWidget* dialog) {
            auto* box = dialog->findChild<QLineEdit*>(controls::dialog::kFirstBox);
            PasteInto(*box, text);
            dialog->findChild<QPushButton*>(controls::dialog::kConfirm)->click();
        });
        m_form->Comman16_Click();
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_form = testkit::ShowMainForm(m_dir.path());
        QVERIFY(m_form != nullptr);
    }

    void cleanup() {
        m_form.reset();
        QCOMPARE(testkit::TakeModalMisses(), 0);
    }

    void levelBoxTakesOnlyALevel_data() {
        QTest::addColumn<QString>("pasted");  // empty: the box is emptied
        QTest::addColumn<QString>("entry");   // the open entry afterwards; "[" when refused
        // clang-format off
        QTest::newRow("empty") << "" << "[";
        QTest::newRow("non-ASCII") << "ä€" << "[";
        QTest::newRow("an emoji") << "😀" << "[";
        QTest::newRow("brackets") << "[]" << "[";
        QTest::newRow("a tab before a digit") << "\t1" << "[";
        QTest::newRow("a line feed after a digit") << "1\n" << "[";
        QTest::newRow("a sign") << "-1" << "[";
        QTest::newRow("a decimal point") << "1." << "[";
        QTest::newRow("exactly the limit") << "99" << "[1E 08 01 63 ";
        QTest::newRow("past the limit, cut to 12") << "123" << "[1E 08 01 0C ";
        QTest::newRow("zero") << "0" << "[1E 08 01 00 ";
        // clang-format on
    }

    void levelBoxTakesOnlyALevel() {
        QFETCH(QString, pasted);
        QFETCH(QString, entry);
        Find<QCheckBox>(controls::kLevelNess)->setChecked(true);  // Ness
        m_form->Comman3_Click();
        Find<QPushButton>(controls::kPlotDefiningCodes)->click();  // the page with the level box
        auto* level = Find<QLineEdit>(controls::kLevelBox);
        PasteInto(*level, pasted);
        QVERIFY(level->text().size() <= 2);
        MessageCatcher messages;
        Find<QPushButton>(controls::kSetLevel)->click();  // "Set Level"
        const bool refused = entry == "[";
        QCOMPARE(messages.Texts(), refused ? QStringList{kLevelRefusal} : QStringList());
        QCOMPARE(Entry(1), entry);
    }

    void enteredTextReachesTheClipboardExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("non-ASCII") << QStringLiteral("ä€ß😀");
        QTest::newRow("brackets") << QStringLiteral("[]][ [1D 0E FF 50]");
        QTest::newRow("control characters") << kControls;
        QTest::newRow("a NUL inside") << QStringLiteral("x") + QChar(u'\0') + QStringLiteral("y");
        QTest::newRow("10000 characters") << QString(10000, u'w');
        // Past QLineEdit's default of 32767 characters.
        QTest::newRow("100000 characters") << QString(100000, u'w');
    }

    void enteredTextReachesTheClipboardExactly() {
        QFETCH(QString, text);
        MessageCatcher messages;
        EnterText(text);
        QCOMPARE(Entry(1), text);
        m_form->Comman12_Click();
        QCOMPARE(messages.Texts(), QStringList{kCopied});
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    // A block far taller than the screen shows in a box within it: the whole
    // text scrolls above the button, and Enter closes it.
    void aHugeBlockIsShownWithinTheScreen() {
        const QString entry = QStringLiteral("Line of text\n").repeated(4000);
        for (int i = 0; i < 3; ++i) {
            EnterText(entry);
        }
        QString text;
        QString scrolled;
        QRect frame;
        QRect screen;
        bool scrolls = false;
        bool closedByEnter = false;
        WhenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            text = box->text();
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            auto* view = box->findChild<QPlainTextEdit*>(QStringLiteral("MessageText"));
            QVERIFY(view != nullptr && view->isVisible());
            scrolled = view->toPlainText();
            scrolls = view->verticalScrollBar()->maximum() > 0;
            // Enter closes it, even with the focus in the text the user scrolled.
            QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Return);
            closedByEnter = !box->isVisible();
        });
        m_form->Comman2_Click();
        QVERIFY(closedByEnter);
        QCOMPARE(text, "Your text block is " + entry.repeated(3) + ". Have a nice day!");
        QCOMPARE(scrolled, text);
        QVERIFY(scrolls);
        QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    }

    // Pasting junk into a list's field undoes a pick and adds no entry; the
    // code that would use it is refused with a message naming the text, and
    // nothing is written.
    void junkInAPickListIsRefused() {
        m_form->Comman3_Click();
        const QString junk = kControls + QStringLiteral("ä€ß😀[]");
        for (const char* name : {"Sickness", "SFEx", "Music", "Tport", "Party", "Events"}) {
            auto* list = Find<PickList>(name);
            const int entries = list->count();
            if (entries > 1) {
                list->Pick(1);
            }
            PasteInto(*list->lineEdit(), junk);
            QTest::keyClick(list->lineEdit(), Qt::Key_Return);
            QCOMPARE(list->ChosenPosition(), -1);
            QCOMPARE(list->count(), entries);
        }
        QString message;
        AnswerNextMessage(&message);
        Find<QPushButton>(controls::kPlaySfx)->click();  // "Play SFX"
        QVERIFY2(message.startsWith("No entry of the list is named \"") &&
                     message.contains(QStringLiteral("ä€ß😀[]")),
                 qPrintable(message));
        QCOMPARE(Entry(1), "[");  // the open code holds nothing more
    }

    // Fifty entries of bad text fill the block; more text and a new code are
    // refused with the message, no dialog opens, and the block stays as it was.
    void aFullBlockTakesNoMore() {
        MessageCatcher messages;
        for (int entry = 1; entry <= CodeBlock::kMaxEntries; ++entry) {
            EnterText(kControls + QString::number(entry));
        }
        QCOMPARE(messages.Texts(), QStringList());
        m_form->Comman12_Click();
        const QString full = QApplication::clipboard()->text();
        QCOMPARE(full.count(kControls), CodeBlock::kMaxEntries);

        // No dialog may come; one that did would be closed and counted.
        bool dialogCame = false;
        QTimer guard;
        guard.setInterval(5);
        connect(&guard, &QTimer::timeout, [&dialogCame] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && qobject_cast<QMessageBox*>(modal) == nullptr &&
                modal->isVisible()) {
                dialogCame = true;
                modal->close();
            }
        });
        guard.start();
        m_form->Comman16_Click();
        m_form->Comman3_Click();
        guard.stop();
        QVERIFY(!dialogCame);
        QCOMPARE(messages.Texts(), (QStringList{kCopied, kFull, kFull}));
        m_form->Comman12_Click();
        QCOMPARE(QApplication::clipboard()->text(), full);
        QCOMPARE(Entry(CodeBlock::kMaxEntries), kControls + QStringLiteral("50"));
    }
};

QTEST_MAIN(MainFormBadInputTest)
#include "MainFormBadInputTest.moc"
