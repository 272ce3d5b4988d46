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
#include "tests/support/ControlNames.h"
#include "ui/main/MainForm.h"

namespace controls = hexmonger::testkit::controls;

using namespace hexmonger;
using hexmonger::testkit::FocusName;
using hexmonger::testkit::PressKey;
using hexmonger::testkit::Strokes;
using hexmonger::testkit::TabStops;
using hexmonger::testkit::TakeModalMisses;
using hexmonger::testkit::Type;
using hexmonger::testkit::WhenModalShows;

namespace {

const QStringList kFirstButtonPage{controls::kBasicTextCodes, controls::kInteractiveCodes,
                                   controls::kTeleportationCodes, controls::kWindowCodes,
                                   controls::kNext};
const QStringList kSecondButtonPage{controls::kPrevious, controls::kMusicAndSoundEffectCodes,
                                    "Link", controls::kPlotDefiningCodes,
                                    controls::kThisSpaceForRent};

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
        {"Text", controls::kBasicTextCodes, false,
         {controls::kNewLine, controls::kClearWindow, controls::kEndOfString, controls::kWaitWithPrompt, controls::kWaitWithoutPrompt, controls::kPause, controls::kChangeText,
          controls::kFancyText, controls::kValues, controls::kNames, controls::kItemNames, controls::kTeleportLocations, controls::kPerformerOfTheAction,
          controls::kTargetOfTheAction}},
        // "Give and Take" down the left; "Afflictions" (the list before its
        // button) and "Heal the Entire Party" on the right.
        {"Interactive", controls::kInteractiveCodes, false,
         {controls::kGetAnItem, controls::kLoseAnItem, controls::kGetMoney, controls::kLoseMoney, "Sickness", controls::kAfflict, controls::kHpToFull,
          controls::kPpToFull}},
        // The style (one stop, at the chosen option), the location, then the button.
        {"Teleport", controls::kTeleportationCodes, false, {controls::kTypical, "Tport", controls::kTeleport}},
        {"Window", controls::kWindowCodes, false,
         {controls::kCloseAllWindows1800, controls::kOpenBattleWindow, controls::kOpenInBattleTextWindow, controls::kBattlePause, controls::kCloseAllWindows1804, controls::kShowStatusScreen,
          controls::kVerticallyCenterText, controls::kCloseStatusScreen, controls::kDisplayCashCount, controls::kOpenHugeTextWindow}},
        // Each list before the buttons beside it.
        {"SFX", controls::kMusicAndSoundEffectCodes, true,
         {"SFEx", controls::kPlaySfx, "Music", controls::kPlayMusic, controls::kReloadOriginalMusic, controls::kFadeOut}},
        // The top row of frames, "Regular Links" and "Event Flags", then "Menus" below.
        {"Links", "Link", true,
         {controls::kGotoLink, controls::kGotoAndReturnLink, controls::kSetEventFlag, controls::kResetEventFlag, controls::kGotoIfFlagIsSetLink, controls::kMakeAMenu}},
        // "Party Edit" and "Give PSI" (each group of options one stop), then
        // "Special Events" and "Change Level" (the level box and the check
        // boxes before "Set Level").
        {"Plot", controls::kPlotDefiningCodes, true,
         {"Party", controls::kAddToParty, controls::kRemoveFromParty, controls::kRecipientNess, controls::kTeleportAlpha, controls::kGivePsi, "Events",
          controls::kCallSpecialEvent, controls::kLevelBox, controls::kLevelNess, controls::kLevelPaula, controls::kLevelJeff, controls::kLevelPoo, controls::kSetLevel}},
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
    const char* opener;   // a code button, or controls::kEnterText for "Enter Text..."
    const char* dialog;   // the dialog's design name
    const char* caption;  // its caption, which names the mode
    const char* confirm;  // the caption of its Command1, or nullptr when it tells nothing
    Strokes keys;
    QString entry;  // the entry the opener leaves in the block
};

using namespace hexmonger::testkit::keys;

