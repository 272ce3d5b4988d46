// The main window worked from the keyboard and by an assistive technology:
// where the focus goes, the Tab order of every page, the Give PSI options
// chosen without a click, and every dialog-driven button with the value typed
// into whatever its dialog gives the focus.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "Controls.h"
#include "Keyboard.h"
#include "ModalDriver.h"
#include "ShownMainForm.h"
#include "core/codetext/Catalogue.h"
#include "ui/main/MainForm.h"

using namespace hexmonger;
using hexmonger::testing::FocusName;
using hexmonger::testing::PressKey;
using hexmonger::testing::Strokes;
using hexmonger::testing::TabStops;
using hexmonger::testing::TakeModalMisses;
using hexmonger::testing::Type;
using hexmonger::testing::WhenModalShows;

namespace {

const QStringList kFirstButtonPage{"Command1", "Command2", "Command24", "Command26", "Command27"};
const QStringList kSecondButtonPage{"Command37", "Command38", "Link", "Command49", "Command50"};

/** A page's Tab stops as a user reads the page, followed by the bottom row. */
struct PageStops {
    const char* page;
    const char* chooser;
    bool secondButtonPage;
    QStringList stops;
};

const std::vector<PageStops>& Pages() {
    // clang-format off
    static const std::vector<PageStops> pages = {
        {"Text", "Command1", false,
         {"Command4", "Command5", "Command6", "Command7", "Command8", "Command9", "Command10",
          "Command11", "Command14", "Command15", "Command13", "Command19", "Command20",
          "Command21"}},
        // "Give and Take" down the left; "Afflictions" (the list before its
        // button) and "Heal the Entire Party" on the right.
        {"Interactive", "Command2", false,
         {"Command3", "Command12", "Command16", "Command17", "Sickness", "Command18", "Command22",
          "Command23"}},
        // The style (one stop, at the chosen option), the location, then the button.
        {"Teleport", "Command24", false, {"Option1", "Tport", "Command25"}},
        {"Window", "Command26", false,
         {"Command28", "Command29", "Command30", "Command42", "Command31", "Command34",
          "Command32", "Command35", "Command33", "Command36"}},
        // Each list before the buttons beside it.
        {"SFX", "Command38", true,
         {"SFEx", "Command39", "Music", "Command41", "Command40", "Command54"}},
        // The top row of frames, "Regular Links" and "Event Flags", then "Menus" below.
        {"Links", "Link", true,
         {"Command43", "Command44", "Command46", "Command47", "Command48", "Command45"}},
        // "Party Edit" and "Give PSI" (each group of options one stop), then
        // "Special Events" and "Change Level" (the level box and the check
        // boxes before "Set Level").
        {"Plot", "Command49", true,
         {"Party", "Command51", "Command52", "Option3", "Option5", "Command53", "Events",
          "Command55", "Text2", "Check1", "Check2", "Check3", "Check4", "Command56"}},
    };
    // clang-format on
    return pages;
}

QString Closed(const std::string& fragment) {
    std::string entry = "[" + fragment;
    while (!entry.empty() && entry.back() == ' ') {
        entry.pop_back();
    }
    return QString::fromStdString(entry + "]");
}

/** One opener of a dialog, the dialog it must bring up, and what a user types there. */
struct DialogRow {
    const char* row;
    const char* opener;   // a code button, or "Comman16" for "Enter Text..."
    const char* dialog;   // the dialog's design name
    const char* caption;  // its caption, which names the mode
    const char* confirm;  // the caption of its Command1, or nullptr when it tells nothing
    Strokes keys;
    QString entry;  // the entry the opener leaves in the block
};

using namespace hexmonger::testing::keys;

const std::vector<DialogRow>& DialogRows() {
    // clang-format off
    static const std::vector<DialogRow> rows = {
        {"Pause", "Command9", "Pause", "Pause Length", nullptr, {"20", Enter}, "[10 20]"},
        {"Get Money", "Command16", "Pause", "Money to Give", nullptr, {"500", Enter},
         "[1D 08 F4 01]"},
        {"Lose Money", "Command17", "Pause", "Money to Take", nullptr, {"500", Enter},
         "[1D 09 F4 01]"},
        {"Change Text", "Command10", "FontF", "Change Font", nullptr, {Tab, Space}, "[1F 31]"},
        {"Fancy Text", "Command11", "Fancy", "Fancy Text", nullptr, {Tab, Space}, "[1C 08 02]"},
        {"Values", "Command14", "Values", "Values", nullptr, {Down, Down, Enter}, "[1C 01 01]"},
        {"Names", "Command15", "Names", "Names", nullptr, {Down, Down, Down, Enter},
         "[1C 02 02]"},
        {"Teleport Locations", "Command19", "Teleporte", "Teleport-able Towns", nullptr,
         {Down, Enter}, "[1C 06 01]"},
        {"Item Names", "Command13", "Items", "Item Names", nullptr, {"80", Enter}, "[1C 05 50]"},
        {"Get an Item", "Command3", "Items", "Item to Give", nullptr, {"80", Enter},
         "[1D 0E FF 50]"},
        {"Lose an Item", "Command12", "Items", "Item to Take", nullptr, {"80", Enter},
         "[1D 01 FF 50]"},
        {"Goto Link", "Command43", "Linker", "Goto Link", nullptr, {"123456", Enter},
         "[0A 56 34 12 00]"},
        {"Goto-and-Return Link", "Command44", "Linker", "G-a-R Link", nullptr, {"123456", Enter},
         "[08 56 34 12 00]"},
        {"Let's Make a Menu!", "Command45", "Menu", "Menus", nullptr,
         {"Go", Tab, "Stay", Tab, "123456", Tab, "ABCDEF", Enter},
         "[19 02]Go[02 19 02]Stay[02 1C 07 02 11 09 02 56 34 12 00 EF CD AB 00]"},
        {"Set an Event Flag", "Command46", "Flags", "Event Flags", "Set Event Flag",
         {"12 34", Enter}, "[04 12 34]"},
        {"Reset an Event Flag", "Command47", "Flags", "Event Flags", "Unset Event Flag",
         {"12 34", Enter}, "[05 12 34]"},
        {"Goto-If-Flag-Is-Set Link", "Command48", "Flags", "Event Flags", "Set Event Flag Link",
         {"12 34", Tab, "C0FFEE", Enter}, "[06 12 34 EE FF C0 00]"},
        {"Enter Text...", "Comman16", "TxtFrm", "Text", nullptr, {"Hi [you]  ", Enter},
         "Hi [you]  "},
    };
    // clang-format on
    return rows;
}

}  // namespace

class MainFormKeyboardTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainForm> m_form;

    template <class T>
    T* Find(const char* name) {
        return testing::Find<T>(*m_form, name);
    }
    QRadioButton* Option(const char* name) { return Find<QRadioButton>(name); }
    QString LastEntry() {
        return QString::fromStdString(m_form->Block().Slot(m_form->Block().CurrentEntry()));
    }
    /** Brings the page up with the keyboard's focus in it, as its bottom-row button does. */
    void ChoosePage(const PageStops& page) {
        if (page.secondButtonPage) {
            Find<QPushButton>("Command27")->click();
        }
        Find<QPushButton>(page.chooser)->click();
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_form = testing::ShowMainForm(m_dir.path());
        QVERIFY(m_form != nullptr);
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
    }

    void cleanup() {
        m_form.reset();
        QCOMPARE(TakeModalMisses(), 0);
    }

    void theWindowStartsOnTheFirstUsableControl() {
        // With no code open, the pages are disabled: the bottom row it is.
        QCOMPARE(FocusName(), QString("Command1"));
        QCOMPARE(TabStops(), kFirstButtonPage);
    }

    void everyPageIsReadInOrderThenTheBottomRow_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Pages().size(); ++i) {
            QTest::newRow(Pages()[i].page) << static_cast<int>(i);
        }
    }

    void everyPageIsReadInOrderThenTheBottomRow() {
        QFETCH(int, index);
        const PageStops& page = Pages()[static_cast<std::size_t>(index)];
        m_form->Comman3_Click();
        ChoosePage(page);
        // Choosing the page put the focus on its first control.
        QCOMPARE(FocusName(), page.stops.first());
        QCOMPARE(TabStops(),
                 page.stops + (page.secondButtonPage ? kSecondButtonPage : kFirstButtonPage));
    }

    void choosingAPageByKeyboardGoesIntoIt() {
        m_form->Comman3_Click();
        QCOMPARE(FocusName(), QString("Command1"));
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Command2"));
        PressKey(Qt::Key_Space);  // "Interactive Codes"
        QVERIFY(Find<QWidget>("Interactive")->isVisible());
        QCOMPARE(FocusName(), QString("Command3"));
        // End Code takes the page's controls away: the focus goes to the
        // first control still usable.
        m_form->Comman17_Click();
        QCOMPARE(FocusName(), QString("Command1"));
    }

    void aClosedPageKeepsTheFocusOnTheBottomRow() {
        Find<QPushButton>("Command2")->setFocus();
        PressKey(Qt::Key_Space);
        QVERIFY(Find<QWidget>("Interactive")->isVisible());
        QCOMPARE(FocusName(), QString("Command2"));
    }

    void nextAndPreviousHandTheFocusToTheSwitchThatAppears() {
        Find<QPushButton>("Command27")->setFocus();
        PressKey(Qt::Key_Space);
        QVERIFY(Find<QPushButton>("Command37")->isVisible());
        QCOMPARE(FocusName(), QString("Command37"));
        PressKey(Qt::Key_Space);
        QVERIFY(Find<QPushButton>("Command27")->isVisible());
        QCOMPARE(FocusName(), QString("Command27"));
    }

    void theSkillsStayReachableWhenTheRecipientChanges() {
        m_form->Comman3_Click();
        ChoosePage(Pages().back());
        // Into the skills, back to the recipients, and Poo chosen with an arrow.
        while (FocusName() != "Option5") {
            PressKey(Qt::Key_Tab);
        }
        PressKey(Qt::Key_Backtab);
        QCOMPARE(FocusName(), QString("Option3"));
        PressKey(Qt::Key_Down);
        QCOMPARE(FocusName(), QString("Option4"));
        QVERIFY(Option("Option4")->isChecked());
        // The skill group's stop is now Poo's first skill.
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Option7"));
        QVERIFY(Option("Option7")->isChecked());
        PressKey(Qt::Key_Down);
        QCOMPARE(FocusName(), QString("Option8"));
        QVERIFY(Option("Option8")->isChecked());
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Command53"));
        PressKey(Qt::Key_Space);
        QCOMPARE(LastEntry(),
                 "[" + QString::fromStdString(GivePsiFragment(false, PsiSkill::StarstormOmega)));
        // Back to Ness: Tab reaches Ness's first skill again.
        while (FocusName() != "Option4") {
            PressKey(Qt::Key_Backtab);
        }
        PressKey(Qt::Key_Up);
        QVERIFY(Option("Option3")->isChecked());
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Option5"));
        QVERIFY(Option("Option5")->isChecked());
    }

    void anAssistiveToggleChoosesTheRecipientWithItsSkills() {
        m_form->Comman3_Click();
        auto toggle = [](QWidget* option) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(option);
            QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
            QVERIFY(accessible->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::toggleAction()));
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        };
        toggle(Option("Option4"));
        QVERIFY(Option("Option4")->isChecked());
        QVERIFY(!Option("Option5")->isEnabled() && !Option("Option6")->isEnabled());
        QVERIFY(Option("Option7")->isEnabled() && Option("Option8")->isEnabled());
        QVERIFY(Option("Option7")->isChecked());
        Find<QPushButton>("Command53")->click();
        const QString poo =
            QString::fromStdString(GivePsiFragment(false, PsiSkill::StarstormAlpha));
        QVERIFY(poo.startsWith("1F 71 04 "));
        QCOMPARE(LastEntry(), "[" + poo);

        toggle(Option("Option3"));
        QVERIFY(Option("Option5")->isChecked());
        QVERIFY(!Option("Option7")->isEnabled() && !Option("Option8")->isEnabled());
        Find<QPushButton>("Command53")->click();
        m_form->Comman17_Click();
        QCOMPARE(LastEntry(),
                 Closed(poo.toStdString() + GivePsiFragment(true, PsiSkill::TeleportAlpha)));
    }

    void everyDialogButtonTakesWhatIsTyped_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < DialogRows().size(); ++i) {
            QTest::newRow(DialogRows()[i].row) << static_cast<int>(i);
        }
    }

    void everyDialogButtonTakesWhatIsTyped() {
        QFETCH(int, index);
        const DialogRow& row = DialogRows()[static_cast<std::size_t>(index)];
        const bool text = qstrcmp(row.opener, "Comman16") == 0;
        QString dialog, caption, confirm;
        WhenModalShows([&](QWidget* modal) {
            dialog = modal->objectName();
            caption = modal->windowTitle();
            if (auto* button = modal->findChild<QPushButton*>("Command1")) {
                confirm = button->text();
            }
            Type(row.keys);
        });
        if (text) {
            m_form->Comman16_Click();
        } else {
            m_form->Comman3_Click();
            Find<QPushButton>(row.opener)->click();
            m_form->Comman17_Click();
        }
        QCOMPARE(dialog, QString::fromLatin1(row.dialog));
        QCOMPARE(caption, QString::fromLatin1(row.caption));
        if (row.confirm != nullptr) {
            QCOMPARE(confirm, QString::fromLatin1(row.confirm));
        }
        QCOMPARE(LastEntry(), row.entry);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN(MainFormKeyboardTest)
#include "MainFormKeyboardTest.moc"
