// Every dialog as its opener shows it: names, captions, client area, border,
// background, the captions of its labels and buttons (which are also their
// accessible names) and which button, if any, the Enter key presses.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "DialogDriver.h"
#include "ModalDriver.h"
#include "tests/support/ControlNames.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/CaptionButton.h"
#include "ui/widgets/DesignDialog.h"
#include "ui/widgets/Twips.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {
namespace {

using testkit::Find;

// Pairs an object name with its expected caption. For a QLabel this is its text and its accessible
// name; for a QPushButton it is its accessible name and its text with '&' removed, or no text at
// all when the button shows an icon.
struct Captioned {
    const char* control;
    const char* caption;
};

// Describes one dialog as its opener shows it. `row` tags the QtTest data row, and `open` calls
// the opener on a DialogHost. `name` is the expected objectName, which several dialogs share
// ("Pause" for the three pause and money rows).
struct DesignRow {
    const char* row;
    std::function<void(DialogHost&)> open;
    const char* name;
    const char* caption;
    // Converted with TwipsSize. The height must match exactly, but the width may grow to
    // WidthForCaption of the title.
    int width, height;  // client area, twips
    // True means no minimize or maximize hint, and minimumSize equal to maximumSize. False means
    // both hints are present and the two sizes differ.
    bool fixed;
    QColor background;          // invalid: the system's window colour
    const char* defaultButton;  // nullptr: none
    // Each one must be visible and must be a QLabel or a QPushButton.
    std::vector<Captioned> captioned;
    // Only looked up by name with Find. Their text is not compared.
    std::vector<const char*> uncaptioned;
};

// Compared through QString::fromUtf8 against the label's text as it stands. Both money rows share
// kMoneyText, and both link rows share kLinkerText.
const char* kPauseText =
    "Choose a hex number from 00 to FF. 10 - 30 is short, 40 is decent, things above that are "
    "insano-long.";
const char* kMoneyText =
    "Enter an amount of money. It will automatically be converted to hexadecimal.";
const char* kLinkerText =
    "Sandwichpants! Just enter the address you want to jump to, and I shall harness the power of "
    "Joe the Talking Toilet to Earthboundify it. Now, think about toilets, enter your address and "
    "press the nice pretty button.";
const char* kMenuText =
    "Okay, first replace Yes and No with the choices of your...choice. Then, put the address to "
    "jump to if choice one is chosen right under choice one. Do the same for choice two.";
const char* kItemsText =
    "Enter the number of the item according to Tinkerbox. It will automatically be converted to "
    "hexadecimal.";

// A function-local static, built on the first call. The _data function and every test row index
// this same vector, so a row's position here is its data index.
const std::vector<DesignRow>& Designs() {
    // clang-format off
    static const std::vector<DesignRow> rows = {
        {"Pause", [](DialogHost& h) { h.OpenPause(); }, "Pause", "Pause Length", 2700, 1890,
         false, QColor(0, 255, 0), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, kPauseText}, {controls::dialog::kConfirm, "I Liek Milk!"}}, {controls::dialog::kFirstBox}},
        {"Get Money", [](DialogHost& h) { h.OpenMoney(MoneyOpener::GetMoney); }, "Pause",
         "Money to Give", 2700, 1890, false, QColor(0, 100, 0), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, kMoneyText}, {controls::dialog::kConfirm, "I Liek Milk!"}}, {controls::dialog::kFirstBox}},
        {"Lose Money", [](DialogHost& h) { h.OpenMoney(MoneyOpener::LoseMoney); }, "Pause",
         "Money to Take", 2700, 1890, false, QColor(0, 100, 0), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, kMoneyText}, {controls::dialog::kConfirm, "I Liek Milk!"}}, {controls::dialog::kFirstBox}},
        {"Goto Link", [](DialogHost& h) { h.OpenGotoLink(); }, "Linker", "Goto Link", 1950, 3120,
         false, QColor(), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, "$"}, {controls::dialog::kSecondLabel, kLinkerText}, {controls::dialog::kConfirm, "Hi, I'm the Nice Pretty Button."}},
         {controls::dialog::kFirstBox}},
        {"G-a-R Link", [](DialogHost& h) { h.OpenGotoAndReturnLink(); }, "Linker", "G-a-R Link",
         1950, 3120, false, QColor(), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, "$"}, {controls::dialog::kSecondLabel, kLinkerText}, {controls::dialog::kConfirm, "Hi, I'm the Nice Pretty Button."}},
         {controls::dialog::kFirstBox}},
        {"Menu", [](DialogHost& h) { h.OpenMenu(); }, "Menu", "Menus", 4680, 2820, false,
         QColor(0, 255, 255), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, "$"}, {controls::dialog::kSecondLabel, "$"}, {controls::dialog::kThirdLabel, kMenuText}, {controls::dialog::kConfirm, "Make the Menu"}},
         {controls::dialog::kFirstBox, controls::dialog::kSecondBox, controls::dialog::kThirdBox, controls::dialog::kFourthBox}},
        {"Flags", [](DialogHost& h) { h.OpenFlags(FlagMode::Set); }, "Flags", "Event Flags", 2670,
         6570, true, QColor(255, 0, 0), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, "Event Flag:"},
          {controls::dialog::kSecondLabel, "Useful Flags:"},
          {controls::dialog::kThirdLabel, "Target:"},
          {controls::dialog::kConfirm, "Set Event Flag"}},
         {controls::dialog::kFirstBox, controls::dialog::kSecondBox, "Grid"}},
        {"Names", [](DialogHost& h) { h.OpenNames(); }, "Names", "Names", 2475, 1065, false,
         QColor(192, 255, 192), controls::dialog::kConfirm, {{controls::dialog::kConfirm, "Sour Donkey"}}, {controls::dialog::kPickList}},
        {"Values", [](DialogHost& h) { h.OpenValues(); }, "Values", "Values", 2505, 1095, true,
         QColor(128, 255, 128), controls::dialog::kConfirm, {{controls::dialog::kConfirm, "Soylent Green"}}, {controls::dialog::kPickList}},
        {"Teleporte", [](DialogHost& h) { h.OpenTowns(); }, "Teleporte", "Teleport-able Towns",
         3015, 1110, false, QColor(0, 0, 128), controls::dialog::kConfirm, {{controls::dialog::kConfirm, "Dakotas!"}},
         {controls::dialog::kPickList}},
        {"Items", [](DialogHost& h) { h.OpenItems(ItemOpener::ItemNames); }, "Items",
         "Item Names", 3945, 2175, false, QColor(192, 192, 255), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, kItemsText},
          {"ItemName", "Type an item's number, or letters of its name."},
          {controls::dialog::kConfirm, "Chattanooga!"}},
         {controls::dialog::kFirstBox}},
        {"FontF", [](DialogHost& h) { h.OpenFont(); }, "FontF", "Change Font", 3015, 960, false,
         QColor(255, 0, 0), nullptr,
         {{controls::dialog::kConfirm, "Regular Font"}, {controls::dialog::kSecondChoice, "Mr. Saturn Font"}}, {}},
        {"Fancy", [](DialogHost& h) { h.OpenFancy(); }, "Fancy", "Fancy Text", 4185, 1905, false,
         QColor(0, 0, 0), nullptr, {{controls::dialog::kConfirm, "SMAAAASH!!"}, {controls::dialog::kSecondChoice, "YOU WON !"}}, {}},
        {"TxtFrm", [](DialogHost& h) { h.OpenText(); }, "TxtFrm", "Text", 5385, 2745, false,
         QColor(128, 128, 255), controls::dialog::kConfirm,
         {{controls::dialog::kFirstLabel, "Enter text boing!"},
          {controls::dialog::kSecondLabel, "@ = Dot Thing"},
          {controls::dialog::kConfirm, "Kay-O on Me Ding Zoom!"}},
         {controls::dialog::kFirstBox, "Line1"}},
    };
    // clang-format on
    return rows;
}

