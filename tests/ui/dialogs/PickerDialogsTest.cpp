// The pickers ("Names", "Values", "Teleporte"), the item dialog, the font and
// fancy-text choices and the text dialog.

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "DialogDriver.h"
#include "ModalDriver.h"
#include "core/codetext/Catalogue.h"
#include "tests/support/ControlNames.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/PixelLettering.h"
#include "ui/widgets/PickList.h"

namespace controls = hexmonger::testkit::controls;

// Registers the enum with Qt's meta-type system so it can be a column type in QTest::addColumn and
// be read back with QFETCH. The macro has to sit outside any namespace, which is why it comes
// before namespace hexmonger opens.
Q_DECLARE_METATYPE(hexmonger::ItemOpener)

namespace hexmonger {

using testkit::Click;
using testkit::CloseBox;
using testkit::Drive;
using testkit::Find;
using testkit::Tag;
using testkit::TypeInto;

namespace {

// One picker dialog as the table-driven tests see it. The tests index kPickers by row number, and
// the fragments array in typedTextPicksTheEntryItNames uses the same order, so these must stay
// Names, Values, Teleporte.
struct PickerRow {
    const char* name;
    // DialogHost member that shows this picker modally. It is called through (host.*row.open)().
    bool (DialogHost::*open)();
    // Control name whose tag the picker writes, read back with Tag(tags, entry).
    const char* entry;
    // Text the list shows when it opens with nothing chosen.
    const char* defaultText;
    // Number of entries the list must hold when it opens.
    int entries;
    // Tag written when the dialog is confirmed without any entry picked.
    const char* nothingChosen;
};

// Names writes "1C 02" and Values "1C 01", followed by the position as a hex byte. Teleporte
// writes "1C 06" followed by the position plus one; pickedPositionDecides shows position 10 giving
// 0B.
constexpr PickerRow kPickers[] = {
    {"Names", &DialogHost::OpenNames, controls::kNames, "Current", 18, "1C 02 FFFF "},
    {"Values", &DialogHost::OpenValues, controls::kValues, "Current", 24, "1C 01 -01 "},
    {"Teleporte", &DialogHost::OpenTowns, controls::kTeleportLocations, "Onett", 16, "1C 06 FFFF "},
};

/** What a picker shows when it opens. */
struct PickerLook {
    // Shown text at opening, compared with the row's defaultText.
    QString text;
    int entries = 0;
    // Starts at -2, not -1, so a look that was never filled in cannot pass as "nothing chosen"
    // (-1).
    int chosen = -2;
};

// Reads the PickList's current text, entry count and ChosenPosition in one go. It is called inside
// Drive's handler while the dialog is still open.
PickerLook LookOf(QDialog& dialog) {
    auto* combo = Find<PickList>(dialog, controls::dialog::kPickList);
    return {combo->currentText(), combo->count(), combo->ChosenPosition()};
}

// Adds one data row per kPickers entry, named after the picker and holding its index. Several
// tests share this as their _data function.
void AddPickerRows() {
    QTest::addColumn<int>("picker");
    for (int i = 0; i < static_cast<int>(std::size(kPickers)); ++i) {
        QTest::newRow(kPickers[i].name) << i;
    }
}

// Background colour from the widget's palette (Window role). The item-dialog style tests compare
// it with fixed colours.
QColor Background(QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

// Text of the dialog's first line edit, used to check what the box holds at opening or after a
// refusal.
QString BoxText(QDialog& dialog) {
    return Find<QLineEdit>(dialog, controls::dialog::kFirstBox)->text();
}

/** What the item dialog shows when it opens. */
struct ItemsLook {
    // Window title of the item dialog when it opens.
    QString caption;
    QColor window, label;
    // Box text before anything is typed into it.
    QString box;
};

// Shows the item dialog through one of the three openers and records its look before typing. It
// then types number and either confirms or closes the dialog, so the caller can check what was
// written, or that nothing was written. The look is taken first, so box is always the text the
// dialog opened with.
ItemsLook OpenItems(DialogHost& host, ItemOpener opener, const QString& number, bool confirm) {
    ItemsLook look;
    Drive([&] { host.OpenItems(opener); },
          [&](QDialog& dialog) {
              // Captured before TypeInto, so the caption, colours and box reflect the opener
              // alone.
              look = {dialog.windowTitle(), Background(dialog),
                      Background(*Find<QLabel>(dialog, controls::dialog::kFirstLabel)),
                      BoxText(dialog)};
              TypeInto(dialog, controls::dialog::kFirstBox, number);
              // Closing the dialog instead of confirming it is how tests check that nothing gets
              // written.
              confirm ? Click(dialog, controls::dialog::kConfirm) : CloseBox(dialog);
          });
    return look;
}

// A pixel counts as purple when red and blue each exceed green by more than 40. For example, (128,
// 0, 128) passes, but (100, 80, 130) fails because 100 is not greater than 120.
bool IsPurple(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 40;
}

}  // namespace

// Each test builds a fresh CodeTags and a DialogHost over it, drives a modal dialog, then reads
// back the tag the dialog wrote. Some tests open the same dialog again to check what survives
// between openings.
class PickerDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. Any count reported by TakeModalMisses fails that test.
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    // ---- pickers

