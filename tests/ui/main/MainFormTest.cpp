// The main window in-process: enablement, pages, code buttons, lists,
// messages, accelerators and the caption animation.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QWindow>
#include <map>

#include "Controls.h"
#include "DialogDriver.h"
#include "ModalDriver.h"
#include "ShownMainForm.h"
#include "SilentPlayer.h"
#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "tests/support/ControlNames.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/explain/ExplainWindow.h"
#include "ui/main/MainForm.h"
#include "ui/preview/PreviewWindow.h"
#include "ui/settings/Settings.h"
#include "ui/widgets/CaptionButton.h"
#include "ui/widgets/LongLines.h"
#include "ui/widgets/PickList.h"

namespace controls = hexmonger::testkit::controls;

using namespace hexmonger;
using hexmonger::testkit::AnswerNextMessage;
using hexmonger::testkit::SilentPlayer;
using hexmonger::testkit::TakeModalMisses;

namespace {

// Brackets a fragment as a finished code, dropping its trailing spaces, so "1F 02 74 " becomes
// "[1F 02 74]". An empty fragment gives "[]", unlike OneCode, which gives "" when nothing was
// written.
QString Closed(const std::string& fragment) {
    std::string entry = "[" + fragment;
    while (!entry.empty() && entry.back() == ' ') {
        entry.pop_back();
    }
    return QString::fromStdString(entry + "]");
}

// Object names of the seven page frames, which the enablement and page tests walk through.
const char* const kPageNames[] = {"Text", "Interactive", "Teleport", "Window",
                                  "SFX",  "Links",       "Plot"};

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole test object, shared by every case; only the settings folder is new
    // for each case.
    QTemporaryDir m_dir;
    // Replaced in each init, so the QSettings the form reads start empty for every case.
    std::unique_ptr<QTemporaryDir> m_settingsFolder;
    std::unique_ptr<MainForm> m_form;