// Copies the caption and drops every '&', so mnemonic markers take no part in the comparison. For
// example, "&Go" becomes "Go".
QString Visible(const QString& caption) {
    return QString(caption).remove(u'&');
}

}  // namespace

class DialogDesignTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every data row. The modal driver's count of misses (dialogs never reached, or
    // still up after their interaction) must be zero.
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    // Each data row carries only its index into Designs(), and the test looks the DesignRow up
    // again from it. Each row is tagged with its `row` string.
    void dialogFollowsItsDesign_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(Designs().size()); ++i) {
            QTest::newRow(Designs()[static_cast<std::size_t>(i)].row) << i;
        }
    }

    // Each row gets a fresh CodeTags and a host with no parent. Drive schedules the checks on the
    // next modal window and then runs the opener, which returns once the dialog closes.
    void dialogFollowsItsDesign() {
        QFETCH(int, index);
        const DesignRow& design = Designs()[static_cast<std::size_t>(index)];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        bool checked = false;
        testkit::Drive([&] { design.open(host); },
                       [&](QDialog& dialog) {
                           // A failing QCOMPARE returns early from CheckDesign. The guard still
                           // closes the dialog on the way out, so the opener returns at once
                           // instead of leaving the dialog to the modal driver's timeout.
                           const auto close = qScopeGuard([&] { dialog.close(); });
                           CheckDesign(dialog, design);
                           checked = true;
                       });
        // `checked` is set only if the interaction ran. Without this, a row whose opener showed no
        // QDialog would pass.
        QVERIFY(checked);
    }

    // "Goto Link" is designed 1950 twips (130 px) wide, too narrow for its
    // caption beside a title bar's icon and buttons: the dialog is widened and
    // its controls stand centred in the width added, as far apart as designed.
    void aNarrowDialogWidensAroundItsControlsForItsCaption() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QRect button, box;
        int width = 0;
        // The geometry is copied into locals before close(), because the dialog may be deleted
        // once the opener returns.
        testkit::Drive([&] { host.OpenGotoLink(); },
                       [&](QDialog& dialog) {
                           width = dialog.width();
                           button = Find<QWidget>(dialog, controls::dialog::kConfirm)->geometry();
                           box = Find<QWidget>(dialog, controls::dialog::kFirstBox)->geometry();
                           dialog.close();
                       });
        const int designed = TwipsSize(1950, 3120).width();
        QVERIFY(width > designed);
        QCOMPARE(width, WidthForCaption(QStringLiteral("Goto Link")));
        // The added width is split evenly on both sides. For a width of 170 px against the
        // designed 130, the shift is (170-130)/2 = 20 px; an odd surplus rounds down.
        const int shift = (width - designed) / 2;
        QCOMPARE(button, TwipsRect(120, 2520, 1695, 495).translated(shift, 0));
        QCOMPARE(box, TwipsRect(480, 120, 975, 375).translated(shift, 0));
    }