    void pickerStartsWithNothingChosen_data() { AddPickerRows(); }
    // Confirming a freshly opened picker shows the default text, the full entry count and no
    // chosen position (-1). It writes the row's nothingChosen tag.
    void pickerStartsWithNothingChosen() {
        QFETCH(int, picker);
        const PickerRow& row = kPickers[picker];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        PickerLook look;
        Drive([&] { (host.*row.open)(); },
              [&](QDialog& dialog) {
                  look = LookOf(dialog);
                  Click(dialog, controls::dialog::kConfirm);
              });
        QCOMPARE(look.text, QString::fromLatin1(row.defaultText));
        QCOMPARE(look.entries, row.entries);
        QCOMPARE(look.chosen, -1);
        QCOMPARE(Tag(tags, row.entry), QString::fromLatin1(row.nothingChosen));
    }

    // Each row gives a picker index, a list position and the tag that confirming it must write.
    void pickedPositionDecides_data() {
        QTest::addColumn<int>("picker");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("entry");
        // clang-format off
        QTest::newRow("Names first") << 0 << 0 << "1C 02 00 ";
        // Position 17 is hex 11.
        QTest::newRow("Super Plush Bear") << 0 << 17 << "1C 02 11 ";
        QTest::newRow("Values first") << 1 << 0 << "1C 01 00 ";
        QTest::newRow("Ness's Name") << 1 << 8 << "1C 01 08 ";
        // Position 10 is hex 0A: the byte is the position written in hex.
        QTest::newRow("Ness's Exp. Points") << 1 << 10 << "1C 01 0A ";
        QTest::newRow("Ness's Current HP?") << 1 << 12 << "1C 01 0C ";
        QTest::newRow("Ness's IQ") << 1 << 23 << "1C 01 17 ";
        // Teleporte is offset by one: position 0 writes 01.
        QTest::newRow("Onett") << 2 << 0 << "1C 06 01 ";
        QTest::newRow("Tenda Village") << 2 << 10 << "1C 06 0B ";
        // Position 12 writes 0D, not 0C, so a "(Blank)" entry still counts as a position.
        QTest::newRow("(Blank) at 12") << 2 << 12 << "1C 06 0D ";
        QTest::newRow("(Blank) at 15") << 2 << 15 << "1C 06 10 ";
        // clang-format on
    }

    // Picks position by index through PickList::Pick, then confirms. The written tag must match
    // the row.
    void pickedPositionDecides() {
        QFETCH(int, picker);
        QFETCH(int, position);
        QFETCH(QString, entry);
        const PickerRow& row = kPickers[picker];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        Drive([&] { (host.*row.open)(); },
              [&](QDialog& dialog) {
                  Find<PickList>(dialog, controls::dialog::kPickList)->Pick(position);
                  Click(dialog, controls::dialog::kConfirm);
              });
        QCOMPARE(Tag(tags, row.entry), entry);
    }

