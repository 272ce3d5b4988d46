// The main window in-process: enablement, pages, code buttons, lists,
// messages, accelerators and the caption animation.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "Controls.h"
#include "ModalDriver.h"
#include "ShownMainForm.h"
#include "SilentPlayer.h"
#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "ui/main/MainForm.h"
#include "ui/preview/PreviewWindow.h"
#include "ui/widgets/CaptionButton.h"
#include "ui/widgets/PickList.h"

using namespace hexmonger;
using hexmonger::testing::AnswerNextMessage;
using hexmonger::testing::SilentPlayer;
using hexmonger::testing::TakeModalMisses;

namespace {

QString Closed(const std::string& fragment) {
    std::string entry = "[" + fragment;
    while (!entry.empty() && entry.back() == ' ') {
        entry.pop_back();
    }
    return QString::fromStdString(entry + "]");
}

const char* const kPageNames[] = {"Text", "Interactive", "Teleport", "Window",
                                  "SFX",  "Links",       "Plot"};

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainForm> m_form;

    template <class T>
    T* Find(const char* name) {
        return testing::Find<T>(*m_form, name);
    }
    QAction* Menu(const char* name) { return Find<QAction>(name); }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    /** The entry made by New Code, the given clicks, End Code. */
    /** The code `fill` makes, closed; "" when it put nothing in, so that End Code took it out. */
    QString OneCode(const std::function<void()>& fill) {
        const int before = m_form->Block().CurrentEntry();
        m_form->Comman3_Click();
        fill();
        m_form->Comman17_Click();
        if (m_form->Block().CurrentEntry() == before) {
            return {};
        }
        return QString::fromStdString(m_form->Block().Slot(m_form->Block().CurrentEntry()));
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_form = testing::ShowMainForm(m_dir.path());
        QVERIFY(m_form != nullptr);
        m_form->activateWindow();
    }

    void cleanup() {
        m_form.reset();
        QCOMPARE(TakeModalMisses(), 0);
    }

    void enablementFollowsTheBlockState() {
        const char* closedOnly[] = {"Comman3", "Comman16", "Comman2", "Comman18"};
        auto check = [&](bool open) {
            for (const char* name : closedOnly) {
                QCOMPARE(Menu(name)->isEnabled(), !open);
            }
            QCOMPARE(Menu("Comman17")->isEnabled(), open);
            QVERIFY(Menu("Comman12")->isEnabled());
            QVERIFY(Menu("Explain")->isEnabled());
            QVERIFY(Menu("Quit")->isEnabled());
            for (const char* page : kPageNames) {
                QCOMPARE(Find<QGroupBox>(page)->isEnabled(), open);
            }
            QVERIFY(Find<QPushButton>("Command1")->isEnabled());
        };
        check(false);
        m_form->Comman3_Click();
        check(true);
        m_form->Comman17_Click();
        check(false);
    }

    void pageButtonsShowOnePageAndChangeNoEnablement() {
        const std::pair<const char*, const char*> choosers[] = {
            {"Command2", "Interactive"}, {"Command24", "Teleport"}, {"Command26", "Window"},
            {"Command38", "SFX"},        {"Link", "Links"},         {"Command49", "Plot"},
            {"Command1", "Text"}};
        QVERIFY(Find<QGroupBox>("Text")->isVisible());
        for (const auto& [button, page] : choosers) {
            Find<QPushButton>(button)->click();  // hidden buttons still click
            for (const char* other : kPageNames) {
                QCOMPARE(Find<QGroupBox>(other)->isVisible(), qstrcmp(other, page) == 0);
            }
            QVERIFY(!Find<QGroupBox>(page)->isEnabled());
        }
    }

    void nextAndPreviousSwapTheButtonPages() {
        const char* first[] = {"Command1", "Command2", "Command24", "Command26", "Command27"};
        const char* second[] = {"Command37", "Command38", "Link", "Command49", "Command50"};
        auto check = [&](bool firstShown) {
            for (const char* name : first)
                QCOMPARE(Find<QPushButton>(name)->isVisible(), firstShown);
            for (const char* name : second)
                QCOMPARE(Find<QPushButton>(name)->isVisible(), !firstShown);
        };
        check(true);
        Click("Command27");
        check(false);
        QVERIFY(Find<QGroupBox>("Text")->isVisible());
        Click("Command37");
        check(true);
        QVERIFY(Find<QGroupBox>("Text")->isVisible());
    }