private:
    // The checks run in this order: identity, size, window hints, background, captions, presence
    // of the uncaptioned controls, caption fit and default button. The first failing QCOMPARE or
    // QVERIFY skips the rest.
    static void CheckDesign(QDialog& dialog, const DesignRow& design) {
        QCOMPARE(dialog.objectName(), QString::fromLatin1(design.name));
        QCOMPARE(dialog.windowTitle(), QString::fromLatin1(design.caption));
        // As designed, or wider where the caption needs more room in the title bar.
        const QSize designed = TwipsSize(design.width, design.height);
        QCOMPARE(dialog.height(), designed.height());
        QVERIFY(dialog.width() >= designed.width());
        // On failure, the message prints the actual width in pixels.
        QVERIFY2(dialog.width() >= WidthForCaption(dialog.windowTitle()),
                 qPrintable(QStringLiteral("%1 px").arg(dialog.width())));
        // Together with the two checks above, this pins the width to the larger of the designed
        // width and the caption's width. A dialog designed at 180 px whose caption needs 150 px
        // must be exactly 180 px.
        QVERIFY(dialog.width() == designed.width() ||
                dialog.width() == WidthForCaption(dialog.windowTitle()));
        const Qt::WindowFlags flags = dialog.windowFlags();
        // Every dialog needs a close button. Only the fixed rows ("Flags" and "Values") drop
        // maximize and minimize and have a minimum size equal to the maximum.
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), !design.fixed);
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), !design.fixed);
        QCOMPARE(dialog.minimumSize() == dialog.maximumSize(), design.fixed);
        // An invalid design colour, as in the two link rows, means the dialog must keep the
        // application palette's Window colour.
        const QColor background = design.background.isValid()
                                      ? design.background
                                      : QApplication::palette().color(QPalette::Window);
        QCOMPARE(dialog.palette().color(QPalette::Window), background);

        for (const Captioned& control : design.captioned) {
            auto* widget = Find<QWidget>(dialog, control.control);
            QVERIFY(widget->isVisible());
            // A control that is not a QLabel must be a QPushButton, otherwise the QVERIFY below
            // fails.
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                QCOMPARE(label->text(), QString::fromUtf8(control.caption));
                QCOMPARE(label->accessibleName(), label->text());
            } else {
                auto* button = qobject_cast<QPushButton*>(widget);
                QVERIFY(button != nullptr);
                QCOMPARE(button->accessibleName(), QString::fromUtf8(control.caption));
                // An icon button must have empty text. Its caption then exists only as its
                // accessible name.
                if (!button->icon().isNull()) {
                    QVERIFY(button->text().isEmpty());  // a picture instead of a caption
                } else {
                    QCOMPARE(Visible(button->text()), QString::fromUtf8(control.caption));
                }
            }
        }
        for (const char* control : design.uncaptioned) {
            Find<QWidget>(dialog, control);
        }
        // Wrapped captions stand whole inside their buttons' faces.
        for (const CaptionButton* button : dialog.findChildren<CaptionButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect face =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect caption = QFontMetrics(button->CaptionFont())
                                      .boundingRect(button->CaptionArea(),
                                                    CaptionButton::kCaptionFlags, button->text());
            QVERIFY2(face.contains(caption), qPrintable(button->text()));
        }
        // Only the design's button may be default, and when defaultButton is nullptr no button may
        // be. autoDefault must be off on all of them, so that a button taking the focus inside a
        // QDialog does not become the default and change what Enter presses.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            const bool isDesignDefault =
                design.defaultButton != nullptr && button->objectName() == design.defaultButton;
            QCOMPARE(button->isDefault(), isDesignDefault);
            QVERIFY(!button->autoDefault());
        }
    }
};

}  // namespace hexmonger

// QTEST_MAIN creates the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(hexmonger::DialogDesignTest)
#include "DialogDesignTest.moc"