    void pickerKeepsItsChoice_data() { AddPickerRows(); }
    // A second opening must be the same dialog (same address) with the earlier pick still chosen.
    // Pressing Return in the list confirms it again.
    void pickerKeepsItsChoice() {
        QFETCH(int, picker);
        const PickerRow& row = kPickers[picker];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto first = Drive([&] { (host.*row.open)(); },
                                 [](QDialog& dialog) {
                                     // Pick 5 so the reopened dialog shows a choice other than -1.
                                     Find<PickList>(dialog, controls::dialog::kPickList)->Pick(5);
                                     Click(dialog, controls::dialog::kConfirm);
                                 });
        const QString picked = Tag(tags, row.entry);
        // Clears the tag so the second confirmation's write can be seen. Without this, the first
        // write would satisfy the final comparison.
        tags.Set(row.entry, "");
        PickerLook look;
        const auto second =
            Drive([&] { (host.*row.open)(); },
                  [&](QDialog& dialog) {
                      look = LookOf(dialog);
                      // Return sent to the list itself confirms the dialog, with no button click
                      // involved.
                      QTest::keyClick(Find<PickList>(dialog, controls::dialog::kPickList),
                                      Qt::Key_Return);
                  });
        QCOMPARE(second.address, first.address);
        QCOMPARE(look.chosen, 5);
        QCOMPARE(look.entries, row.entries);
        QCOMPARE(Tag(tags, row.entry), picked);
    }

    // Each picker's list typed into: an entry's name (any case), the start of
    // one name only, and a text that names no single entry. Enter confirms;
    // what names an entry writes its byte, what names none is refused with a
    // message, and the dialog stays open with nothing written.
    void typedTextPicksTheEntryItNames_data() {
        // Index into kPickers.
        QTest::addColumn<int>("picker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");    // the entry it names; "" for none
        QTest::addColumn<QString>("message");  // the refusal's start
        // Opening words shared by refusals where nothing in the list matches.
        const QString none = QStringLiteral("No entry of the list is named");
        QTest::newRow("Names, name") << 0 << "jeff" << "Jeff" << "";
        // Case is ignored, and a prefix that begins exactly one name picks that entry.
        QTest::newRow("Names, start of a name") << 0 << "Teddy" << "Teddy Bear" << "";
        // A prefix shared by several names is refused. The message lists them all.
        QTest::newRow("Names, several") << 0 << "flying man" << ""
                                         << "\"flying man\" begins the names of several entries "
                                            "(Flying Man I, Flying Man II, Flying Man III, Flying "
                                            "Man IV, FLying Man V)";
        QTest::newRow("Values, name") << 1 << "NESS'S IQ" << "Ness's IQ" << "";
        QTest::newRow("Values, start of a name") << 1 << "Your Dog" << "Your Dog's Name" << "";
        QTest::newRow("Values, none") << 1 << "zzz" << "" << none;
        QTest::newRow("Towns, name") << 2 << "scaraba" << "Scaraba" << "";
        QTest::newRow("Towns, start of a name") << 2 << "Dusty" << "Dusty Dunes" << "";
        QTest::newRow("Towns, none") << 2 << "Nowhere" << "" << none;
    }

    // Types into the PickList's editable line, then presses Return. When an entry is named, the
    // dialog must write that entry's fragment. Otherwise a refusal message is answered and
    // recorded, the dialog stays open with the typed text, and no tag is written.
    void typedTextPicksTheEntryItNames() {
        QFETCH(int, picker);
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        const PickerRow& row = kPickers[picker];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QString said;
        int position = -2;
        Drive([&] { (host.*row.open)(); },
              [&](QDialog& dialog) {
                  auto* combo = Find<PickList>(dialog, controls::dialog::kPickList);
                  // Looks up the expected entry's position by exact name before typing changes the
                  // list. When entry is empty, position is never used.
                  position = combo->findText(entry, Qt::MatchExactly);
                  combo->setFocus();
                  // Selecting the default text first ("Current" or "Onett") makes the keystrokes
                  // replace it rather than add to it.
                  combo->lineEdit()->selectAll();
                  QTest::keyClicks(combo, typed);
                  if (!entry.isEmpty()) {
                      QTest::keyClick(combo, Qt::Key_Return);
                      return;
                  }
                  // Set up before Return, so the refusal box that Return raises is answered and
                  // its text stored in said, rather than blocking the test.
                  testkit::AnswerNextMessage(&said);
                  QTest::keyClick(combo, Qt::Key_Return);
                  QVERIFY(dialog.isVisible());
                  // The refused text stays in the box for the user to correct.
                  QCOMPARE(combo->currentText(), typed);
                  CloseBox(dialog);
              });
        if (entry.isEmpty()) {
            QVERIFY2(said.startsWith(message), qPrintable(said));
            // An empty QString: the tag was never set in this fresh CodeTags.
            QCOMPARE(Tag(tags, row.entry), QString());
            return;
        }
        QVERIFY(position >= 0);
        // The fragment builders take the position as a 16-bit value.
        const auto at = static_cast<std::int16_t>(position);
        // Array order matches kPickers, so fragments[picker] is the builder for the picker under
        // test.
        const std::string fragments[] = {NamesFragment(at), ValuesFragment(at), TownsFragment(at)};
        QCOMPARE(Tag(tags, row.entry), QString::fromStdString(fragments[picker]));
    }

