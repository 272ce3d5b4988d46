// Bad input through every text box of the parameter dialogs, opened through
// DialogHost as the main window's buttons open them: empty text, exactly the
// limit, more than the limit by paste, non-ASCII text, brackets and control
// characters. A box never holds more than its limit, and never half of a
// character; what a dialog accepts is written as typed (or converted as its
// number), what it refuses brings its message and writes nothing.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "DialogDriver.h"
#include "ModalDriver.h"
#include "tests/support/ControlNames.h"
#include "tests/ui/dialogs/MessageCatcher.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/PickList.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {

/** Every text box of the dialogs. */
enum class Box {
    Pause,
    Money,
    Items,
    GotoLink,
    GotoAndReturnLink,
    MenuChoice1,
    MenuChoice2,
    MenuAddress1,
    MenuAddress2,
    FlagNumber,
    FlagTarget,
    Text,
};

/** How a user puts text into a box. */
enum class Entry { Typed, Pasted, Emptied };

}  // namespace hexmonger

Q_DECLARE_METATYPE(hexmonger::Box)
Q_DECLARE_METATYPE(hexmonger::Entry)

namespace hexmonger {

using testkit::Click;
using testkit::CloseBox;
using testkit::Drive;
using testkit::Find;
using testkit::MessageCatcher;
using testkit::Tag;

namespace {

struct BoxDesign {
    Box box;
    const char* label;    // for row names
    const char* control;  // the box in its dialog
    int limit;            // typing limit; 0 for none
    const char* entry;    // the tag entry its confirmation writes
};

constexpr BoxDesign kBoxes[] = {
    {Box::Pause, "Pause", controls::dialog::kFirstBox, 2, controls::kPause},
    {Box::Money, "Get Money", controls::dialog::kFirstBox, 5, controls::kGetMoney},
    {Box::Items, "Get an Item", controls::dialog::kFirstBox, 3, controls::kGetAnItem},
    {Box::GotoLink, "Goto Link", controls::dialog::kFirstBox, 6, controls::kGotoLink},
    {Box::GotoAndReturnLink, "G-a-R Link", controls::dialog::kFirstBox, 6, controls::kGotoLink},
    {Box::MenuChoice1, "menu choice 1", controls::dialog::kFirstBox, 0, controls::kMakeAMenu},
    {Box::MenuChoice2, "menu choice 2", controls::dialog::kSecondBox, 0, controls::kMakeAMenu},
    {Box::MenuAddress1, "menu address 1", controls::dialog::kThirdBox, 6, controls::kMakeAMenu},
    {Box::MenuAddress2, "menu address 2", controls::dialog::kFourthBox, 6, controls::kMakeAMenu},
    {Box::FlagNumber, "event flag", controls::dialog::kFirstBox, 5, controls::kGotoIfFlagIsSetLink},
    {Box::FlagTarget, "flag target", controls::dialog::kSecondBox, 6,
     controls::kGotoIfFlagIsSetLink},
    {Box::Text, "Enter Text", controls::dialog::kFirstBox, 0, controls::kEnterText},
};

const BoxDesign& DesignOf(Box box) {
    for (const BoxDesign& design : kBoxes) {
        if (design.box == box) {
            return design;
        }
    }
    qFatal("a box without a design");
}

void Open(DialogHost& host, Box box) {
    switch (box) {
        case Box::Pause:
            host.OpenPause();
            break;
        case Box::Money:
            host.OpenMoney(MoneyOpener::GetMoney);
            break;
        case Box::Items:
            host.OpenItems(ItemOpener::GetItem);
            break;
        case Box::GotoLink:
            host.OpenGotoLink();
            break;
        case Box::GotoAndReturnLink:
            host.OpenGotoAndReturnLink();
            break;
        case Box::MenuChoice1:
        case Box::MenuChoice2:
        case Box::MenuAddress1:
        case Box::MenuAddress2:
            host.OpenMenu();
            break;
        // The target box shows only in the Goto-if mode; the flag box shows in all.
        case Box::FlagNumber:
        case Box::FlagTarget:
            host.OpenFlags(FlagMode::GotoIf);
            break;
        case Box::Text:
            host.OpenText();
            break;
    }
}

/** Replaces the whole text of a box the way a user does: typing, pasting (Ctrl+V) or deleting. */
void Feed(QLineEdit& box, Entry how, const QString& text) {
    box.setFocus();
    box.selectAll();
    switch (how) {
        case Entry::Typed:
            QTest::keyClicks(&box, text);
            break;
        case Entry::Pasted:
            QApplication::clipboard()->setText(text);
            QTest::keySequence(&box, QKeySequence::Paste);
            break;
        case Entry::Emptied:
            QTest::keyClick(&box, Qt::Key_Delete);
            break;
    }
}

bool HasHalfACharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool high = text[i].isHighSurrogate();
        const bool low = text[i].isLowSurrogate();
        if (high && (i + 1 == text.size() || !text[i + 1].isLowSurrogate())) {
            return true;
        }
        if (low && (i == 0 || !text[i - 1].isHighSurrogate())) {
            return true;
        }
    }
    return false;
}

