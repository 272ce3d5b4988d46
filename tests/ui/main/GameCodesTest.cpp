// Codes the game itself expects, worked through the main window as a user
// does: each row finds its controls by the captions and entries the user
// reads, so a caption wired to the wrong byte fails as surely as a wrong byte.

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "DialogDriver.h"
#include "ModalDriver.h"
#include "SilentPlayer.h"
#include "tests/support/ControlNames.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/PickList.h"

namespace controls = hexmonger::testkit::controls;

using namespace hexmonger;
using hexmonger::testkit::SilentPlayer;

namespace {

/** The one control of a window that is a `Control` with this caption. */
template <class Control>
Control* Captioned(QWidget& window, const QString& caption) {
    Control* found = nullptr;
    for (Control* control : window.findChildren<Control*>()) {
        if (control->text() == caption) {
            if (found != nullptr) {
                qFatal("two controls captioned %s", qPrintable(caption));
            }
            found = control;
        }
    }
    if (found == nullptr) {
        qFatal("no control captioned %s", qPrintable(caption));
    }
    return found;
}

/** Picks the entry with this text from a list, as the user does from its drop-down. */
void PickEntry(PickList& list, const QString& entry) {
    const int position = list.findText(entry, Qt::MatchExactly);
    if (position < 0) {
        qFatal("no entry %s in %s", qPrintable(entry), qPrintable(list.objectName()));
    }
    list.Pick(position);
}

/** The user's hands on the main window. */
class User {
public:
    explicit User(MainForm& form) : m_form(form) {}

