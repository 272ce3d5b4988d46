// The explain window in-process: typing and pasting are explained after a
// pause, "Explain the Block" takes the block's text at once, choosing a row
// selects its characters, the keyboard reaches everything and Escape closes.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <memory>

#include "Controls.h"
#include "Keyboard.h"
#include "ui/explain/ExplainWindow.h"
#include "ui/explain/PieceTableModel.h"
#include "ui/settings/Settings.h"
#include "ui/widgets/LongLines.h"

using hexmonger::ExplainWindow;
using hexmonger::PieceTableModel;
using hexmonger::testkit::FocusName;
using hexmonger::testkit::PressKey;
using hexmonger::testkit::TabStops;
using hexmonger::testkit::WaitForKeyboard;

class ExplainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<QTemporaryDir> m_settingsFolder;
    ExplainWindow* m_window = nullptr;
    std::string m_block;
    int m_blockReads = 0;

    template <class T>
    T* Find(const char* name) {
        return hexmonger::testkit::Find<T>(*m_window, name);
    }
    hexmonger::LongTextEdit* Text() { return Find<hexmonger::LongTextEdit>("ScriptText"); }
    QTableView* Table() { return Find<QTableView>("Pieces"); }
    QAbstractItemModel* Model() { return Table()->model(); }
    QString Cell(int row, int column) {
        return Model()->data(Model()->index(row, column)).toString();
    }
    ExplainWindow* NewWindow() {
        return new ExplainWindow(
            [this] {
                ++m_blockReads;
                return m_block;
            },
            m_owner.get());
    }
    // Explains at once and waits for the table, which follows off the window's thread.
    void ExplainNow() {
        m_window->ExplainNow();
        QTRY_VERIFY(!m_window->IsExplaining());
    }