const std::vector<DialogRow>& DialogRows() {
    // clang-format off
    static const std::vector<DialogRow> rows = {
        {"Pause", controls::kPause, "Pause", "Pause Length", nullptr, {"20", Enter}, "[10 20]"},
        {"Get Money", controls::kGetMoney, "Pause", "Money to Give", nullptr, {"500", Enter},
         "[1D 08 F4 01]"},
        {"Lose Money", controls::kLoseMoney, "Pause", "Money to Take", nullptr, {"500", Enter},
         "[1D 09 F4 01]"},
        {"Change Text", controls::kChangeText, "FontF", "Change Font", nullptr, {Tab, Space}, "[1F 31]"},
        {"Fancy Text", controls::kFancyText, "Fancy", "Fancy Text", nullptr, {Tab, Space}, "[1C 08 02]"},
        {"Values", controls::kValues, "Values", "Values", nullptr, {Down, Down, Enter}, "[1C 01 01]"},
        {"Names", controls::kNames, "Names", "Names", nullptr, {Down, Down, Down, Enter},
         "[1C 02 02]"},
        {"Teleport Locations", controls::kTeleportLocations, "Teleporte", "Teleport-able Towns", nullptr,
         {Down, Enter}, "[1C 06 01]"},
        {"Item Names", controls::kItemNames, "Items", "Item Names", nullptr, {"80", Enter}, "[1C 05 50]"},
        {"Get an Item", controls::kGetAnItem, "Items", "Item to Give", nullptr, {"80", Enter},
         "[1D 0E FF 50]"},
        {"Lose an Item", controls::kLoseAnItem, "Items", "Item to Take", nullptr, {"80", Enter},
         "[1D 01 FF 50]"},
        {"Goto Link", controls::kGotoLink, "Linker", "Goto Link", nullptr, {"123456", Enter},
         "[0A 56 34 12 00]"},
        {"Goto-and-Return Link", controls::kGotoAndReturnLink, "Linker", "G-a-R Link", nullptr, {"123456", Enter},
         "[08 56 34 12 00]"},
        {"Let's Make a Menu!", controls::kMakeAMenu, "Menu", "Menus", nullptr,
         {"Go", Tab, "Stay", Tab, "123456", Tab, "ABCDEF", Enter},
         "[19 02]Go[02 19 02]Stay[02 1C 07 02 11 09 02 56 34 12 00 EF CD AB 00]"},
        {"Set an Event Flag", controls::kSetEventFlag, "Flags", "Event Flags", "Set Event Flag",
         {"12 34", Enter}, "[04 12 34]"},
        {"Reset an Event Flag", controls::kResetEventFlag, "Flags", "Event Flags", "Unset Event Flag",
         {"12 34", Enter}, "[05 12 34]"},
        {"Goto-If-Flag-Is-Set Link", controls::kGotoIfFlagIsSetLink, "Flags", "Event Flags", "Set Event Flag Link",
         {"12 34", Tab, "C0FFEE", Enter}, "[06 12 34 EE FF C0 00]"},
        {"Enter Text...", controls::kEnterText, "TxtFrm", "Text", nullptr, {"Hi [you]  ", Enter},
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
        return testkit::Find<T>(*m_form, name);
    }
    QRadioButton* Option(const char* name) { return Find<QRadioButton>(name); }
    QString LastEntry() {
        return QString::fromStdString(m_form->Block().Slot(m_form->Block().CurrentEntry()));
    }
    /** Brings the page up with the keyboard's focus in it, as its bottom-row button does. */
    void ChoosePage(const PageStops& page) {
        if (page.secondButtonPage) {
            Find<QPushButton>(controls::kNext)->click();
        }
        Find<QPushButton>(page.chooser)->click();
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_form = testkit::ShowMainForm(m_dir.path());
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
        QCOMPARE(FocusName(), QString(controls::kBasicTextCodes));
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
        QCOMPARE(FocusName(), QString(controls::kBasicTextCodes));
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString(controls::kInteractiveCodes));
        PressKey(Qt::Key_Space);  // "Interactive Codes"
        QVERIFY(Find<QWidget>("Interactive")->isVisible());
        QCOMPARE(FocusName(), QString(controls::kGetAnItem));
        // End Code takes the page's controls away: the focus goes to the
        // first control still usable.
        m_form->Comman17_Click();
        QCOMPARE(FocusName(), QString(controls::kBasicTextCodes));
    }

    void aClosedPageKeepsTheFocusOnTheBottomRow() {
        Find<QPushButton>(controls::kInteractiveCodes)->setFocus();
        PressKey(Qt::Key_Space);
        QVERIFY(Find<QWidget>("Interactive")->isVisible());
        QCOMPARE(FocusName(), QString(controls::kInteractiveCodes));
    }

    void nextAndPreviousHandTheFocusToTheSwitchThatAppears() {
        Find<QPushButton>(controls::kNext)->setFocus();
        PressKey(Qt::Key_Space);
        QVERIFY(Find<QPushButton>(controls::kPrevious)->isVisible());
        QCOMPARE(FocusName(), QString(controls::kPrevious));
        PressKey(Qt::Key_Space);
        QVERIFY(Find<QPushButton>(controls::kNext)->isVisible());
        QCOMPARE(FocusName(), QString(controls::kNext));
    }

    void theSkillsStayReachableWhenTheRecipientChanges() {
        m_form->Comman3_Click();
        ChoosePage(Pages().back());
        // Into the skills, back to the recipients, and Poo chosen with an arrow.
        while (FocusName() != controls::kTeleportAlpha) {
            PressKey(Qt::Key_Tab);
        }
        PressKey(Qt::Key_Backtab);
        QCOMPARE(FocusName(), QString(controls::kRecipientNess));
        PressKey(Qt::Key_Down);
        QCOMPARE(FocusName(), QString(controls::kRecipientPoo));
        QVERIFY(Option(controls::kRecipientPoo)->isChecked());
        // The skill group's stop is now Poo's first skill.
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString(controls::kStarstormAlpha));
        QVERIFY(Option(controls::kStarstormAlpha)->isChecked());
        PressKey(Qt::Key_Down);
        QCOMPARE(FocusName(), QString(controls::kStarstormOmega));
        QVERIFY(Option(controls::kStarstormOmega)->isChecked());
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString(controls::kGivePsi));
        PressKey(Qt::Key_Space);
        QCOMPARE(LastEntry(),
                 "[" + QString::fromStdString(GivePsiFragment(false, PsiSkill::StarstormOmega)));
        // Back to Ness: Tab reaches Ness's first skill again.
        while (FocusName() != controls::kRecipientPoo) {
            PressKey(Qt::Key_Backtab);
        }
        PressKey(Qt::Key_Up);
        QVERIFY(Option(controls::kRecipientNess)->isChecked());
        PressKey(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString(controls::kTeleportAlpha));
        QVERIFY(Option(controls::kTeleportAlpha)->isChecked());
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
        toggle(Option(controls::kRecipientPoo));
        QVERIFY(Option(controls::kRecipientPoo)->isChecked());
        QVERIFY(!Option(controls::kTeleportAlpha)->isEnabled() &&
                !Option(controls::kTeleportBeta)->isEnabled());
        QVERIFY(Option(controls::kStarstormAlpha)->isEnabled() &&
                Option(controls::kStarstormOmega)->isEnabled());
        QVERIFY(Option(controls::kStarstormAlpha)->isChecked());
        Find<QPushButton>(controls::kGivePsi)->click();
        const QString poo =
            QString::fromStdString(GivePsiFragment(false, PsiSkill::StarstormAlpha));
        QVERIFY(poo.startsWith("1F 71 04 "));
        QCOMPARE(LastEntry(), "[" + poo);

        toggle(Option(controls::kRecipientNess));
        QVERIFY(Option(controls::kTeleportAlpha)->isChecked());
        QVERIFY(!Option(controls::kStarstormAlpha)->isEnabled() &&
                !Option(controls::kStarstormOmega)->isEnabled());
        Find<QPushButton>(controls::kGivePsi)->click();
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
        const bool text = qstrcmp(row.opener, controls::kEnterText) == 0;
        QString dialog, caption, confirm;
        WhenModalShows([&](QWidget* modal) {
            dialog = modal->objectName();
            caption = modal->windowTitle();
            if (auto* button = modal->findChild<QPushButton*>(controls::dialog::kConfirm)) {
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