    void pickerCloseBoxStartsAfresh_data() { AddPickerRows(); }
    // The dialog is kept between openings, but closing it throws away an unconfirmed pick. The
    // next opening shows nothing chosen, and the confirmed tag stays untouched.
    void pickerCloseBoxStartsAfresh() {
        QFETCH(int, picker);
        const PickerRow& row = kPickers[picker];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        Drive([&] { (host.*row.open)(); },
              [](QDialog& dialog) {
                  // Pick 2 and confirm, so there is a known tag to protect.
                  Find<PickList>(dialog, controls::dialog::kPickList)->Pick(2);
                  Click(dialog, controls::dialog::kConfirm);
              });
        const QString confirmed = Tag(tags, row.entry);
        const auto closed = Drive([&] { (host.*row.open)(); },
                                  [](QDialog& dialog) {
                                      // Pick 7 and close without confirming. This pick must not be
                                      // written and must not survive to the next opening.
                                      Find<PickList>(dialog, controls::dialog::kPickList)->Pick(7);
                                      CloseBox(dialog);
                                  });
        // After closing, the handle Drive returns no longer holds the dialog.
        QVERIFY(!closed.dialog);
        QCOMPARE(Tag(tags, row.entry), confirmed);

        PickerLook look;
        Drive([&] { (host.*row.open)(); },
              [&](QDialog& dialog) {
                  look = LookOf(dialog);
                  // Escape also closes the dialog without writing.
                  QTest::keyClick(&dialog, Qt::Key_Escape);
              });
        // Even with position 2 confirmed earlier, the reopened list shows -1. Closing resets the
        // choice to nothing chosen.
        QCOMPARE(look.chosen, -1);
        QCOMPARE(look.entries, row.entries);
        QCOMPARE(look.text, QString::fromLatin1(row.defaultText));
        QCOMPARE(Tag(tags, row.entry), confirmed);
    }

    // ---- items

    void itemNumberWritesAllThreeEntries_data() {
        // Which of the three item entries opens the dialog. The written tags must not depend on
        // it.
        QTest::addColumn<ItemOpener>("opener");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("byte");
        // clang-format off
        QTest::newRow("Item Names 80") << ItemOpener::ItemNames << "80" << "50";
        QTest::newRow("Get an Item 80") << ItemOpener::GetItem << "80" << "50";
        QTest::newRow("Lose an Item 80") << ItemOpener::LoseItem << "80" << "50";
        QTest::newRow("5") << ItemOpener::GetItem << "5" << "05";
        QTest::newRow("255") << ItemOpener::ItemNames << "255" << "FF";
        QTest::newRow("0") << ItemOpener::LoseItem << "0" << "00";
        // An empty box writes 00.
        QTest::newRow("empty") << ItemOpener::LoseItem << "" << "00";
        // 2.5 is rounded half to even, giving 2.
        QTest::newRow("half to even") << ItemOpener::GetItem << "2.5" << "02";
        // The expected 7B is 123, so only the first three digits of 1234 take effect.
        QTest::newRow("typed past the limit") << ItemOpener::GetItem << "1234" << "7B";
        // clang-format on
    }

    // Whichever opener is used, confirming writes the same byte into all three item tags, each
    // with its own prefix.
    void itemNumberWritesAllThreeEntries() {
        QFETCH(ItemOpener, opener);
        QFETCH(QString, number);
        QFETCH(QString, byte);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        OpenItems(host, opener, number, true);
        QCOMPARE(Tag(tags, controls::kItemNames), "1C 05 " + byte + " ");
        QCOMPARE(Tag(tags, controls::kGetAnItem), "1D 0E FF " + byte + " ");
        QCOMPARE(Tag(tags, controls::kLoseAnItem), "1D 01 FF " + byte + " ");
    }