    template <class T>
    T* Find(const char* name) {
        // Delegates to testkit::Find over the form, so a control is found by its object name among
        // the form's children.
        return testkit::Find<T>(*m_form, name);
    }
    QAction* Menu(const char* name) { return Find<QAction>(name); }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    // A window of the program's own beside the main window (not its child).
    template <class T>
    T* Companion(const char* name) {
        // The companion windows are top-level, so they are searched among QApplication's top-level
        // widgets rather than among the form's children. The first window with the name is cast to
        // T; the result is null when no window has that name or the match is not a T.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name)) {
                return qobject_cast<T*>(window);
            }
        }
        return nullptr;
    }
    int Companions(const char* name) {
        // Counts the top-level windows with the name. A count of 1 after reopening shows that the
        // same window was shown again and no second one was made.
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            count += window->objectName() == QLatin1String(name) ? 1 : 0;
        }
        return count;
    }
    /** The code `fill` makes, closed; "" when it put nothing in, so that End Code took it out. */
    QString OneCode(const std::function<void()>& fill) {
        // Notes the entry number, opens a code, runs fill and ends the code. An unchanged entry
        // number means End Code dropped an empty code, and "" is returned. Otherwise the new
        // entry's slot text is returned, brackets included. Set Level with no member ticked is the
        // "" case.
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
        // Each case starts from no kept settings, as a first run does.
        m_settingsFolder = std::make_unique<QTemporaryDir>();
        // Points user-scope INI settings at the new folder before the form is made, so nothing
        // kept by an earlier case is read.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder->path());
        m_form = testkit::ShowMainForm(m_dir.path());
        QVERIFY(m_form != nullptr);
        // Key shortcuts sent with QTest reach the form only while it is the active window.
        m_form->activateWindow();
    }

    void cleanup() {
        // The form is destroyed before the modal check, so handlers that were armed but never used
        // are counted.
        m_form.reset();
        QCOMPARE(TakeModalMisses(), 0);
    }

    void enablementFollowsTheBlockState() {
        // These items work only while no code is open. End Code works only while one is, and the
        // pages follow End Code.
        const char* closedOnly[] = {controls::kNewCode, controls::kEnterText, controls::kShowBlock,
                                    controls::kClearEntireBlock};
        auto check = [&](bool open) {
            for (const char* name : closedOnly) {
                QCOMPARE(Menu(name)->isEnabled(), !open);
                // Greyed, an item says why when pointed at.
                QCOMPARE(Menu(name)->toolTip().contains("End Code (Ctrl+S)"), open);
                // A QMenu shows no tool tips unless toolTipsVisible is on, so the item's own menu
                // must have it set.
                QVERIFY(qobject_cast<QMenu*>(Menu(name)->parent())->toolTipsVisible());
            }
            QCOMPARE(Menu(controls::kEndCode)->isEnabled(), open);
            QVERIFY(Menu(controls::kCopyBlock)->isEnabled());
            QVERIFY(Menu("Explain")->isEnabled());
            QVERIFY(Menu("Quit")->isEnabled());
            for (const char* page : kPageNames) {
                QCOMPARE(Find<QGroupBox>(page)->isEnabled(), open);
            }
            // The Basic Text button stays enabled in both states, unlike its page.
            QVERIFY(Find<QPushButton>(controls::kBasicTextCodes)->isEnabled());
        };
        check(false);
        m_form->Comman3_Click();
        check(true);
        m_form->Comman17_Click();
        check(false);
    }

    void pageButtonsShowOnePageAndChangeNoEnablement() {
        // Each chooser button paired with the page it shows. The last pair returns to Text, where
        // the form started.
        const std::pair<const char*, const char*> choosers[] = {
            {controls::kInteractiveCodes, "Interactive"},
            {controls::kTeleportationCodes, "Teleport"},
            {controls::kWindowCodes, "Window"},
            {controls::kMusicAndSoundEffectCodes, "SFX"},
            {"Link", "Links"},
            {controls::kPlotDefiningCodes, "Plot"},
            {controls::kBasicTextCodes, "Text"}};
        QVERIFY(Find<QGroupBox>("Text")->isVisible());
        for (const auto& [button, page] : choosers) {
            Find<QPushButton>(button)->click();  // hidden buttons still click
            for (const char* other : kPageNames) {
                QCOMPARE(Find<QGroupBox>(other)->isVisible(), qstrcmp(other, page) == 0);
            }
            // No code is open here, so each page that is shown stays disabled; choosing a page
            // changes no enablement.
            QVERIFY(!Find<QGroupBox>(page)->isEnabled());
        }
    }

    void nextAndPreviousSwapTheButtonPages() {
        // The first set of buttons shows at start with Next, and the second after Next with
        // Previous. Swapping the buttons leaves the Text page in place.
        const char* first[] = {controls::kBasicTextCodes, controls::kInteractiveCodes,
                               controls::kTeleportationCodes, controls::kWindowCodes,
                               controls::kNext};
        const char* second[] = {controls::kPrevious, controls::kMusicAndSoundEffectCodes, "Link",
                                controls::kPlotDefiningCodes, controls::kThisSpaceForRent};
        auto check = [&](bool firstShown) {
            for (const char* name : first)
                QCOMPARE(Find<QPushButton>(name)->isVisible(), firstShown);
            for (const char* name : second)
                QCOMPARE(Find<QPushButton>(name)->isVisible(), !firstShown);
        };
        check(true);
        Click(controls::kNext);
        check(false);
        QVERIFY(Find<QGroupBox>("Text")->isVisible());
        Click(controls::kPrevious);
        check(true);
        QVERIFY(Find<QGroupBox>("Text")->isVisible());
    }

    void fixedAndComputedButtonsAppendTheirFragment_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");  // a list to pick on first, or empty
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        // One row for every Fixed-shape button in kCodeButtons, each expecting its fixed fragment
        // closed. Rows follow for buttons whose fragment depends on a list pick or an option. A
        // position of -1 means no pick is made, and an expected "" means nothing was written.
        for (const CodeButtonRow& row : kCodeButtons) {
            if (row.shape == ButtonShape::Fixed) {
                const QString name = QString::fromUtf8(row.control.data(), row.control.size());
                QTest::newRow(qPrintable(name))
                    << name << QString() << -1 << Closed(std::string(row.fixedFragment));
            }
        }
        // Some rows take their expected code from the same fragment helper the button uses; the
        // others spell out the code text itself.
        QTest::newRow("Afflict, nothing chosen")
            << controls::kAfflict << "" << -1 << Closed(AfflictFragment(-1));
        QTest::newRow("Afflict, Homesick") << controls::kAfflict << "Sickness" << 15
                                           << "[0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 06 02]";
        QTest::newRow("Play SFX, nothing chosen")
            << controls::kPlaySfx << "" << -1 << "[1F 02 FFFF]";
        QTest::newRow("Play SFX, Getting an Item")
            << controls::kPlaySfx << "SFEx" << 116 << "[1F 02 74]";
        QTest::newRow("Play Music") << controls::kPlayMusic << "" << -1 << "[1F 00 00 FFFF]";
        QTest::newRow("Teleport, Typical") << controls::kTeleport << "" << -1 << "[1F 21 FFFF]";
        QTest::newRow("Add to Party, nothing chosen")
            << controls::kAddToParty << "" << -1 << "[1F 11 00]";
        QTest::newRow("Add to Party, Bubble Monkey")
            << controls::kAddToParty << "Party" << 8 << "[1F 11 09]";
        QTest::newRow("Remove from Party, Paula")
            << controls::kRemoveFromParty << "Party" << 1 << Closed(RemoveFromPartyFragment(1));
        QTest::newRow("Call Special Event, Credits")
            << controls::kCallSpecialEvent << "Events" << 11 << "[1F 41 0C]";
        QTest::newRow("Give PSI, start state") << controls::kGivePsi << "" << -1 << "[1F 71 01 01]";
        // With no member ticked, Set Level puts nothing in, so End Code drops the empty code and
        // OneCode gives "".
        QTest::newRow("Set Level, nothing ticked") << controls::kSetLevel << "" << -1 << "";
    }

    void fixedAndComputedButtonsAppendTheirFragment() {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(int, position);
        QFETCH(QString, expected);
        // The list is picked on before OneCode opens the code. The case then expects the pick to
        // still hold when the button is clicked.
        if (!list.isEmpty()) {
            Find<PickList>(qPrintable(list))->Pick(position);
        }
        QCOMPARE(OneCode([&] { Click(qPrintable(button)); }), expected);
    }

    void fadeToWhiteTeleportsWithTheFade() {
        // With Fade to White chosen, Teleport puts the fade's code ahead of its own in the same
        // entry. Slot 1 holds the first entry of an empty block.
        m_form->Comman3_Click();
        Find<QRadioButton>(controls::kFadeToWhite)->click();
        Click(controls::kTeleport);
        m_form->Comman17_Click();
        QCOMPARE(QString::fromStdString(m_form->Block().Slot(1)), "[1F 41 05 1F 21 FFFF]");
    }

    void setLevelTicksMembersInOrderAndRefusesABadLevel() {
        // Poo is ticked before Ness, yet the expected codes come in the form's own order of
        // members, not in the order of ticking.
        Find<QCheckBox>(controls::kLevelPoo)->setChecked(true);
        Find<QCheckBox>(controls::kLevelNess)->setChecked(true);
        QCOMPARE(OneCode([&] { Click(controls::kSetLevel); }), "[1E 08 01 63 1E 08 04 63]");

        // A level that is not a number from 0 to 99 is refused with a message, and the empty code
        // is dropped.
        Find<QLineEdit>(controls::kLevelBox)->setText("x");
        QString message;
        AnswerNextMessage(&message);
        QCOMPARE(OneCode([&] { Click(controls::kSetLevel); }), "");
        QCOMPARE(message, "Enter a level from 0 to 99.");
    }

    void givePsiOptionsInterlock() {
        auto option = [&](const char* name) { return Find<QRadioButton>(name); };
        // With no code open and no recipient chosen, both Starstorm options are disabled.
        QVERIFY(!option(controls::kStarstormAlpha)->isEnabled() &&
                !option(controls::kStarstormOmega)->isEnabled());
        m_form->Comman3_Click();
        // Choosing Poo checks Starstorm Alpha, enables the Starstorm pair and disables the
        // Teleport pair. Choosing Ness later reverses this: both Starstorm checks clear and
        // Teleport Alpha is checked.
        option(controls::kRecipientPoo)->click();
        QVERIFY(option(controls::kStarstormAlpha)->isChecked());
        QVERIFY(option(controls::kStarstormAlpha)->isEnabled() &&
                option(controls::kStarstormOmega)->isEnabled());
        QVERIFY(!option(controls::kTeleportAlpha)->isEnabled() &&
                !option(controls::kTeleportBeta)->isEnabled());
        option(controls::kStarstormOmega)->click();
        Click(controls::kGivePsi);
        option(controls::kRecipientNess)->click();
        QVERIFY(option(controls::kTeleportAlpha)->isChecked());
        QVERIFY(!option(controls::kStarstormAlpha)->isChecked() &&
                !option(controls::kStarstormOmega)->isChecked());
        QVERIFY(!option(controls::kStarstormAlpha)->isEnabled());
        Click(controls::kGivePsi);
        m_form->Comman17_Click();
        // Both Give PSI clicks land in the one open code, Poo's first.
        QCOMPARE(QString::fromStdString(m_form->Block().Slot(1)), "[1F 71 04 03 1F 71 01 01]");
    }

    void untouchedListsChooseNothing() {
        // A fresh list shows its first entry's text, yet ChosenPosition stays -1 until something
        // is picked.
        PickList* party = Find<PickList>("Party");
        QCOMPARE(party->count(), static_cast<int>(kPartyList.entries.size()));
        QCOMPARE(party->currentText(), QString("Ness"));
        QCOMPARE(party->ChosenPosition(), -1);  // even though the text equals entry 0
        m_form->Comman3_Click();                // the lists take typing only while a code is open
        Click(controls::kPlotDefiningCodes);
        // Pick changes the chosen position but not the entries.
        party->Pick(3);
        QCOMPARE(party->ChosenPosition(), 3);
        QCOMPARE(party->count(), static_cast<int>(kPartyList.entries.size()));
        // The music list's default text typed back chooses nothing, though it
        // begins an entry's name ("None 2").
        PickList* music = Find<PickList>("Music");
        music->Pick(5);
        // The whole text is selected first, so the typing replaces the picked name rather than
        // adding to it.
        music->lineEdit()->selectAll();
        QTest::keyClicks(music->lineEdit(), "none");
        QTest::keyClick(music->lineEdit(), Qt::Key_Return);
        QCOMPARE(music->ChosenPosition(), -1);
        QVERIFY(music->TypedProblem().isEmpty());

        // Without a project, the teleport list shows a text that asks for one in place of a chosen
        // place.
        QCOMPARE(Find<PickList>("Tport")->currentText(),
                 QString("No place chosen (open a project to see the places)"));
    }

    void teleportPlacesTellWhereTheyAreFromTheProject() {
        // The game names none of its teleport places: without a project the
        // list says the places need one; with one, each tells its town map,
        // whether indoors, and where it is, read when the list is first seen.
        PickList* places = Find<PickList>("Tport");
        // The table lists places 1 and 2, and the sectors file describes only sector 0. The
        // expected entries show place 1 with town map and setting, place 2 with only its position,
        // and place 3 as absent.
        QVERIFY(places->toolTip().contains(QStringLiteral("The game names none of these places")));
        const QString project = m_dir.filePath(QStringLiteral("places"));
        QDir().mkpath(project);
        QFile table(project + QStringLiteral("/teleport_destination_table.yml"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("1:\n  X: 3\n  Y: 4\n2:\n  X: 40\n  Y: 20\n");
        table.close();
        QFile sectors(project + QStringLiteral("/map_sectors.yml"));
        QVERIFY(sectors.open(QIODevice::WriteOnly));
        sectors.write("0:\n  Setting: indoors\n  Town Map: onett\n");
        sectors.close();
        // The names are read once the list is seen, so the case shows the Teleport page and then
        // waits with QTRY_COMPARE.
        m_form->UseProjectFolder(project, false);
        Click(controls::kTeleportationCodes);  // the Teleport page
        QTRY_COMPARE(places->itemText(0), QStringLiteral("01: Onett, indoors, at 3, 4"));
        QCOMPARE(places->itemText(1), QStringLiteral("02: at 40, 20"));
        QCOMPARE(places->itemText(2), QStringLiteral("03: not in the table"));
        // Once the places are named, the no-choice text is the short form without the request for
        // a project.
        QCOMPARE(places->currentText(), QStringLiteral("No place chosen"));
        // A place is still its position: 01 writes 1F 21 01.
        m_form->Comman3_Click();
        places->Pick(0);
        Click(controls::kTeleport);
        m_form->Comman17_Click();
        QCOMPARE(QString::fromStdString(m_form->Block().Slot(1)), "[1F 21 01]");
        // Without the project again, the entries are unnamed.
        m_form->UseProjectFolder(QString(), false);
        QTRY_COMPARE(places->itemText(0), QStringLiteral("Destination 01 (unnamed)"));
    }

    // Every list box of the main window, typed into: an entry's name (any
    // case), the start of one name only, and a text that names no single
    // entry. Enter shows the entry's own name, and the code button writes the
    // entry's byte; a text that names nothing is refused with a message and
    // writes nothing.
    void typedTextPicksTheEntryItNames_data() {
        // An entry of "" marks a refused row. The message column of such a row holds the start of
        // the refusal.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");    // the entry it names; "" for none
        QTest::addColumn<QString>("message");  // the refusal's start, when it names none
        const QString none = QStringLiteral("No entry of the list is named");
        // Adds three cases for one list: its exact name in another case, the start of exactly one
        // name, and a text naming no single entry. Each case uses the button that writes that
        // list's code.
        const auto rows = [&](const char* list, const char* button, const char* exact,
                              const char* exactEntry, const char* prefix, const char* prefixEntry,
                              const char* unmatched, const QString& message) {
            QTest::addRow("%s, name", list) << list << button << exact << exactEntry << "";
            QTest::addRow("%s, start of a name", list)
                << list << button << prefix << prefixEntry << "";
            QTest::addRow("%s, no single entry", list)
                << list << button << unmatched << "" << message;
        };
        rows("Music", controls::kPlayMusic, "onett", "Onett", "Giygas Aw", "Giygas Awakens", "zzz",
             none);
        // "Fire" begins several sound names, so its refusal says so instead of giving the general
        // text.
        rows("SFEx", controls::kPlaySfx, "PHONE RING", "Phone Ring", "Knock", "Knocking", "Fire",
             "\"Fire\" begins the names of several entries");
        rows("Sickness", controls::kAfflict, "homesick", "Homesick", "Solid", "Solidified", "Happy",
             none);
        rows("Party", controls::kAddToParty, "paula", "Paula", "Bub", "Bubble Monkey", "Zzz", none);
        rows("Events", controls::kCallSpecialEvent, "credits", "Credits", "Sound", "Sound Stone",
             "Party", none);
        // The teleport list's names are read from the list itself: exact, and
        // without their last letter.
        rows("Tport", controls::kTeleport, "<entry 9>", "<entry 9>", "<entry 9 cut>", "<entry 9>",
             "Nowhere at all", none);
    }

    void typedTextPicksTheEntryItNames() {
        QFETCH(QString, list);
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        PickList* box = Find<PickList>(qPrintable(list));
        // The tenth item, at position 9, is read before any typing and fills the Tport
        // placeholders, so those rows follow whatever the list holds.
        const QString ninth = box->itemText(9);
        if (typed.contains("<entry 9 cut>")) {  // only rows whose tenth entry has letters to cut
            typed.replace("<entry 9 cut>", ninth.chopped(1));
        }
        typed.replace("<entry 9>", ninth);
        entry.replace("<entry 9>", ninth);
        const std::map<QString, const char*> pages{{"Music", controls::kMusicAndSoundEffectCodes},
                                                   {"SFEx", controls::kMusicAndSoundEffectCodes},
                                                   {"Sickness", controls::kInteractiveCodes},
                                                   {"Party", controls::kPlotDefiningCodes},
                                                   {"Events", controls::kPlotDefiningCodes},
                                                   {"Tport", controls::kTeleportationCodes}};
        QString said;
        const QString code = OneCode([&] {
            // The chooser button shows the page holding the list before anything is typed into it.
            Click(pages.at(list));
            box->lineEdit()->setFocus();
            // The whole text is selected so that the typing replaces it.
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), typed);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            // On Return, a naming text becomes the entry's own spelling, so "onett" becomes
            // "Onett". A refused text stays exactly as typed.
            QCOMPARE(box->currentText(), entry.isEmpty() ? typed : entry);
            // The answer is armed only for a refusal, and before the code button, since the button
            // click is what brings the message.
            if (entry.isEmpty()) {
                AnswerNextMessage(&said);
            }
            Click(qPrintable(button));
        });
        // For refused rows, entry is "" and the position goes unused.
        const int position = box->findText(entry, Qt::MatchExactly);
        if (entry.isEmpty()) {
            // A refusal writes nothing, so End Code drops the empty code and OneCode gives "".
            QVERIFY2(said.startsWith(message), qPrintable(said));
            QVERIFY2(said.contains('"' + typed + '"'), qPrintable(said));
            QCOMPARE(code, QString());
            return;
        }
        QVERIFY(position >= 0);
        QCOMPARE(box->ChosenPosition(), position);
        // The expected fragment comes from the same helpers, given the entry's position as a
        // 16-bit value. Teleport also takes false as its first argument here.
        const auto at = static_cast<std::int16_t>(position);
        const std::map<QString, std::string> fragments{
            {"Music", PlayMusicFragment(at)},   {"SFEx", PlaySfxFragment(at)},
            {"Sickness", AfflictFragment(at)},  {"Party", AddToPartyFragment(at)},
            {"Events", SpecialEventFragment(at)}, {"Tport", TeleportFragment(false, at)}};
        QCOMPARE(code, Closed(fragments.at(list)));
    }

    // The issue's own example: "Onett" typed into the music list plays Onett.
    void typingOnettPlaysOnett() {
        // The same path as the data-driven rows, for one typed name, with the whole code text
        // given.
        PickList* music = Find<PickList>("Music");
        const QString code = OneCode([&] {
            Click(controls::kMusicAndSoundEffectCodes);
            music->lineEdit()->setFocus();
            music->lineEdit()->selectAll();
            QTest::keyClicks(music->lineEdit(), "Onett");
            QTest::keyClick(music->lineEdit(), Qt::Key_Return);
            Click(controls::kPlayMusic);
        });
        QCOMPARE(code, QString("[1F 00 00 2E]"));
    }

    void listsAreFilledInOrderAtLoad() {
        // Each list paired with its design. All of them are filled at load with nothing chosen.
        const std::pair<const char*, const PickListDesign*> lists[] = {
            {"Sickness", &kAfflictionList},
            {"SFEx", &kSoundEffectList},
            {"Music", &kMusicList},
            {"Tport", &kTeleportLocationList},
            {"Party", &kPartyList},
            {"Events", &kEventList}};
        for (const auto& [name, design] : lists) {
            PickList* list = Find<PickList>(name);
            // A matching count and a matching last entry show that each list received all its
            // design's entries, with the final one last.
            QCOMPARE(list->count(), static_cast<int>(design->entries.size()));
            QCOMPARE(list->itemText(list->count() - 1).toStdString(),
                     std::string(design->entries.back()));
            QCOMPARE(list->ChosenPosition(), -1);
        }
    }

    void showAndCopyTellTheUser() {
        // Showing an empty block gives the empty-block message.
        QString message;
        AnswerNextMessage(&message);
        m_form->Comman2_Click();
        QCOMPARE(message.toStdString(), std::string(kEmptyBlockMessage));

        // Two entries of one code each. The copy keeps each entry in its own brackets, while Show
        // runs them into one bracket.
        OneCode([&] { Click(controls::kNewLine); });
        OneCode([&] { Click(controls::kClearWindow); });
        AnswerNextMessage(&message);
        m_form->Comman12_Click();
        QCOMPARE(message.toStdString(), std::string(kCopiedMessage));
        QCOMPARE(QApplication::clipboard()->text(), QString("[00][18 06]"));

        AnswerNextMessage(&message);
        m_form->Comman2_Click();
        QCOMPARE(message, QString("Your text block is [00 18 06]. Have a nice day!"));
    }

    void copyAsCCScriptPutsOneStringOnTheClipboard() {
        // The entered text holds quotes, which the copy leaves out and reports.
        OneCode([&] { Click(controls::kNewLine); });
        m_form->Block().EnterText("50/50 \"odds\"");
        QAction* commands = Menu("ScriptCommands");
        // The menu's check state is saved here and restored at the end.
        const bool kept = commands->isChecked();
        commands->setChecked(false);
        // The quotes have no letter in the game's font: left out, and said.
        QString message;
        AnswerNextMessage(&message);
        // Ctrl+Shift+C copies as a script. QTRY waits because the key goes through the event loop
        // before the clipboard changes.
        QTest::keyClick(m_form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), QString(R"("[00]50[5F]50 odds")"));
        QTRY_COMPARE(message, QStringLiteral("Copied as CCScript, without \": the game's font has "
                                             "no letter for them."));
        // With script commands on, the line break comes out as a named command rather than as its
        // bracketed byte.
        commands->setChecked(true);
        AnswerNextMessage(&message);
        Menu("CopyScript")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString(R"("{linebreak}50[5F]50 odds")"));
        commands->setChecked(kept);
        QCOMPARE(m_form->Block().CopyCount(), 0);  // no step toward the copy award
    }

    void copyAcceleratorWorksWithFocusInTheLevelBox() {
        // A code is open and the Plot page is shown, so the level box can take focus.
        m_form->Comman3_Click();
        Click(controls::kPlotDefiningCodes);
        QLineEdit* level = Find<QLineEdit>(controls::kLevelBox);
        level->setFocus();
        QTRY_VERIFY(level->hasFocus());
        QString message;
        AnswerNextMessage(&message);
        // Ctrl+C with focus in the level box still copies the block, not the box's text. With a
        // code open and nothing in it, the block is only "[", and the copy counts once.
        QTest::keyClick(level, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(message.toStdString(), std::string(kCopiedMessage));
        QCOMPARE(QApplication::clipboard()->text(), QString("["));
        QCOMPARE(m_form->Block().CopyCount(), 1);

        // Ctrl+S ends the code from the same place.
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        // Ctrl+S from the box ends the empty code, which is dropped: the entry stays 0, no code is
        // open, and New Code is enabled again.
        QTest::keyClick(level, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_form->Block().CurrentEntry(), 0);  // nothing was put in: no "[]"
        QVERIFY(!m_form->Block().IsCodeOpen());
        QVERIFY(Menu(controls::kNewCode)->isEnabled());
    }

    void explainCodesOpensOneModelessWindowBesideAnOpenCode() {
        QCOMPARE(Menu("Explain")->text(), QStringLiteral("Ex&plain Codes..."));
        QCOMPARE(Menu("Explain")->shortcut(), QKeySequence(Qt::Key_F5));
        m_form->Comman3_Click();
        m_form->Command4_Click();  // New Line, the code left open
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        // Explain Codes is not one of the form's children, so it is looked up among the top-level
        // windows.
        auto* window = Companion<QDialog>("Explain");
        QVERIFY(window != nullptr);
        // A window of its own beside the main window, which it never hides.
        QVERIFY(window->windowHandle()->transientParent() == nullptr);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Explain Codes"));
        // Modeless: the main window goes on working beside it.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        m_form->Command6_Click();  // End of String
        // The open code still lacks its "]", and End of String is appended after it with a
        // trailing space.
        QCOMPARE(m_form->Block().Slot(1), std::string("[00 02 "));

        // "Explain the Block" reads the block as a copy would, counting no copy.
        window->findChild<QPushButton*>(QStringLiteral("ExplainBlock"))->click();
        QCOMPARE(window->findChild<hexmonger::LongTextEdit*>(QStringLiteral("ScriptText"))->Text(),
                 QStringLiteral("[00 02 "));
        QCOMPARE(m_form->Block().CopyCount(), 0);

        // Closed and opened again: the same window, in the other block state too.
        window->close();
        m_form->Comman17_Click();
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        // F5 with no code open shows the same window, so exactly one window named Explain exists.
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(Companions("Explain"), 1);
    }

    void previewOpensOneModelessWindowThatFollowsTheBlock() {
        QCOMPARE(Menu("Preview")->text(), QStringLiteral("Pre&view..."));
        QCOMPARE(Menu("Preview")->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(Menu("Project")->text(), QStringLiteral("Open &Project Folder..."));
        // A folder that does not exist makes the preview report the font as missing, naming that
        // folder.
        m_form->UseProjectFolder(QStringLiteral("/nonexistent/hexmonger-project"), false);
        QTest::keyClick(m_form.get(), Qt::Key_F6);
        auto* window = Companion<hexmonger::PreviewWindow>("Preview");
        QVERIFY(window != nullptr);
        QVERIFY(window->windowHandle()->transientParent() == nullptr);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Game Preview"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("FontNote"))
                    ->text()
                    .contains(QStringLiteral("/nonexistent/hexmonger-project is missing.")));
        // The block as the user builds it: Line Break, then End of Text.
        m_form->Comman3_Click();
        m_form->Command4_Click();
        m_form->Command6_Click();
        m_form->Comman17_Click();
        // Line Break and End of Text lay out as two lines on the first page. QTRY waits for the
        // preview to follow the block.
        QTRY_COMPARE(window->CurrentLayout().pages[0].lineCount, 2u);
        window->close();
        m_form->activateWindow();
        QTRY_VERIFY(m_form->isActiveWindow());
        QTest::keyClick(m_form.get(), Qt::Key_F6);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(Companions("Preview"), 1);
    }

    void explainCodesAndThePreviewOpenFromEachOtherAndShareTheText() {
        // F5 from the form opens Explain Codes and makes it active; its script text is then set
        // directly.
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        auto* explain = Companion<ExplainWindow>("Explain");
        QVERIFY(explain != nullptr);
        QTRY_VERIFY(explain->isActiveWindow());
        auto* text = explain->findChild<LongTextEdit*>(QStringLiteral("ScriptText"));
        // Two quoted strings of three glyphs each, one followed by next and one by end, lay out as
        // two pages and six glyphs.
        text->SetText(QStringLiteral("l:\n  \"@aa\" next\n  \"@bb\" end\n"));
        // F6 in Explain Codes: the preview shows its text, read as CCScript.
        QTest::keyClick(text, Qt::Key_F6);
        auto* preview = Companion<PreviewWindow>("Preview");
        QVERIFY(preview != nullptr);
        QTRY_VERIFY(preview->isVisible());
        // Opened from Explain Codes, the preview is set to show that window's text rather than the
        // block.
        QVERIFY(preview->findChild<QRadioButton*>(QStringLiteral("ShowExplain"))->isChecked());
        QTRY_COMPARE(preview->CurrentLayout().pages.size(), std::size_t{2});
        QCOMPARE(preview->CurrentLayout().glyphs.size(), std::size_t{6});  // "@aa" and "@bb"
        // Explain Codes' text changes: the preview follows once typing rests.
        text->SetText(QStringLiteral("@cc"));
        QTRY_COMPARE(preview->CurrentLayout().pages.size(), std::size_t{1});
        // F5 in the preview brings Explain Codes forward.
        preview->activateWindow();
        QTRY_VERIFY(preview->isActiveWindow());
        QTest::keyClick(preview, Qt::Key_F5);
        QTRY_VERIFY(explain->isActiveWindow());
        // The preview showing the block follows it without being asked.
        preview->findChild<QRadioButton*>(QStringLiteral("ShowBlock"))->setChecked(true);
        m_form->Comman3_Click();
        m_form->Command4_Click();
        m_form->Comman17_Click();
        QTRY_COMPARE(preview->CurrentLayout().pages[0].lineCount, 2u);
    }

    void secretsMenuStartsHiddenAndUnreachable() {
        QVERIFY(!Find<QMenu>("Secrety")->menuAction()->isVisible());
        QVERIFY(!Menu("Thanks")->isVisible());
        QVERIFY(!Menu("Haxor")->isVisible());
        // F4 must not open the Secret Descriptions window while the menu is hidden.
        QTest::keyClick(m_form.get(), Qt::Key_F4);
        // The short wait gives any window the key could open time to appear before the check.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void blockFullRefusesANewEntry() {
        // Fills every entry with a New Line code, one per entry.
        for (int i = 0; i < CodeBlock::kMaxEntries; ++i) {
            m_form->Comman3_Click();
            m_form->Command4_Click();
            m_form->Comman17_Click();
        }
        QString message;
        AnswerNextMessage(&message);
        // The next New Code is refused with a message and leaves the closed state: New Code
        // enabled, End Code not.
        m_form->Comman3_Click();
        QCOMPARE(message.toStdString(), std::string(kBlockFullMessage));
        QVERIFY(Menu(controls::kNewCode)->isEnabled());
        QVERIFY(!Menu(controls::kEndCode)->isEnabled());
    }

    void captionAnimationCyclesThroughItsSteps() {
        // A form that is made but never loaded shows "All". The loaded form's timer is already
        // running, so the case finds where the first seen step lies in the seven-step cycle. It
        // expects the following steps from there, wrapping, so nine ticks go once round the cycle
        // and two steps further.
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
            // The face is the style's contents rectangle. The caption is measured with the caption
            // font and flags in the button's caption area, and must lie inside the face and clear
            // of the picture.
            const QRect face =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QFont font = button->CaptionFont();
            const QRect caption = QFontMetrics(font).boundingRect(
                button->CaptionArea(), CaptionButton::kCaptionFlags, button->text());
            const QString what = button->objectName() + " \"" + button->text() + "\"";
            QVERIFY2(face.contains(caption), qPrintable(what));
            QVERIFY2(!caption.intersects(button->PictureRect()), qPrintable(what));
            // A button with no picture has an empty picture rectangle, which passes this check.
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
            // Direct children only, with nested frames removed; each nested frame is checked in
            // its own turn of the outer loop.
            QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            controls.removeIf(
                [](const QWidget* child) { return qobject_cast<const QGroupBox*>(child); });
            for (qsizetype i = 0; i < controls.size(); ++i) {
                // Each pair is compared once, with j always after i.
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                             qPrintable(controls[i]->objectName() + " and " +
                                        controls[j]->objectName() + " in " + frame->objectName()));
                }
            }
            for (QAbstractButton* choice :
                 frame->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
                // Only checkable buttons, options and check boxes, are measured; push buttons are
                // skipped.
                if (!choice->isCheckable()) {
                    continue;
                }
                QStyleOptionButton option;
                option.initFrom(choice);
                // The room comes from the style's contents rectangle for a radio button or a check
                // box, by the button's class. It must be at least as wide as the caption's advance
                // in the button's font.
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
        // The client area is 436 by 316, and the window offers no maximize button.
        QCOMPARE(m_form->centralWidget()->size(), QSize(436, 316));
        QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // ---- A cancelled dialog writes nothing.

    void cancelledDialogWritesNothing_data() {
        QTest::addColumn<QString>("button");  // a code button, or a menu item
        QTest::addColumn<bool>("escape");     // Escape, or else the close box
        // Eighteen controls, each cancelled both ways, make 36 rows.
        const char* buttons[] = {controls::kPause,
                                 controls::kGetMoney,
                                 controls::kLoseMoney,
                                 controls::kChangeText,
                                 controls::kFancyText,
                                 controls::kValues,
                                 controls::kNames,
                                 controls::kTeleportLocations,
                                 controls::kItemNames,
                                 controls::kGetAnItem,
                                 controls::kLoseAnItem,
                                 controls::kGotoLink,
                                 controls::kGotoAndReturnLink,
                                 controls::kMakeAMenu,
                                 controls::kSetEventFlag,
                                 controls::kResetEventFlag,
                                 controls::kGotoIfFlagIsSetLink,
                                 controls::kEnterText};
        for (const char* button : buttons) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(QLatin1String(button))))
                << QString::fromLatin1(button) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, close box").arg(QLatin1String(button))))
                << QString::fromLatin1(button) << false;
        }
    }

    void cancelledDialogWritesNothing() {
        QFETCH(QString, button);
        QFETCH(bool, escape);
        // Enter Text is a menu item enabled only while no code is open, so no code is opened for
        // it; every other control here needs an open code.
        const bool enterText = button == QLatin1String(controls::kEnterText);
        if (!enterText) {
            Menu(controls::kNewCode)->trigger();
        }
        // What an earlier confirm left, which a cancel must not write again.
        m_form->Tags().Set(button.toStdString(), "77 ");
        // A Goto Link tag is set as well, so a cancel that wrote a default there would show up.
        m_form->Tags().Set(controls::kGotoLink, "01 02 03 04");
        const CodeTags tagsBefore = m_form->Tags();
        // Every slot and the entry number are saved for comparison after the cancel.
        std::vector<std::string> slotsBefore;
        for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
            slotsBefore.push_back(m_form->Block().Slot(i));
        }
        const int entryBefore = m_form->Block().CurrentEntry();

        // Drive runs the first function and hands the dialog it opens to the second. A null
        // shown.address would mean no dialog came.
        const testkit::Shown shown = testkit::Drive(
            [&] {
                if (enterText) {
                    Menu(controls::kEnterText)->trigger();
                } else {
                    Click(qPrintable(button));
                }
            },
            [&](QDialog& dialog) {
                if (escape) {
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                } else {
                    testkit::CloseBox(dialog);
                }
            });
        QVERIFY(shown.address != nullptr);
        QVERIFY(!shown.visibleAfterInteraction);

        QCOMPARE(m_form->Block().CurrentEntry(), entryBefore);
        for (int i = 0; i < CodeBlock::kSlotCount; ++i) {
            QCOMPARE(m_form->Block().Slot(i), slotsBefore[static_cast<std::size_t>(i)]);
        }
        QVERIFY(m_form->Tags() == tagsBefore);
        // Undo either has nothing to undo, as in the Enter Text case, or only the New Code that
        // this case made.
        QVERIFY(!Menu("Undo")->isEnabled() || Menu("Undo")->text() == QStringLiteral("&Undo New Code"));
    }

    // ---- Undo and Redo.

    void undoAndRedoWalkBackAndForthThroughTheSteps() {
        QVERIFY(!Menu("Undo")->isEnabled());
        QVERIFY(!Menu("Redo")->isEnabled());
        Menu(controls::kNewCode)->trigger();
        // Get an Item, filled with 80 and confirmed, is one step between New Code and End Code.
        testkit::Drive([&] { Click(controls::kGetAnItem); },
                       [](QDialog& dialog) {
                           testkit::TypeInto(dialog, controls::dialog::kFirstBox,
                                             QStringLiteral("80"));
                           testkit::Click(dialog, controls::dialog::kConfirm);
                       });
        Menu(controls::kEndCode)->trigger();
        const std::string code = m_form->Block().Slot(1);
        QCOMPARE(code, std::string("[1D 0E FF 50]"));
        QCOMPARE(Menu("Undo")->text(), QStringLiteral("&Undo End Code"));

        Menu("Undo")->trigger();
        // Undoing End Code gives the code back its open form, without "]", and opens it for more
        // input.
        QCOMPARE(QString::fromStdString(m_form->Block().Slot(1)), QStringLiteral("[1D 0E FF 50 "));
        QVERIFY(Find<QGroupBox>("Text")->isEnabled());  // the code is open again
        QVERIFY(!Menu(controls::kNewCode)->isEnabled());
        QCOMPARE(Menu("Undo")->text(), QStringLiteral("&Undo Get an Item"));
        // Two more undos take back Get an Item and New Code. That leaves the block empty, with
        // Redo offering New Code.
        Menu("Undo")->trigger();
        Menu("Undo")->trigger();
        QCOMPARE(m_form->Block().CurrentEntry(), 0);
        QVERIFY(!Find<QGroupBox>("Text")->isEnabled());
        QVERIFY(Menu(controls::kNewCode)->isEnabled());
        QVERIFY(!Menu("Undo")->isEnabled());
        QCOMPARE(Menu("Redo")->text(), QStringLiteral("&Redo New Code"));

        // Three redos repeat the three steps and give the same text as before.
        for (int i = 0; i < 3; ++i) {
            Menu("Redo")->trigger();
        }
        QCOMPARE(m_form->Block().Slot(1), code);
        QVERIFY(!Menu("Redo")->isEnabled());

        // Clearing is a step too; copying and showing are none.
        Menu(controls::kClearEntireBlock)->trigger();
        QCOMPARE(m_form->Block().CurrentEntry(), 0);
        QString said;
        AnswerNextMessage(&said);
        Menu(controls::kCopyBlock)->trigger();
        // The copy message came, so the copy acted, yet Undo still names the clear.
        QVERIFY(!said.isEmpty());
        QCOMPARE(Menu("Undo")->text(), QStringLiteral("&Undo Clear Entire Block"));
        Menu("Undo")->trigger();
        QCOMPARE(m_form->Block().Slot(1), code);
        QCOMPARE(m_form->Block().CurrentEntry(), 1);
    }

    void showBlockThatRunsCodesTogetherIsUndoneWithEverythingElse() {
        for (int i = 0; i < 2; ++i) {
            // Two New Line codes, each ended.
            Menu(controls::kNewCode)->trigger();
            Click(controls::kNewLine);
            Menu(controls::kEndCode)->trigger();
        }
        const std::string before = m_form->Block().JoinedText();
        QCOMPARE(QString::fromStdString(before), QStringLiteral("[00][00]"));
        QString shown;
        AnswerNextMessage(&shown);
        // Show runs the two codes into one bracket, and that is an undoable step.
        Menu(controls::kShowBlock)->trigger();
        QVERIFY(shown.contains(QStringLiteral("[00 00]")));
        QCOMPARE(Menu("Undo")->text(), QStringLiteral("&Undo Show Block"));

        // Taking back the second code's End Code must not leave the first
        // one without its "]" from the running together.
        Menu("Undo")->trigger();
        QCOMPARE(QString::fromStdString(m_form->Block().JoinedText()), QString::fromStdString(before));
        Menu("Undo")->trigger();
        QCOMPARE(QString::fromStdString(m_form->Block().JoinedText()), QStringLiteral("[00][00 "));

        // Showing again what is already run together is no further step.
        Menu("Redo")->trigger();
        // Two redos restore the shown state. The second Show changes nothing and makes no step, so
        // the next Undo goes back past the first Show.
        Menu("Redo")->trigger();
        AnswerNextMessage(&shown);
        Menu(controls::kShowBlock)->trigger();
        QVERIFY(!shown.isEmpty());
        Menu("Undo")->trigger();
        QCOMPARE(QString::fromStdString(m_form->Block().JoinedText()), QString::fromStdString(before));
    }

    // ---- The music item.

    void musicItemTurnsTheMusicOffAndOnAndIsKept() {
        // The form of init() started with no music file; this one has its file.
        m_form.reset();
        // The folder holds only Choices.zub. A form over it with music on makes Choices.mid
        // present.
        QTemporaryDir folder;
        QFile resting(folder.filePath(QStringLiteral("Choices.zub")));
        QVERIFY(resting.open(QIODevice::WriteOnly));
        resting.close();
        const auto present = [&](const char* name) {
            return QFile::exists(folder.filePath(QString::fromLatin1(name)));
        };

        m_form = testkit::ShowMainForm(folder.path());
        QVERIFY(Menu("Music")->isCheckable());
        QVERIFY(Menu("Music")->isChecked());
        QVERIFY(present("Choices.mid"));

        Menu("Music")->trigger();
        QVERIFY(!Menu("Music")->isChecked());
        QVERIFY(present("Choices.zub") && !present("Choices.mid"));
        // The off state is kept in the settings, which init pointed at this case's own folder.
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);

        // The next run starts silent, its file at rest.
        m_form.reset();
        m_form = testkit::ShowMainForm(folder.path());
        QVERIFY(!Menu("Music")->isChecked());
        QVERIFY(present("Choices.zub") && !present("Choices.mid"));

        Menu("Music")->trigger();
        QVERIFY(Menu("Music")->isChecked());
        QVERIFY(present("Choices.mid"));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);

        // Off for one run: the kept setting stays on.
        m_form.reset();
        // Built directly rather than through ShowMainForm, so that KeepMusicOffThisRun comes
        // before Form_Load.
        m_form = std::make_unique<MainForm>(folder.path().toStdString(),
                                            std::make_unique<SilentPlayer>());
        m_form->KeepMusicOffThisRun();
        m_form->Form_Load();
        QVERIFY(!Menu("Music")->isChecked());
        QVERIFY(present("Choices.zub") && !present("Choices.mid"));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
    }

    void instructionsOpenTheUsersGuideWithItsPictures() {
        // Pleh opens the guide as a child dialog named Guide.
        Menu("Pleh")->trigger();
        auto* guide = m_form->findChild<QDialog*>(QStringLiteral("Guide"));
        QVERIFY(guide != nullptr);
        QTRY_VERIFY(guide->isVisible());
        auto* text = guide->findChild<QTextBrowser*>(QStringLiteral("GuideText"));
        QVERIFY(text != nullptr);
        const QString shown = text->toPlainText();
        // The user's part of the README, and nothing of the developers' part.
        QVERIFY(shown.contains(QStringLiteral("A typical request")));
        QVERIFY(shown.contains(QStringLiteral("Ctrl+Z")));
        QVERIFY(!shown.contains(QStringLiteral("Two commands")));
        QVERIFY(!shown.contains(QStringLiteral("For developers")));
        // The picture path resolves to a loaded image resource.
        const QVariant picture = text->document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("docs/main-window.png")));
        QVERIFY(!picture.value<QImage>().isNull());
        // Every picture fits the window's width, and so do the examples' long
        // lines: no sideways scrolling, at the guide's own size or narrower.
        // A wide window shows the pictures at their own size, no larger.
        const auto pictures = [&] {
            // Collects, for every image fragment in the document, the width it is drawn at beside
            // its image's own width.
            QList<QPair<int, int>> drawnAndOwn;
            for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
                for (auto part = block.begin(); !part.atEnd(); ++part) {
                    const QTextImageFormat format = part.fragment().charFormat().toImageFormat();
                    if (format.isValid()) {
                        const QImage own = text->document()
                                               ->resource(QTextDocument::ImageResource,
                                                          QUrl(format.name()))
                                               .value<QImage>();
                        drawnAndOwn.append({static_cast<int>(format.width()), own.width()});
                    }
                }
            }
            return drawnAndOwn;
        };
        QCOMPARE(pictures().size(), 3);
        // The widths are the guide's own 720, a narrower 400 and a wide 1400. At each width there
        // is no sideways scrolling. Each picture is drawn at the smaller of its own width and the
        // viewport width less both document margins, so at 1400 a picture narrower than the room
        // keeps its own size.
        for (const int width : {720, 400, 1400}) {
            guide->resize(width, 640);
            // QTRY waits because the resize may not take effect at once.
            QTRY_COMPARE(guide->width(), width);
            QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
            for (const auto& [drawn, own] : pictures()) {
                QCOMPARE(drawn, std::min(own, text->viewport()->width() -
                                                  2 * static_cast<int>(text->document()->documentMargin())));
            }
        }

        // Escape closes the guide.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!guide->isVisible());
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