const QString kDigits = QStringLiteral("1234567890ABCDEF");
const QString kNonAscii = QStringLiteral("ä€ß😀");  // five UTF-16 units, four characters
const QString kBrackets = QStringLiteral("[]][");
// A refusal of letters that name no item; the test words it from the box's text.
const QString kNoItem = QStringLiteral("<no item>");
const QString kControls = QStringLiteral("a\tb\r\nc\x01\x1b\x7f");

// A six-digit address box holding the pasted text, as its three bytes low byte
// first: short texts are padded with "0" on the left, characters kept as typed.
const QString kEmptyAddress = QStringLiteral("00 00 00 ");
const QString kNonAsciiAddress = QStringLiteral("ß😀 ä€ 00 ");
const QString kBracketsAddress = QStringLiteral("][ [] 00 ");
const QString kControlsAddress = QStringLiteral("\nc b\r a\t ");  // "a\tb\r\nc" fits six

QString MenuEntry(const QString& choice1, const QString& choice2, const QString& address1,
                  const QString& address2) {
    return "19 02]" + choice1 + "[02 19 02]" + choice2 + "[02 1C 07 02 11 09 02 " + address1 +
           "00 " + address2 + "00 ";
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    void boxesKeepTheirLimitsWholeCharactersOnly_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        for (const BoxDesign& design : kBoxes) {
            const QByteArray label(design.label);
            if (design.limit == 0) {
                // Well past QLineEdit's own default of 32767 characters.
                const QString longText(100000, u'w');
                QTest::newRow(label + ": 100000 characters pasted")
                    << design.box << Entry::Pasted << longText << longText;
                continue;
            }
            const QString fits = kDigits.left(design.limit);
            const QString oneShort = kDigits.left(design.limit - 1);
            QTest::newRow(label + ": exactly the limit typed")
                << design.box << Entry::Typed << fits << fits;
            QTest::newRow(label + ": past the limit typed")
                << design.box << Entry::Typed << kDigits << fits;
            QTest::newRow(label + ": past the limit pasted")
                << design.box << Entry::Pasted << kDigits << fits;
            // The emoji needs two units where one is left: it goes whole.
            QTest::newRow(label + ": an emoji across the limit pasted")
                << design.box << Entry::Pasted << oneShort + QStringLiteral("😀") << oneShort;
        }
    }

    void boxesKeepTheirLimitsWholeCharactersOnly() {
        QFETCH(Box, box);
        QFETCH(Entry, how);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const BoxDesign& design = DesignOf(box);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        MessageCatcher messages;
        QString inBox;
        bool hidden = false;
        Drive([&] { Open(host, box); },
              [&](QDialog& dialog) {
                  auto* edit = Find<QLineEdit>(dialog, design.control);
                  Feed(*edit, how, text);
                  inBox = edit->text();
                  Click(dialog, controls::dialog::kConfirm);
                  hidden = !dialog.isVisible();
              });
        QCOMPARE(inBox, kept);
        QVERIFY(hidden);
        QCOMPARE(messages.Texts(), QStringList());
        const QString written = Tag(tags, design.entry);
        QVERIFY2(!written.contains(u'?') && !written.contains(QChar::ReplacementCharacter) &&
                     !HasHalfACharacter(written),
                 qPrintable(written));
    }

    void badTextIsWrittenAsTypedOrRefused_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("pasted");  // empty: the box is emptied
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("written");  // when not refused

        const QString item = QStringLiteral("Enter an item number from 0 to 255.");
        const QString amount = QStringLiteral("Enter an amount from 0 to 65535.");
        const QString none;
        const QString addresses = QStringLiteral("00 00 00 00 00 00 00 00 ");
        const QString yes = QStringLiteral("Yes");
        const QString no = QStringLiteral("No");
        // clang-format off
        QTest::newRow("Pause: empty") << Box::Pause << none << none << "10  ";
        QTest::newRow("Pause: non-ASCII") << Box::Pause << kNonAscii << none << "10 ä€ ";
        QTest::newRow("Pause: brackets") << Box::Pause << kBrackets << none << "10 [] ";
        QTest::newRow("Pause: controls") << Box::Pause << kControls << none << "10 a\t ";

        QTest::newRow("Get Money: empty") << Box::Money << none << none << "1D 08 00 00 ";
        QTest::newRow("Get Money: non-ASCII") << Box::Money << kNonAscii << none << "1D 08 00 00 ";
        QTest::newRow("Get Money: brackets") << Box::Money << kBrackets << none << "1D 08 00 00 ";
        QTest::newRow("Get Money: controls") << Box::Money << kControls << none << "1D 08 00 00 ";
        QTest::newRow("Get Money: 65536") << Box::Money << "65536" << amount << none;
        QTest::newRow("Get Money: -1") << Box::Money << "-1" << amount << none;
        QTest::newRow("Get Money: 1E5") << Box::Money << "1E5" << amount << none;
        QTest::newRow("Get Money: 65535") << Box::Money << "65535" << none << "1D 08 FF FF ";

        QTest::newRow("Get an Item: empty") << Box::Items << none << none << "1D 0E FF 00 ";
        QTest::newRow("Get an Item: non-ASCII") << Box::Items << kNonAscii << kNoItem << none;
        QTest::newRow("Get an Item: brackets") << Box::Items << kBrackets << none << "1D 0E FF 00 ";
        QTest::newRow("Get an Item: controls") << Box::Items << kControls << kNoItem << none;
        QTest::newRow("Get an Item: 256") << Box::Items << "256" << item << none;
        QTest::newRow("Get an Item: -1") << Box::Items << "-1" << item << none;
        QTest::newRow("Get an Item: 999") << Box::Items << "999" << item << none;
        QTest::newRow("Get an Item: 255") << Box::Items << "255" << none << "1D 0E FF FF ";

        for (Box link : {Box::GotoLink, Box::GotoAndReturnLink}) {
            const QByteArray label(DesignOf(link).label);
            QTest::newRow(label + ": empty") << link << none << none << kEmptyAddress;
            QTest::newRow(label + ": non-ASCII") << link << kNonAscii << none << kNonAsciiAddress;
            QTest::newRow(label + ": brackets") << link << kBrackets << none << kBracketsAddress;
            QTest::newRow(label + ": controls") << link << kControls << none << kControlsAddress;
        }

        QTest::newRow("menu choice 1: empty") << Box::MenuChoice1 << none << none << MenuEntry("", no, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 1: non-ASCII") << Box::MenuChoice1 << kNonAscii << none << MenuEntry(kNonAscii, no, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 1: brackets") << Box::MenuChoice1 << kBrackets << none << MenuEntry(kBrackets, no, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 1: controls") << Box::MenuChoice1 << kControls << none << MenuEntry(kControls, no, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 2: empty") << Box::MenuChoice2 << none << none << MenuEntry(yes, "", "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 2: non-ASCII") << Box::MenuChoice2 << kNonAscii << none << MenuEntry(yes, kNonAscii, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 2: brackets") << Box::MenuChoice2 << kBrackets << none << MenuEntry(yes, kBrackets, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu choice 2: controls") << Box::MenuChoice2 << kControls << none << MenuEntry(yes, kControls, "00 00 00 ", "00 00 00 ");
        QTest::newRow("menu address 1: empty") << Box::MenuAddress1 << none << none << MenuEntry(yes, no, kEmptyAddress, "00 00 00 ");
        QTest::newRow("menu address 1: non-ASCII") << Box::MenuAddress1 << kNonAscii << none << MenuEntry(yes, no, kNonAsciiAddress, "00 00 00 ");
        QTest::newRow("menu address 1: brackets") << Box::MenuAddress1 << kBrackets << none << MenuEntry(yes, no, kBracketsAddress, "00 00 00 ");
        QTest::newRow("menu address 1: controls") << Box::MenuAddress1 << kControls << none << MenuEntry(yes, no, kControlsAddress, "00 00 00 ");
        QTest::newRow("menu address 2: empty") << Box::MenuAddress2 << none << none << MenuEntry(yes, no, "00 00 00 ", kEmptyAddress);
        QTest::newRow("menu address 2: non-ASCII") << Box::MenuAddress2 << kNonAscii << none << MenuEntry(yes, no, "00 00 00 ", kNonAsciiAddress);
        QTest::newRow("menu address 2: brackets") << Box::MenuAddress2 << kBrackets << none << MenuEntry(yes, no, "00 00 00 ", kBracketsAddress);
        QTest::newRow("menu address 2: controls") << Box::MenuAddress2 << kControls << none << MenuEntry(yes, no, "00 00 00 ", kControlsAddress);

        QTest::newRow("event flag: empty") << Box::FlagNumber << none << none << "06  00 00 00 00 ";
        QTest::newRow("event flag: non-ASCII") << Box::FlagNumber << kNonAscii << none << "06 ä€ß😀 00 00 00 00 ";
        QTest::newRow("event flag: brackets") << Box::FlagNumber << kBrackets << none << "06 []][ 00 00 00 00 ";
        QTest::newRow("event flag: controls") << Box::FlagNumber << kControls << none << "06 a\tb\r\n 00 00 00 00 ";
        QTest::newRow("flag target: empty") << Box::FlagTarget << none << none << "06 02 00 " + kEmptyAddress + "00 ";
        QTest::newRow("flag target: non-ASCII") << Box::FlagTarget << kNonAscii << none << "06 02 00 " + kNonAsciiAddress + "00 ";
        QTest::newRow("flag target: brackets") << Box::FlagTarget << kBrackets << none << "06 02 00 " + kBracketsAddress + "00 ";
        QTest::newRow("flag target: controls") << Box::FlagTarget << kControls << none << "06 02 00 " + kControlsAddress + "00 ";

        QTest::newRow("Enter Text: empty") << Box::Text << none << none << "";
        QTest::newRow("Enter Text: non-ASCII") << Box::Text << kNonAscii << none << kNonAscii;
        QTest::newRow("Enter Text: brackets") << Box::Text << kBrackets << none << kBrackets;
        QTest::newRow("Enter Text: controls") << Box::Text << kControls << none << kControls;
        // clang-format on
    }

    void badTextIsWrittenAsTypedOrRefused() {
        QFETCH(Box, box);
        QFETCH(QString, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, written);
        const BoxDesign& design = DesignOf(box);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const QString before = Tag(tags, design.entry);
        MessageCatcher messages;
        QString inBox, inBoxAfter;
        bool open = false;
        Drive([&] { Open(host, box); },
              [&](QDialog& dialog) {
                  auto* edit = Find<QLineEdit>(dialog, design.control);
                  Feed(*edit, pasted.isEmpty() ? Entry::Emptied : Entry::Pasted, pasted);
                  inBox = edit->text();
                  Click(dialog, controls::dialog::kConfirm);
                  open = dialog.isVisible();
                  inBoxAfter = edit->text();
                  if (open) {
                      CloseBox(dialog);
                  }
              });
        if (refusal == kNoItem) {  // letters that name no item, as the box holds them
            refusal = "No item is named \"" + inBox.trimmed() +
                      "\": choose one of the offers, or type the item's number.";
        }
        if (refusal.isEmpty()) {
            QCOMPARE(messages.Texts(), QStringList());
            QVERIFY(!open);
            QCOMPARE(Tag(tags, design.entry), written);
        } else {
            QCOMPARE(messages.Texts(), QStringList{refusal});
            QVERIFY(open);                              // the dialog stays for a correction,
            QCOMPARE(inBoxAfter, inBox);                // with the text as it was,
            QCOMPARE(Tag(tags, design.entry), before);  // and nothing written
        }
    }

    // The pickers' fields take any text; pasted junk undoes a pick, Enter adds
    // no entry, and the confirmation is refused with a message: the dialog
    // stays open and nothing is written.
    void typedJunkInAPickerIsRefused_data() {
        QTest::addColumn<int>("picker");
        QTest::addColumn<QString>("entry");
        // clang-format off
        QTest::newRow("Names") << 0 << controls::kNames;
        QTest::newRow("Values") << 1 << controls::kValues;
        QTest::newRow("Teleport Locations") << 2 << controls::kTeleportLocations;
        // clang-format on
    }

    void typedJunkInAPickerIsRefused() {
        QFETCH(int, picker);
        QFETCH(QString, entry);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        MessageCatcher messages;
        int entriesBefore = -1, entriesAfter = -2, chosen = -2;
        bool open = false;
        Drive(
            [&] {
                picker == 0 ? host.OpenNames() : picker == 1 ? host.OpenValues() : host.OpenTowns();
            },
            [&](QDialog& dialog) {
                auto* list = Find<PickList>(dialog, controls::dialog::kPickList);
                entriesBefore = list->count();
                list->Pick(2);  // a pick that the typing must undo
                Feed(*list->lineEdit(), Entry::Pasted, kControls + kNonAscii + kBrackets);
                QTest::keyClick(list->lineEdit(), Qt::Key_Return);
                entriesAfter = list->count();
                chosen = list->ChosenPosition();
                Click(dialog, controls::dialog::kConfirm);
                open = dialog.isVisible();
                CloseBox(dialog);
            });
        QCOMPARE(entriesAfter, entriesBefore);
        QCOMPARE(chosen, -1);
        QCOMPARE(messages.Texts().size(), 2);  // Enter confirms too
        QVERIFY2(messages.Texts().front().startsWith("No entry of the list is named \""),
                 qPrintable(messages.Texts().front()));
        QVERIFY(open);
        QCOMPARE(Tag(tags, entry.toLatin1().constData()), QString());
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::BadInputTest)
#include "BadInputTest.moc"