    // Every row here lies outside 0 to 255 or is negative. 9E9 is exponent notation for a value
    // far beyond one byte.
    void itemNumberBeyondOneByteIsRefused_data() {
        QTest::addColumn<QString>("number");
        // clang-format off
        QTest::newRow("256") << "256";
        QTest::newRow("300") << "300";
        QTest::newRow("-5") << "-5";
        QTest::newRow("9E9") << "9E9";
        // clang-format on
    }

    // First confirms 80 so all three tags hold 50. A refused number must then leave all three
    // unchanged, keep the dialog open with the typed text, and show the fixed range message.
    void itemNumberBeyondOneByteIsRefused() {
        QFETCH(QString, number);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        OpenItems(host, ItemOpener::ItemNames, QStringLiteral("80"), true);

        QString message, boxAfter;
        bool stayedOpen = false;
        Drive([&] { host.OpenItems(ItemOpener::GetItem); },
              [&](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, number);
                  // Answers the refusal box raised by Return and stores its text.
                  testkit::AnswerNextMessage(&message);
                  QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                  Qt::Key_Return);
                  stayedOpen = dialog.isVisible();
                  boxAfter = BoxText(dialog);
                  CloseBox(dialog);
              });
        QCOMPARE(message, QStringLiteral("Enter an item number from 0 to 255."));
        QVERIFY(stayedOpen);
        QCOMPARE(boxAfter, number);
        // Still 50 from the earlier confirmation, so the refusal wrote nothing.
        QCOMPARE(Tag(tags, controls::kItemNames), QStringLiteral("1C 05 50 "));
        QCOMPARE(Tag(tags, controls::kGetAnItem), QStringLiteral("1D 0E FF 50 "));
        QCOMPARE(Tag(tags, controls::kLoseAnItem), QStringLiteral("1D 01 FF 50 "));
    }

    // The line below the box names the item for a typed number, says a number has no item, or
    // shows a hint for empty or letter input.
    void itemNameLineNamesTheTypedNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        const QString hint = QStringLiteral("Type an item's number, or letters of its name.");
        // clang-format off
        QTest::newRow("80") << "80" << "80: Goddess Ribbon";
        QTest::newRow("first item") << "1" << "1: Franklin Badge";
        QTest::newRow("last named item") << "253" << "253: Carrot Key";
        // 0 and 255 are in range but name no item.
        QTest::newRow("0 has no item") << "0" << "0: no item has this number";
        QTest::newRow("255 has no item") << "255" << "255: no item has this number";
        // 300 is still described, even though confirming it would be refused.
        QTest::newRow("beyond one byte") << "300" << "300: no item has this number";
        // 2.5 is described as 2 after the same half-to-even rounding used when writing.
        QTest::newRow("rounded as written") << "2.5" << "2: Teddy Bear";
        QTest::newRow("empty") << "" << hint;
        QTest::newRow("letters") << "rib" << hint;
        // clang-format on
    }

    // The same line must appear as the label text, the label's accessible name and the box's
    // accessible description.
    void itemNameLineNamesTheTypedNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QString shown, spoken, described;
        Drive([&] { host.OpenItems(ItemOpener::GetItem); },
              [&](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, typed);
                  // The label is looked up by the object name "ItemName".
                  auto* name = Find<QLabel>(dialog, "ItemName");
                  shown = name->text();
                  spoken = name->accessibleName();
                  described =
                      Find<QLineEdit>(dialog, controls::dialog::kFirstBox)->accessibleDescription();
                  CloseBox(dialog);
              });
        QCOMPARE(shown, line);
        QCOMPARE(spoken, line);
        QCOMPARE(described, line);  // a screen reader reads it with the box
    }

    // Digits do not open the name completer. Letters, in any case and anywhere inside a name,
    // offer the matching items. Choosing one with the keyboard fills in its number without
    // confirming, and Return on the box then confirms.
    void lettersOfferItemsByNameAndChoosingOneTypesItsNumber() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QStringList offers;
        bool offeredForDigits = true;
        QString boxAfterChoice, lineAfterChoice;
        Drive([&] { host.OpenItems(ItemOpener::GetItem); },
              [&](QDialog& dialog) {
                  // Held before typing so its visibility can be checked after digits and after
                  // letters.
                  QAbstractItemView* popup = dialog.findChild<QCompleter*>()->popup();
                  TypeInto(dialog, controls::dialog::kFirstBox, "80");
                  offeredForDigits = popup->isVisible();

                  // Any case, and letters inside a name.
                  TypeInto(dialog, controls::dialog::kFirstBox, "rIBBon");
                  // Polls until the popup shows, since the completer opens it through the event
                  // loop.
                  QTRY_VERIFY(popup->isVisible());
                  for (int row = 0; row < popup->model()->rowCount(); ++row) {
                      offers << popup->model()->index(row, 0).data().toString();
                  }
                  // Down to "Goddess Ribbon (80)" and Enter, as with the keyboard.
                  const int goddess = static_cast<int>(offers.indexOf("Goddess Ribbon (80)"));
                  // Presses Down index plus one times, which is three for index 2. The first press
                  // lands on row 0.
                  for (int i = 0; i <= goddess; ++i) {
                      QTest::keyClick(popup, Qt::Key_Down);
                  }
                  QTest::keyClick(popup, Qt::Key_Return);
                  boxAfterChoice = BoxText(dialog);
                  lineAfterChoice = Find<QLabel>(dialog, "ItemName")->text();
                  QVERIFY(!popup->isVisible());
                  // Picking an offer only fills the box. The dialog closes when Return is pressed
                  // in the box.
                  QVERIFY(dialog.isVisible());  // choosing is not confirming
                  QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                  Qt::Key_Return);
              });
        QVERIFY(!offeredForDigits);
        // Six offers, in ascending item number.
        QCOMPARE(offers, QStringList({"Ribbon (78)", "Red Ribbon (79)", "Goddess Ribbon (80)",
                                      "Defense Ribbon (218)", "Talisman Ribbon (219)",
                                      "Saturn Ribbon (220)"}));
        QCOMPARE(boxAfterChoice, QStringLiteral("80"));
        QCOMPARE(lineAfterChoice, QStringLiteral("80: Goddess Ribbon"));
        // 80 is hex 50, written by the confirmation that followed the choice.
        QCOMPARE(Tag(tags, controls::kGetAnItem), QStringLiteral("1D 0E FF 50 "));
    }

    // A name typed without choosing an offer: the whole name, in any case, or
    // the start of one name only, stands for its number; letters that name no
    // single item are refused with a message, and nothing is written.
    void typedNameStandsForItsNumber_data() {
        // A typed name, not a choice from the offers.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("byte");     // "" when refused
        QTest::addColumn<QString>("message");  // the refusal
        // clang-format off
        QTest::newRow("whole name, past three digits") << "cup of lifenoodles" << "FC" << "";
        QTest::newRow("start of one name") << "Goddess R" << "50" << "";
        // Ribbon is item 78 (hex 4E). An exact whole name wins even though it also begins other
        // names.
        QTest::newRow("a name that begins others") << "ribbon" << "4E" << "";
        QTest::newRow("no item") << "zzz" << ""
            << "No item is named \"zzz\": choose one of the offers, or type the item's number.";
        QTest::newRow("misspelt") << "ribon" << ""
            << "No item is named \"ribon\": choose one of the offers, or type the item's number.";
        QTest::newRow("several") << "cup of" << ""
            << "\"cup of\" begins the names of several items (Cup of Noodles, Cup of Coffee, "
               "Cup of Lifenoodles): type more of the name.";
        // clang-format on
    }

    // Accepted rows go through OpenItems and check the written byte. Refused rows confirm with the
    // Confirm button, capture the message, and check that the dialog stayed open with the text and
    // that no tag was written.
    void typedNameStandsForItsNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, byte);
        QFETCH(QString, message);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        if (!byte.isEmpty()) {
            OpenItems(host, ItemOpener::GetItem, typed, true);
            QCOMPARE(Tag(tags, controls::kGetAnItem), "1D 0E FF " + byte + " ");
            return;
        }
        QString said, boxAfter;
        bool stayedOpen = false;
        // Only refused rows get here. A fresh host means the GetItem tag must still be unset
        // afterwards.
        Drive([&] { host.OpenItems(ItemOpener::GetItem); },
              [&](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, typed);
                  testkit::AnswerNextMessage(&said);
                  Click(dialog, controls::dialog::kConfirm);
                  stayedOpen = dialog.isVisible();
                  boxAfter = BoxText(dialog);
                  CloseBox(dialog);
              });
        QCOMPARE(said, message);
        QVERIFY(stayedOpen);
        QCOMPARE(boxAfter, typed);
        // Never set in this CodeTags, so it reads as an empty QString.
        QCOMPARE(Tag(tags, controls::kGetAnItem), QString());
    }

    // Opens the item dialog four times in a row on one host, checking its caption and colours each
    // time. The steps depend on each other, so their order matters.
    void itemDialogKeepsTheLastStyle() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // Colours the test expects: the Item Names look, the give style and the take style.
        const QColor design(192, 192, 255), give(255, 0, 50), take(0, 155, 200);

        const ItemsLook first = OpenItems(host, ItemOpener::GetItem, QStringLiteral("80"), true);
        QCOMPARE(first.caption, QStringLiteral("Item to Give"));
        QCOMPARE(first.window, give);
        QCOMPARE(first.label, give);

        // Opened as Item Names, the dialog still shows the give caption and colour left by the
        // confirmed GetItem opening.
        const ItemsLook names = OpenItems(host, ItemOpener::ItemNames, QStringLiteral("7"), true);
        QCOMPARE(names.caption, QStringLiteral("Item to Give"));
        QCOMPARE(names.window, give);
        // Confirming 7 here writes 07 into all three item tags.
        QCOMPARE(names.box, QString());  // every opener empties the box

        // Closed, not confirmed, yet the caption and colours switch to the take style.
        const ItemsLook lose = OpenItems(host, ItemOpener::LoseItem, QStringLiteral("9"), false);
        QCOMPARE(lose.caption, QStringLiteral("Item to Take"));
        QCOMPARE(lose.window, take);
        QCOMPARE(lose.label, take);
        // 07 comes from the Item Names confirmation before it. The closed Lose opening did not
        // write 09.
        QCOMPARE(Tag(tags, controls::kLoseAnItem),
                 QStringLiteral("1D 01 FF 07 "));  // closed: not written

        // After the closed Lose opening, Item Names shows its own caption and colour again.
        const ItemsLook fresh = OpenItems(host, ItemOpener::ItemNames, QString(), false);
        QCOMPARE(fresh.caption, QStringLiteral("Item Names"));
        QCOMPARE(fresh.window, design);
        QCOMPARE(fresh.label, design);
    }

    // ---- font and fancy text

    void choiceButtonsWriteTheirEntry_data() {
        // Chooses between the fancy-text dialog and the font dialog.
        QTest::addColumn<bool>("fancy");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        // clang-format off
        QTest::newRow("Regular Font") << false << controls::dialog::kConfirm << "1F 30 ";
        QTest::newRow("Mr. Saturn Font") << false << controls::dialog::kSecondChoice << "1F 31 ";
        QTest::newRow("SMAAAASH!!") << true << controls::dialog::kConfirm << "1C 08 01 ";
        QTest::newRow("YOU WON !") << true << controls::dialog::kSecondChoice << "1C 08 02 ";
        // clang-format on
    }

    // Return and Enter on the focused button leave the dialog open and write nothing. Only a click
    // writes the entry. A later opening that is closed reuses the same dialog and writes nothing.
    void choiceButtonsWriteTheirEntry() {
        QFETCH(bool, fancy);
        QFETCH(QString, button);
        QFETCH(QString, entry);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto open = [&] { fancy ? host.OpenFancy() : host.OpenFont(); };
        const char* control = fancy ? controls::kFancyText : controls::kChangeText;

        // Enter presses neither button, even the one with focus.
        bool openAfterEnter = false;
        const auto first = Drive(open, [&](QDialog& dialog) {
            // The row stores the button's object name as a QString, and Find takes a C string.
            auto* focused = Find<QPushButton>(dialog, button.toLatin1().constData());
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Return);
            QTest::keyClick(focused, Qt::Key_Enter);
            openAfterEnter = dialog.isVisible();
            Click(dialog, button.toLatin1().constData());
        });
        QVERIFY(openAfterEnter);
        QCOMPARE(Tag(tags, control), entry);

        // Cleared so that a write from the closed opening would show up.
        tags.Set(control, "");
        const auto closed = Drive(open, [](QDialog& dialog) { CloseBox(dialog); });
        // Same address: the dialog is kept between openings.
        QCOMPARE(closed.address, first.address);  // shared until discarded
        QVERIFY(!closed.dialog);
        QCOMPARE(Tag(tags, control), QString());
    }

    // Each picture and its expected pixel size, which the button icons must match.
    void fancyPicturesArePurpleLetteringOnBlack_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        // clang-format off
        QTest::newRow("SMAAAASH!!") << SmaaashPicture() << QSize(187, 42);
        QTest::newRow("YOU WON !") << YouWonPicture() << QSize(188, 30);
        // clang-format on
    }

    // Every pixel must be either purple by IsPurple or pure black in its low 24 bits. Purple must
    // cover more than a fifth of the picture and black more than a third. For 187×42 = 7854
    // pixels, those thresholds are 1570 and 2618.
    void fancyPicturesArePurpleLetteringOnBlack() {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QCOMPARE(picture.size(), size);
        int purple = 0, black = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                purple += IsPurple(pixel) ? 1 : 0;
                // Masks off alpha, so only the colour channels must be zero.
                black += (pixel & 0xFFFFFF) == 0 ? 1 : 0;
            }
        }
        QCOMPARE(purple + black, size.width() * size.height());
        const int area = size.width() * size.height();
        QVERIFY(purple > area / 5);  // lettering, not a speck
        QVERIFY(black > area / 3);   // on black
        // The top-left corner is black background.
        QCOMPARE(picture.pixel(0, 0) & 0xFFFFFF, 0u);
    }

    // The upper and lower fancy buttons show icons sized exactly as SmaaashPicture and
    // YouWonPicture.
    void fancyButtonsShowThePictures() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QSize upper, lower;
        Drive([&] { host.OpenFancy(); },
              [&](QDialog& dialog) {
                  upper = Find<QPushButton>(dialog, controls::dialog::kConfirm)->iconSize();
                  lower = Find<QPushButton>(dialog, controls::dialog::kSecondChoice)->iconSize();
                  CloseBox(dialog);
              });
        QCOMPARE(upper, QSize(187, 42));
        QCOMPARE(lower, QSize(188, 30));
    }

    // ---- text

    void textIsWrittenAsTyped_data() {
        // Text in the text box must be written unchanged, with no trimming and no length limit up
        // to 300 characters.
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("brackets, @ and trailing spaces") << "[Hi] @ there  ";
        QTest::newRow("empty") << "";
        QTest::newRow("long") << QString(300, u'x');
        // clang-format on
    }

    void textIsWrittenAsTyped() {
        QFETCH(QString, text);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // Set beforehand so the empty row proves that an empty text is written over what was
        // there.
        tags.Set(controls::kEnterText, "earlier");
        Drive([&] { host.OpenText(); },
              [&](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, text);
                  // Return in the box confirms the dialog.
                  QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                  Qt::Key_Return);
              });
        QCOMPARE(Tag(tags, controls::kEnterText), text);
    }

    // The text dialog is kept between openings (same address) but opens with an empty box. Closing
    // it keeps the last confirmed text, "boing", rather than the "zoom" typed before closing.
    void textDialogIsEmptiedAndClosable() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto first =
            Drive([&] { host.OpenText(); },
                  [](QDialog& dialog) {
                      TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("boing"));
                      Click(dialog, controls::dialog::kConfirm);
                  });
        QString atOpening;
        const auto second = Drive([&] { host.OpenText(); },
                                  [&](QDialog& dialog) {
                                      atOpening = BoxText(dialog);
                                      TypeInto(dialog, controls::dialog::kFirstBox,
                                               QStringLiteral("zoom"));
                                      CloseBox(dialog);
                                  });
        QCOMPARE(second.address, first.address);
        QCOMPARE(atOpening, QString());
        QVERIFY(!second.dialog);
        QCOMPARE(Tag(tags, controls::kEnterText), QStringLiteral("boing"));
    }
};

}  // namespace hexmonger

// Builds the application object and runs every private slot of the test class, with its _data
// rows.
QTEST_MAIN(hexmonger::PickerDialogsTest)
#include "PickerDialogsTest.moc"