    void Press(const QString& button) { Captioned<QPushButton>(m_form, button)->click(); }
    void Choose(const QString& option) { Captioned<QRadioButton>(m_form, option)->click(); }
    void Pick(const char* list, const QString& entry) {
        PickEntry(*testkit::Find<PickList>(m_form, list), entry);
    }
    /** Presses a button that opens a picker, picks an entry there and confirms. */
    void PickInDialog(const QString& button, const QString& entry) {
        testkit::Drive([&] { Press(button); },
                       [&](QDialog& dialog) {
                           PickEntry(*testkit::Find<PickList>(dialog, controls::dialog::kPickList),
                                     entry);
                           testkit::Click(dialog, controls::dialog::kConfirm);
                       });
    }
    /** Presses a button that opens a dialog with one box, types into it and confirms. */
    void TypeInDialog(const QString& button, const QString& text) {
        testkit::Drive([&] { Press(button); },
                       [&](QDialog& dialog) {
                           testkit::TypeInto(dialog, controls::dialog::kFirstBox, text);
                           testkit::Click(dialog, controls::dialog::kConfirm);
                       });
    }

private:
    MainForm& m_form;
};

struct GameCode {
    const char* action;
    std::function<void(User&)> act;  // done between New Code and End Code
    const char* code;                // the finished entry
};

// Where each code comes from in the game's public disassembly (the ebsrc
// project; files and labels as named there):
// - Get an Item: EBTEXT_GIVE_ITEM_TO_CHARACTER_B (include/textmacros.asm) is
//   1D 0E, character, item; CC_1D_0E (src/text/ccs/give_item_to_character_2.asm)
//   hands both to GIVE_ITEM_TO_CHARACTER (src/misc/give_item_to_character.asm),
//   which takes character FF as the first member with room. Item 80 is 50.
// - Teleport Locations: CC_1C_06 (src/text/ccs/print_teleport_destination_name.asm)
//   prints entry n of PSI_TELEPORT_DEST_TABLE (src/data/psi_teleport_destinations.asm),
//   whose entry 0 is empty (and n = 0 reads the number from memory): Onett is 01,
//   entry 0D is empty again, Dusty Dunes is 0E.
// - Give PSI: CC_1F_71 (src/text/ccs/learn_special_psi.asm) passes its second
//   byte to LEARN_SPECIAL_PSI (src/misc/learn_special_psi.asm), which sets the
//   PARTY_PSI_FLAGS (include/enums.asm) TELEPORT_ALPHA for 1, STARSTORM_ALPHA
//   for 2, STARSTORM_OMEGA for 3 and TELEPORT_BETA for 4; the PSI menu
//   (src/battle/generate_psi_list.asm) lists the skills by those flags.
// - Afflict: EBTEXT_INFLICT_STATUS (include/textmacros.asm) is 19 05,
//   character, group, status; INFLICT_STATUS_NONBATTLE
//   (src/misc/inflict_status_nonbattle.asm) stores status - 1 in group - 1, and
//   STATUS_2 (include/constants/battle.asm) has SOLIDIFIED = 4, so 03 05. The
//   bytes before 19 05 are the window's own set-up of the game's memory.
// - Clear Window: EBTEXT_CLEAR_WINDOW (include/textmacros.asm) is 18 06, which
//   CC_18_TREE (src/text/ccs/tree_18.asm) carries out by clearing the window;
//   01 (@CC_01 in src/text/display_text.asm) only starts a new line.
// - Add to Party: EBTEXT_ADD_PARTY_MEMBER (include/textmacros.asm) is 1F 11,
//   member; PARTY_MEMBER (include/enums.asm) has PAULA = 2.
// - Values: CC_1C_01 (src/text/ccs/print_stat.asm) prints entry n of
//   CC_1C_01_TABLE (src/data/text/CC_1C_01_data.asm), whose entries 08 to 17
//   are the first character's name, level, experience, HP, HP (rolling), max
//   HP, PP, PP (rolling), max PP, offense, defense, speed, guts, luck,
//   vitality and IQ: level 09, luck 15, IQ 17. They read Ness's record
//   whoever leads the party, and the captions say so.
// - Town names: PSI_TELEPORT_DEST_TABLE spells entry 0C "Underworld" and entry
//   0E "Dusty Dunes", as the teleport menu prints them.
// - Play Music: EBTEXT_PLAY_MUSIC (include/textmacros.asm) is 1F 00, a byte
//   the routine does not use, then the track; CC_1F_00 (src/text/ccs/play_music.asm)
//   hands the track to UNKNOWN_C216AD (src/unknown/C2/C216AD.asm), which plays
//   it with CHANGE_MUSIC, and a track of 00 is read from argument memory. The
//   MUSIC enumeration (include/constants/music.asm) has GAS_STATION = 1,
//   ONETT = 46 (2E) and GIYGAS_WEAKENED = 191 (BF), its last.
// - Teleport: EBTEXT_TELEPORT_TO (include/textmacros.asm) is 1F 21, place;
//   CC_1F_21 (src/text/ccs/trigger_teleport.asm) hands the place to TELEPORT
//   (src/overworld/teleport.asm), which reads that entry of
//   TELEPORT_DESTINATION_TABLE (src/data/map/teleport_destinations.asm); 00 is
//   read from argument memory, 01 to E8 are places and E9 is an empty last
//   entry. Fade to White puts EBTEXT_TRIGGER_EVENT 05 (1F 41 05) before it.
const GameCode kGameCodes[] = {
    {"Get an Item 80", [](User& u) { u.TypeInDialog("Get an Item", "80"); }, "[1D 0E FF 50]"},
    {"Teleport Locations, Onett", [](User& u) { u.PickInDialog("Teleport Locations", "Onett"); },
     "[1C 06 01]"},
    {"Teleport Locations, Dusty Dunes",
     [](User& u) { u.PickInDialog("Teleport Locations", "Dusty Dunes"); }, "[1C 06 0E]"},
    {"Give PSI, Ness, Teleport alpha",
     [](User& u) {
         u.Choose("Ness");
         u.Choose(QStringLiteral("Teleport \u03b1"));
         u.Press("Give PSI");
     },
     "[1F 71 01 01]"},
    {"Give PSI, Ness, Teleport beta",
     [](User& u) {
         u.Choose("Ness");
         u.Choose(QStringLiteral("Teleport \u03b2"));
         u.Press("Give PSI");
     },
     "[1F 71 01 04]"},
    {"Give PSI, Poo, Starstorm alpha",
     [](User& u) {
         u.Choose("Poo");
         u.Choose(QStringLiteral("Starstorm \u03b1"));
         u.Press("Give PSI");
     },
     "[1F 71 04 02]"},
    {"Give PSI, Poo, Starstorm omega",
     [](User& u) {
         u.Choose("Poo");
         u.Choose(QStringLiteral("Starstorm \u03a9"));
         u.Press("Give PSI");
     },
     "[1F 71 04 03]"},
    {"Afflict, Solidified",
     [](User& u) {
         u.Pick("Sickness", "Solidified");
         u.Press("Afflict");
     },
     "[0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 03 05]"},
    {"Clear Window", [](User& u) { u.Press("Clear Window"); }, "[18 06]"},
    {"Add to Party, Paula",
     [](User& u) {
         u.Pick("Party", "Paula");
         u.Press("Add to Party");
     },
     "[1F 11 02]"},
    {"Values, Ness's Level", [](User& u) { u.PickInDialog("Values", "Ness's Level"); },
     "[1C 01 09]"},
    {"Values, Ness's Luck", [](User& u) { u.PickInDialog("Values", "Ness's Luck"); }, "[1C 01 15]"},
    {"Values, Ness's IQ", [](User& u) { u.PickInDialog("Values", "Ness's IQ"); }, "[1C 01 17]"},
    {"Play Music, Gas Station",
     [](User& u) {
         u.Pick("Music", "Gas Station");
         u.Press("Play Music");
     },
     "[1F 00 00 01]"},
    {"Play Music, Onett",
     [](User& u) {
         u.Pick("Music", "Onett");
         u.Press("Play Music");
     },
     "[1F 00 00 2E]"},
    {"Play Music, Giygas Weakened",
     [](User& u) {
         u.Pick("Music", "Giygas Weakened");
         u.Press("Play Music");
     },
     "[1F 00 00 BF]"},
    {"Teleport, the first place",
     [](User& u) {
         u.Choose("Typical");
         u.Pick("Tport", "Destination 01 (unnamed)");
         u.Press("Teleport");
     },
     "[1F 21 01]"},
    {"Teleport, the last place, fading to white",
     [](User& u) {
         u.Choose("Fade to White");
         u.Pick("Tport", "Destination E8 (unnamed)");
         u.Press("Teleport");
     },
     "[1F 41 05 1F 21 E8]"},
};

}  // namespace

class GameCodesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    void eachActionGivesTheGamesCode_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(std::size(kGameCodes)); ++i) {
            QTest::newRow(kGameCodes[i].action) << i;
        }
    }

    void eachActionGivesTheGamesCode() {
        QFETCH(int, row);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MainForm form(dir.path().toStdString(), std::make_unique<SilentPlayer>());
        form.Form_Load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        User user(form);
        form.Comman3_Click();
        kGameCodes[row].act(user);
        form.Comman17_Click();
        QCOMPARE(QString::fromStdString(form.Block().Slot(form.Block().CurrentEntry())),
                 QString::fromLatin1(kGameCodes[row].code));
    }
};

QTEST_MAIN(GameCodesTest)
#include "GameCodesTest.moc"