    void fixedAndComputedButtonsAppendTheirFragment_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");  // a list to pick on first, or empty
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        for (const CodeButtonRow& row : kCodeButtons) {
            if (row.shape == ButtonShape::Fixed) {
                const QString name = QString::fromUtf8(row.control.data(), row.control.size());
                QTest::newRow(qPrintable(name))
                    << name << QString() << -1 << Closed(std::string(row.fixedFragment));
            }
        }
        QTest::newRow("Afflict, nothing chosen") << "Command18"
                                                 << "" << -1 << Closed(AfflictFragment(-1));
        QTest::newRow("Afflict, Homesick")
            << "Command18"
            << "Sickness" << 15 << "[0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 06 02]";
        QTest::newRow("Play SFX, nothing chosen") << "Command39"
                                                  << "" << -1 << "[1F 02 FFFF]";
        QTest::newRow("Play SFX, Getting an Item") << "Command39"
                                                   << "SFEx" << 116 << "[1F 02 74]";
        QTest::newRow("Play Music") << "Command41"
                                    << "" << -1 << "[1F 00 00 FFFF]";
        QTest::newRow("Teleport, Typical") << "Command25"
                                           << "" << -1 << "[1F 21 FFFF]";
        QTest::newRow("Add to Party, nothing chosen") << "Command51"
                                                      << "" << -1 << "[1F 11 00]";
        QTest::newRow("Add to Party, Bubble Monkey") << "Command51"
                                                     << "Party" << 8 << "[1F 11 09]";
        QTest::newRow("Remove from Party, Paula")
            << "Command52"
            << "Party" << 1 << Closed(RemoveFromPartyFragment(1));
        QTest::newRow("Call Special Event, Credits") << "Command55"
                                                     << "Events" << 11 << "[1F 41 0C]";
        QTest::newRow("Give PSI, start state") << "Command53"
                                               << "" << -1 << "[1F 71 01 01]";
        QTest::newRow("Set Level, nothing ticked") << "Command56"
                                                   << "" << -1 << "";
    }

    void fixedAndComputedButtonsAppendTheirFragment() {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(int, position);
        QFETCH(QString, expected);
        if (!list.isEmpty()) {
            Find<PickList>(qPrintable(list))->Pick(position);
        }
        QCOMPARE(OneCode([&] { Click(qPrintable(button)); }), expected);
    }

    void fadeToWhiteTeleportsWithTheFade() {
        m_form->Comman3_Click();
        Find<QRadioButton>("Option2")->click();
        Click("Command25");
        m_form->Comman17_Click();
        QCOMPARE(QString::fromStdString(m_form->Block().Slot(1)), "[1F 41 05 1F 21 FFFF]");
    }

    void setLevelTicksMembersInOrderAndRefusesABadLevel() {
        Find<QCheckBox>("Check4")->setChecked(true);
        Find<QCheckBox>("Check1")->setChecked(true);
        QCOMPARE(OneCode([&] { Click("Command56"); }), "[1E 08 01 63 1E 08 04 63]");

        Find<QLineEdit>("Text2")->setText("x");
        QString message;
        AnswerNextMessage(&message);
        QCOMPARE(OneCode([&] { Click("Command56"); }), "");
        QCOMPARE(message, "Enter a level from 0 to 99.");
    }

    void givePsiOptionsInterlock() {
        auto option = [&](const char* name) { return Find<QRadioButton>(name); };
        QVERIFY(!option("Option7")->isEnabled() && !option("Option8")->isEnabled());
        m_form->Comman3_Click();
        option("Option4")->click();
        QVERIFY(option("Option7")->isChecked());
        QVERIFY(option("Option7")->isEnabled() && option("Option8")->isEnabled());
        QVERIFY(!option("Option5")->isEnabled() && !option("Option6")->isEnabled());
        option("Option8")->click();
        Click("Command53");
        option("Option3")->click();
        QVERIFY(option("Option5")->isChecked());
        QVERIFY(!option("Option7")->isChecked() && !option("Option8")->isChecked());
        QVERIFY(!option("Option7")->isEnabled());
        Click("Command53");
        m_form->Comman17_Click();
        QCOMPARE(QString::fromStdString(m_form->Block().Slot(1)), "[1F 71 04 03 1F 71 01 01]");
    }

    void listsCountOnlyPicksFromTheList() {
        PickList* party = Find<PickList>("Party");
        QCOMPARE(party->count(), static_cast<int>(kPartyList.entries.size()));
        QCOMPARE(party->currentText(), QString("Ness"));
        QCOMPARE(party->ChosenPosition(), -1);  // even though the text equals entry 0
        m_form->Comman3_Click();                // the lists take typing only while a code is open
        Click("Command49");
        party->Pick(3);
        QCOMPARE(party->ChosenPosition(), 3);
        party->lineEdit()->setFocus();
        QTest::keyClicks(party->lineEdit(), "Ness");
        QCOMPARE(party->ChosenPosition(), -1);
        // Enter on typed text that equals an entry is still not a pick.
        QTest::keyClick(party->lineEdit(), Qt::Key_Return);
        QCOMPARE(party->ChosenPosition(), -1);
        QCOMPARE(party->count(), static_cast<int>(kPartyList.entries.size()));

        QCOMPARE(Find<PickList>("Music")->count(), 0);
        QCOMPARE(Find<PickList>("Tport")->currentText(), QString("The Saturn Valley Hotel"));
    }

    void listsAreFilledInOrderAtLoad() {
        const std::pair<const char*, const PickListDesign*> lists[] = {
            {"Sickness", &kAfflictionList},
            {"SFEx", &kSoundEffectList},
            {"Party", &kPartyList},
            {"Events", &kEventList}};
        for (const auto& [name, design] : lists) {
            PickList* list = Find<PickList>(name);
            QCOMPARE(list->count(), static_cast<int>(design->entries.size()));
            QCOMPARE(list->itemText(list->count() - 1).toStdString(),
                     std::string(design->entries.back()));
            QCOMPARE(list->ChosenPosition(), -1);
        }
    }

    void showAndCopyTellTheUser() {
        QString message;
        AnswerNextMessage(&message);
        m_form->Comman2_Click();
        QCOMPARE(message.toStdString(), std::string(kEmptyBlockMessage));

        OneCode([&] { Click("Command4"); });
        OneCode([&] { Click("Command5"); });
        AnswerNextMessage(&message);
        m_form->Comman12_Click();
        QCOMPARE(message.toStdString(), std::string(kCopiedMessage));
        QCOMPARE(QApplication::clipboard()->text(), QString("[00][18 06]"));

        AnswerNextMessage(&message);
        m_form->Comman2_Click();
        QCOMPARE(message, QString("Your text block is [00 18 06]. Have a nice day!"));
    }

    void copyAcceleratorWorksWithFocusInTheLevelBox() {
        m_form->Comman3_Click();
        Click("Command49");
        QLineEdit* level = Find<QLineEdit>("Text2");
        level->setFocus();
        QTRY_VERIFY(level->hasFocus());
        QString message;
        AnswerNextMessage(&message);
        QTest::keyClick(level, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(message.toStdString(), std::string(kCopiedMessage));
        QCOMPARE(QApplication::clipboard()->text(), QString("["));
        QCOMPARE(m_form->Block().CopyCount(), 1);

        // Ctrl+S ends the code from the same place.
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        QTest::keyClick(level, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_form->Block().CurrentEntry(), 0);  // nothing was put in: no "[]"
        QVERIFY(!m_form->Block().IsCodeOpen());
        QVERIFY(Menu("Comman3")->isEnabled());
    }

    void explainCodesOpensOneModelessWindowBesideAnOpenCode() {
        QCOMPARE(Menu("Explain")->text(), QStringLiteral("Ex&plain Codes..."));
        QCOMPARE(Menu("Explain")->shortcut(), QKeySequence(Qt::Key_F5));
        m_form->Comman3_Click();
        m_form->Command4_Click();  // New Line, the code left open
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        auto* window = m_form->findChild<QDialog*>(QStringLiteral("Explain"));
        QVERIFY(window != nullptr);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Explain Codes"));
        // Modeless: the main window goes on working beside it.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        m_form->Command6_Click();  // End of String
        QCOMPARE(m_form->Block().Slot(1), std::string("[00 02 "));

        // "Explain the Block" reads the block as a copy would, counting no copy.
        window->findChild<QPushButton*>(QStringLiteral("ExplainBlock"))->click();
        QCOMPARE(window->findChild<QPlainTextEdit*>(QStringLiteral("ScriptText"))->toPlainText(),
                 QStringLiteral("[00 02 "));
        QCOMPARE(m_form->Block().CopyCount(), 0);

        // Closed and opened again: the same window, in the other block state too.
        window->close();
        m_form->Comman17_Click();
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(m_form->findChildren<QDialog*>(QStringLiteral("Explain")).size(), 1);
    }

    void previewOpensOneModelessWindowThatFollowsTheBlock() {
        QCOMPARE(Menu("Preview")->text(), QStringLiteral("Pre&view..."));
        QCOMPARE(Menu("Preview")->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(Menu("Project")->text(), QStringLiteral("Open &Project Folder..."));
        m_form->UseProjectFolder(QStringLiteral("/nonexistent/hexmonger-project"), false);
        QTest::keyClick(m_form.get(), Qt::Key_F6);
        auto* window = m_form->findChild<hexmonger::PreviewWindow*>(QStringLiteral("Preview"));
        QVERIFY(window != nullptr);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Game Preview"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("FontNote"))
                    ->text()
                    .contains(QStringLiteral("/nonexistent/hexmonger-project is not a folder.")));
        // The block as the user builds it: Line Break, then End of Text.
        m_form->Comman3_Click();
        m_form->Command4_Click();
        m_form->Command6_Click();
        m_form->Comman17_Click();
        QTRY_COMPARE(window->CurrentLayout().pages[0].lineCount, 2u);
        window->close();
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        QTest::keyClick(m_form.get(), Qt::Key_F6);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(m_form->findChildren<hexmonger::PreviewWindow*>().size(), 1);
    }

    void secretsMenuStartsHiddenAndUnreachable() {
        QVERIFY(!Find<QMenu>("Secrety")->menuAction()->isVisible());
        QVERIFY(!Menu("Thanks")->isVisible());
        QVERIFY(!Menu("Haxor")->isVisible());
        // F4 must not open the Secret Descriptions window while the menu is hidden.
        QTest::keyClick(m_form.get(), Qt::Key_F4);
        QTest::qWait(50);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void blockFullRefusesANewEntry() {
        for (int i = 0; i < CodeBlock::kMaxEntries; ++i) {
            m_form->Comman3_Click();
            m_form->Command4_Click();
            m_form->Comman17_Click();
        }
        QString message;
        AnswerNextMessage(&message);
        m_form->Comman3_Click();
        QCOMPARE(message.toStdString(), std::string(kBlockFullMessage));
        QVERIFY(Menu("Comman3")->isEnabled());
        QVERIFY(!Menu("Comman17")->isEnabled());
    }

    void captionAnimationCyclesThroughItsSteps() {
        auto* base = Find<QGroupBox>("Base");
        MainForm fresh(m_dir.path().toStdString(), std::make_unique<SilentPlayer>());
        QCOMPARE(fresh.findChild<QGroupBox*>("Base")->title(), QString("All"));
        QStringList seen;
        for (int tick = 0; tick < 9; ++tick) {
            m_form->Timer1_Timer();
            seen << base->title();
        }
        // The timer has been running since load; the next seven steps form one cycle.
        const QStringList cycle = {"Teleport", "codes",         "are",          "still",
                                   "under",    "construction!", "construction!"};
        const int start = static_cast<int>(cycle.indexOf(seen.first()));
        QVERIFY(start >= 0);
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i], cycle[(start + i) % cycle.size()]);
        }
    }

    // Every caption of a code button and of the bottom row stands whole inside
    // the face of its button, below its picture, in a legible size.
    void everyCaptionFitsItsButton() {
        const QList<CaptionButton*> buttons = m_form->findChildren<CaptionButton*>();
        QCOMPARE(buttons.size(), 47 + 10);
        for (const CaptionButton* button : buttons) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect face =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QFont font = button->CaptionFont();
            const QRect caption = QFontMetrics(font).boundingRect(
                button->CaptionArea(), CaptionButton::kCaptionFlags, button->text());
            const QString what = button->objectName() + " \"" + button->text() + "\"";
            QVERIFY2(face.contains(caption), qPrintable(what));
            QVERIFY2(!caption.intersects(button->PictureRect()), qPrintable(what));
            QVERIFY2(button->PictureRect().isEmpty() || face.contains(button->PictureRect()),
                     qPrintable(what));
            QVERIFY2(font.pointSizeF() >= 6.0, qPrintable(what));
        }
    }

    // No two controls of a frame share any of their place, and every option
    // and check box has room for its whole caption. (The design's frames
    // themselves may touch: "Party Edit" and "Special Events" share a pixel row.)
    void controlsOfAFrameStandApartWithRoomForTheirCaptions() {
        for (const QGroupBox* frame : m_form->findChildren<QGroupBox*>()) {
            QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            controls.removeIf(
                [](const QWidget* child) { return qobject_cast<const QGroupBox*>(child); });
            for (qsizetype i = 0; i < controls.size(); ++i) {
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                             qPrintable(controls[i]->objectName() + " and " +
                                        controls[j]->objectName() + " in " + frame->objectName()));
                }
            }
            for (QAbstractButton* choice :
                 frame->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
                if (!choice->isCheckable()) {
                    continue;
                }
                QStyleOptionButton option;
                option.initFrom(choice);
                const QStyle::SubElement contents = qobject_cast<QRadioButton*>(choice)
                                                        ? QStyle::SE_RadioButtonContents
                                                        : QStyle::SE_CheckBoxContents;
                const QRect room = choice->style()->subElementRect(contents, &option, choice);
                QVERIFY2(
                    QFontMetrics(choice->font()).horizontalAdvance(choice->text()) <= room.width(),
                    qPrintable(choice->text()));
            }
        }
    }

    void clientAreaHasTheDesignSize() {
        QCOMPARE(m_form->centralWidget()->size(), QSize(436, 316));
        QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