private slots:
    void init() {
        // Each case starts from no kept settings, as a first run does.
        m_settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder->path());
        m_owner = std::make_unique<QWidget>();
        m_block.clear();
        m_blockReads = 0;
        m_window = NewWindow();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        WaitForKeyboard();
        QCOMPARE(FocusName(), QStringLiteral("ScriptText"));
    }

    void cleanup() { m_owner.reset(); }

    void typingIsExplainedOnceTypingPauses() {
        QTest::keyClicks(Text(), QStringLiteral("[1D 0E FF"));
        // Typing goes on without the table changing under it.
        QCOMPARE(Model()->rowCount(), 0);
        QTest::keyClicks(Text(), QStringLiteral(" 50]"));
        QCOMPARE(Model()->rowCount(), 0);
        QTRY_COMPARE(Model()->rowCount(), 1);
        QCOMPARE(Cell(0, PieceTableModel::Code), QStringLiteral("Give an item, noting the slot"));
        QCOMPARE(Find<QLabel>("Summary")->text(), QStringLiteral("1 piece, none with a problem."));
    }

    void pastedTextIsExplained() {
        QApplication::clipboard()->setText(QStringLiteral("[18 0B][1F 02 FFFF]"));
        QTest::keySequence(Text(), QKeySequence::Paste);
        QCOMPARE(Text()->Text(), QStringLiteral("[18 0B][1F 02 FFFF]"));
        QTRY_COMPARE(Model()->rowCount(), 2);
        QCOMPARE(Cell(0, PieceTableModel::Code), QStringLiteral("Unknown code"));
        QVERIFY(!Cell(1, PieceTableModel::Problem).isEmpty());
        QCOMPARE(Find<QLabel>("Summary")->text(), QStringLiteral("2 pieces, 2 with a problem."));
        // A long line pasted after it, and undone.
        QApplication::clipboard()->setText(QStringLiteral("[1D").repeated(20000));
        QTest::keySequence(Text(), QKeySequence::Paste);
        QCOMPARE(Text()->Text().size(), 19 + 60000);
        QTest::keySequence(Text(), QKeySequence::Undo);
        QCOMPARE(Text()->Text(), QStringLiteral("[18 0B][1F 02 FFFF]"));
        QTRY_COMPARE(Model()->rowCount(), 2);
    }

    void aBigPasteGoesInPieceByPieceAndUndoesAtOnce() {
        Text()->setPlainText(QStringLiteral("keep [replace me] keep"));
        QTextCursor cursor = Text()->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        Text()->setTextCursor(cursor);
        // Lines of every kind, one longer than a piece, several pieces in all.
        const QString line = QStringLiteral("[1C 02 01]Hi 😀\r\n[1D]\n");
        const QString paste = line.repeated(20000) + QStringLiteral("x").repeated(300000) +
                              QStringLiteral("\n") + line.repeated(20000);
        QVERIFY(paste.size() > 3 * hexmonger::LongTextEdit::kPastePiece);
        QApplication::clipboard()->setText(paste);
        QTest::keySequence(Text(), QKeySequence::Paste);
        // The window answers while the rest goes in, and the box takes no keys meanwhile.
        QVERIFY(Find<hexmonger::LongTextEdit>("ScriptText")->IsPasting());
        QVERIFY(m_window->IsExplaining());
        QTest::keyClicks(Text(), QStringLiteral("typed"));
        QTRY_VERIFY(!Find<hexmonger::LongTextEdit>("ScriptText")->IsPasting());
        // \r\n is one line end in the box, as a paste in one go gives it.
        QString expected = QStringLiteral("keep ") + paste + QStringLiteral(" keep");
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(Text()->Text(), expected);
        QCOMPARE(Text()->TextPosition(Text()->textCursor().position()), expected.size() - 5);  // after the paste
        QVERIFY(!Text()->isReadOnly());
        QTest::keySequence(Text(), QKeySequence::Undo);
        QCOMPARE(Text()->Text(), QStringLiteral("keep [replace me] keep"));
        QTRY_VERIFY(!m_window->IsExplaining());
    }

    void explainTheBlockPutsTheBlockInAndExplainsAtOnce() {
        Text()->setPlainText(QStringLiteral("old text"));
        m_block = "[19 02]Yes[02 19 02]No[02 1C 07 02 11 09 02 34 12 C5 00 78 56 C4 00]";
        // The access key clicks the button as a click would, a moment later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(m_blockReads, 1);
        QCOMPARE(Text()->Text(), QString::fromStdString(m_block));
        QVERIFY(!Find<QTimer>("PauseTimer")->isActive());  // no pause to wait for
        QTRY_COMPARE(Model()->rowCount(), 5);
        QCOMPARE(Cell(4, PieceTableModel::Code),
                 QStringLiteral("Jump by the number in working memory"));
    }

    void choosingARowSelectsItsCharacters() {
        Text()->setPlainText(QStringLiteral("Hi 😀[18 05]Hello[1F 02 0A]"));
        ExplainNow();
        QCOMPARE(Model()->rowCount(), 4);
        // Coming into the table chooses its first row.
        QTest::keyClick(Text(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Table()));
        QCOMPARE(Table()->currentIndex().row(), 0);
        QCOMPARE(Text()->textCursor().selectedText(), QStringLiteral("Hi 😀"));
        QTest::keyClick(Table(), Qt::Key_Down);
        QCOMPARE(Table()->currentIndex().row(), 1);
        QCOMPARE(Text()->textCursor().selectedText(), QStringLiteral("[18 05]He"));
        // Below the table, the whole of the row, however narrow its cells.
        const QString details = Find<QLabel>("Details")->text();
        QVERIFY2(
            details.startsWith(QStringLiteral("Characters 5–13: Force text alignment (18 05 ")),
            qPrintable(details));
        QVERIFY2(
            details.contains(QStringLiteral("\nProblem: ") + Cell(1, PieceTableModel::Problem)),
            qPrintable(details));
        QTest::keyClick(Table(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Text()->textCursor().selectedText(), QStringLiteral("[1F 02 0A]"));
        QTest::keyClick(Table(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(Text()->textCursor().selectedText(), QStringLiteral("Hi 😀"));
        QCOMPARE(Find<QLabel>("Details")->text(),
                 QStringLiteral("Characters 1–4: Text\nprints \"Hi \"\nThe game's font has no "
                                "letter for \"😀\": the game never sees it, and prints nothing "
                                "for it."));
        // Ctrl+C copies the chosen cell and Ctrl+Shift+C the chosen row, all
        // of it however long.
        QTest::keyClick(Table(), Qt::Key_End);
        QTest::keyClick(Table(), Qt::Key_Left);
        QTest::keySequence(Table(), QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("prints \"Hi \""));
        QTest::keyClick(Table(), Qt::Key_Home);
        QTest::keySequence(Table(), QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1–4"));
        QTest::keySequence(Table(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Characters 1–4: Text\nprints \"Hi \"\nThe game's font has no "
                                "letter for \"😀\": the game never sees it, and prints nothing "
                                "for it."));
        // Text explained afresh has no row chosen, and nothing is shown for one.
        Text()->setPlainText(QStringLiteral("[02]"));
        ExplainNow();
        QCOMPARE(Find<QLabel>("Details")->text(), QString());
        QTest::keyClick(Table(), Qt::Key_Down);
        // Enter in the table leaves the text alone.
        QTest::keyClick(Table(), Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(m_blockReads, 0);
    }

    // A line held in display pieces: a row that spans a break, and one after
    // it, select their own characters, with nothing of the break.
    void choosingARowOnALongLineSelectsItsCharacters() {
        constexpr int kPiece = static_cast<int>(hexmonger::LongTextEdit::kDisplayPiece);
        Text()->SetText(QString(kPiece - 3, u'A') + QStringLiteral("[18 05]Hello[1F 02 0A]"));
        QVERIFY(Text()->blockCount() > 1);
        ExplainNow();
        QCOMPARE(Model()->rowCount(), 4);
        for (const auto& [row, piece] : {std::pair{1, "[18 05]He"}, std::pair{3, "[1F 02 0A]"}}) {
            Table()->setCurrentIndex(Model()->index(row, 0));
            QApplication::clipboard()->clear();
            Text()->copy();
            QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(piece));
        }
    }

    // The places of a text of tens of thousands of characters show whole.
    void whereShowsTheWholePlaceInALongText() {
        Text()->SetText(QString(20000, u'A') + QStringLiteral("[18 05]Hello[1F 02 0A]"));
        ExplainNow();
        QCOMPARE(Cell(3, PieceTableModel::Where), QStringLiteral("20013–20022"));
        const int width = Table()->columnWidth(PieceTableModel::Where);
        const int needed = static_cast<QAbstractItemView*>(Table())->sizeHintForColumn(
            PieceTableModel::Where);  // what the rows in view need
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 px for %2 px").arg(width).arg(needed)));
    }

    void ccscriptIsGuessedAndTheSwitchOverridesTheGuess() {
        auto* readAs = Find<QComboBox>("ReadAs");
        Text()->setPlainText(QStringLiteral("\"@Hi.[1D 0E FF 50]\" next"));
        ExplainNow();
        QCOMPARE(readAs->currentText(), QStringLiteral("Guess: CCScript"));
        const int rows = Model()->rowCount();
        QCOMPARE(Cell(rows - 1, PieceTableModel::Bytes), QStringLiteral("03 00"));
        QCOMPARE(Find<QLabel>("Summary")->text(),
                 QStringLiteral("%1 pieces, none with a problem.").arg(rows));

        // Read as pasted text, " next" is letters to print.
        readAs->setCurrentIndex(1);
        QTRY_VERIFY(!m_window->IsExplaining());
        QVERIFY(Cell(Model()->rowCount() - 1, PieceTableModel::Meaning).contains("next"));
        readAs->setCurrentIndex(0);
        Text()->setPlainText(QStringLiteral("@Hi.[03]"));
        ExplainNow();
        QCOMPARE(readAs->currentText(), QStringLiteral("Guess: pasted text"));
        readAs->setCurrentIndex(2);
        QTRY_VERIFY(!m_window->IsExplaining());
        QCOMPARE(Cell(0, PieceTableModel::Code), QStringLiteral("CCScript"));
    }

    void offersItsTextAndFormAndTellsWhenTheyChange() {
        QSignalSpy changed(m_window, &ExplainWindow::TextChanged);
        QTest::keyClicks(Text(), QStringLiteral("\"@Hi\" next"));
        QCOMPARE(changed.count(), 0);  // told once typing rests, not at each key
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(m_window->Text(), QStringLiteral("\"@Hi\" next"));
        QCOMPARE(m_window->Form(), hexmonger::ccscript::TextForm::Script);  // the guess
        Find<QComboBox>("ReadAs")->setCurrentIndex(1);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_window->Form(), hexmonger::ccscript::TextForm::Pasted);  // the user's choice
    }

    // At 820 px wide the problem keeps half of what the other columns leave;
    // "Read as" shows its longest text whole, and stands left of the button,
    // as Tab goes.
    void aNarrowWindowKeepsTheProblemAndReadAsReadable() {
        m_window->resize(820, 600);
        Text()->setPlainText(QStringLiteral("@Hi.[18 0B]"));
        ExplainNow();
        const int problem = Table()->columnWidth(PieceTableModel::Problem);
        QCOMPARE(problem, Table()->columnWidth(PieceTableModel::Meaning));
        QVERIFY2(problem >= 180, qPrintable(QStringLiteral("%1 px").arg(problem)));

        auto* readAs = Find<QComboBox>("ReadAs");
        QCOMPARE(readAs->currentText(), QStringLiteral("Guess: pasted text"));
        QStyleOptionComboBox option;
        option.initFrom(readAs);
        option.editable = false;
        option.currentText = readAs->currentText();
        const QRect field = readAs->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, readAs);
        QVERIFY2(field.width() >= readAs->fontMetrics().horizontalAdvance(readAs->currentText()),
                 qPrintable(QStringLiteral("%1 px").arg(field.width())));
        QVERIFY(readAs->x() < Find<QPushButton>("ExplainBlock")->x());
    }

    void tabReachesEveryControlAndEachIsNamed() {
        // With pieces in the table, so that Tab is seen to leave it.
        Text()->setPlainText(QStringLiteral("[00]Hi[02]"));
        ExplainNow();
        QCOMPARE(TabStops(), (QStringList{"ScriptText", "ReadAs", "ExplainBlock", "Pieces"}));
        // Shift+Tab goes back the same way, out of the table too.
        QStringList back;
        for (int i = 0; i < 4; ++i) {
            PressKey(Qt::Key_Backtab);
            back << FocusName();
        }
        QCOMPARE(back, (QStringList{"Pieces", "ExplainBlock", "ReadAs", "ScriptText"}));
        for (QWidget* control : {static_cast<QWidget*>(Text()),
                                 static_cast<QWidget*>(Find<QPushButton>("ExplainBlock")),
                                 static_cast<QWidget*>(Find<QComboBox>("ReadAs")),
                                 static_cast<QWidget*>(Table())}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible != nullptr);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
        }
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Explain Codes"));
    }

    void escapeClosesAndTheTextStaysForTheNextShowing() {
        QTest::keyClicks(Text(), QStringLiteral("[02]"));
        QTest::keyClick(Text(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        m_window->show();
        QCOMPARE(Text()->Text(), QStringLiteral("[02]"));
        QTRY_COMPARE(Model()->rowCount(), 1);
    }

    void sizePlaceAndTextAreKeptForTheNextRun() {
        m_window->setGeometry(40, 50, 700, 420);
        const QRect place = m_window->geometry();
        QTest::keyClicks(Text(), QStringLiteral("[1D 0E FF 50]"));
        // Kept once typing rests, before the window is ever closed.
        QTRY_COMPARE(Model()->rowCount(), 1);
        delete m_window;

        m_window = NewWindow();
        QCOMPARE(Text()->Text(), QStringLiteral("[1D 0E FF 50]"));
        QTRY_COMPARE(Model()->rowCount(), 1);  // explained from the start
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(m_window->geometry(), place);
    }

    // The window's place and text go to the state file, at once, and leave
    // the preferences as they were.
    void keptInTheStateFileAtOnce() {
        using hexmonger::Setting;
        const auto preferences = [] {
            QFile file(hexmonger::settings::FilePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        QVERIFY(hexmonger::settings::Set(Setting::MusicOn, false));
        const QByteArray before = preferences();
        Text()->SetText(QStringLiteral("first"));
        m_window->move(m_window->pos() + QPoint(7, 9));
        const QByteArray place = m_window->saveGeometry();
        m_window->KeepForNextRun();
        QCOMPARE(hexmonger::settings::Get(Setting::ExplainText).toString(), QStringLiteral("first"));
        QCOMPARE(hexmonger::settings::Get(Setting::ExplainGeometry).toByteArray(), place);
        QCOMPARE(preferences(), before);
    }

    void aTextTooLargeToKeepLeavesTheNextRunEmpty() {
        QTest::keyClicks(Text(), QStringLiteral("[02]"));
        QTest::keyClick(Text(), Qt::Key_Escape);
        m_window->show();
        Text()->setPlainText(QString(ExplainWindow::kKeptTextLimit + 1, QLatin1Char('A')));
        QTest::keyClick(Text(), Qt::Key_Escape);
        delete m_window;

        m_window = NewWindow();
        QCOMPARE(Text()->Text(), QString());
    }
};

QTEST_MAIN(ExplainWindowTest)
#include "ExplainWindowTest.moc"
