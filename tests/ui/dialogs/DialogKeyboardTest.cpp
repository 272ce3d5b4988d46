// Every dialog from the keyboard: where the focus is each time it shows, and
// the order Tab takes through it. Each dialog is shown twice through its
// opener: confirmed the first time with the mouse (which leaves Qt's focus on
// the button), then typed into and confirmed with the keyboard. What is typed
// the second time must be what is written.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "DialogDriver.h"
#include "Keyboard.h"
#include "ModalDriver.h"
#include "tests/support/ControlNames.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/PickList.h"

namespace controls = hexmonger::testkit::controls;

namespace hexmonger {

namespace {

using testkit::Drive;
using testkit::Find;
using testkit::FocusName;
using testkit::Strokes;
using testkit::TabStops;
using testkit::Tag;
using testkit::Type;
using testkit::TypeIntoFocus;

using Opener = std::function<void(DialogHost&)>;
using Interaction = std::function<void(QDialog&)>;

void MouseClick(QDialog& dialog, const char* button) {
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
}

/** Types into the focus, then confirms with the mouse. */
Interaction TypeThenClick(const QString& text) {
    return [text](QDialog& dialog) {
        TypeIntoFocus(text);
        MouseClick(dialog, controls::dialog::kConfirm);
    };
}

/** Picks from the list as the mouse would, then confirms with the mouse. */
Interaction PickThenClick(int position) {
    return [position](QDialog& dialog) {
        Find<PickList>(dialog, controls::dialog::kPickList)->Pick(position);
        MouseClick(dialog, controls::dialog::kConfirm);
    };
}

struct TwiceRow {
    const char* row;
    Opener open;
    const char* firstControl;  // where the focus must be at each showing
    Interaction first;         // ends with a mouse click that confirms
    Strokes keys;              // typed the second time
    const char* entry;
    QString written;
};

using namespace testkit::keys;

const std::vector<TwiceRow>& TwiceRows() {
    // clang-format off
    static const std::vector<TwiceRow> rows = {
        {"Pause", [](DialogHost& h) { h.OpenPause(); }, controls::dialog::kFirstBox, TypeThenClick("30"),
         {"20", Enter}, controls::kPause, "10 20 "},
        {"Get Money, fresh each time", [](DialogHost& h) { h.OpenMoney(MoneyOpener::GetMoney); },
         controls::dialog::kFirstBox, TypeThenClick("7"), {"500", Enter}, controls::kGetMoney, "1D 08 F4 01 "},
        {"Goto Link", [](DialogHost& h) { h.OpenGotoLink(); }, controls::dialog::kFirstBox, TypeThenClick("111111"),
         {"123456", Enter}, controls::kGotoLink, "56 34 12 "},
        {"G-a-R Link, fresh each time", [](DialogHost& h) { h.OpenGotoAndReturnLink(); }, controls::dialog::kFirstBox,
         TypeThenClick("111111"), {"123456", Enter}, controls::kGotoLink, "56 34 12 "},
        {"Menu", [](DialogHost& h) { h.OpenMenu(); }, controls::dialog::kFirstBox, TypeThenClick("Go"),
         {"Stay", Enter}, controls::kMakeAMenu,
         "19 02]Stay[02 19 02]No[02 1C 07 02 11 09 02 00 00 00 00 00 00 00 00 "},
        // The flag box keeps what was typed last: the new flag replaces it.
        {"Flags, Set", [](DialogHost& h) { h.OpenFlags(FlagMode::Set); }, controls::dialog::kFirstBox,
         TypeThenClick("11 11"), {"12 34", Enter}, controls::kSetEventFlag, "04 12 34 "},
        // A typed space must go into the box, not press the button.
        {"Flags, Goto-If", [](DialogHost& h) { h.OpenFlags(FlagMode::GotoIf); }, controls::dialog::kFirstBox,
         [](QDialog& dialog) {
             Type({"11 11", Tab, "C0FFEE"});
             MouseClick(dialog, controls::dialog::kConfirm);
         },
         {"12 34", Enter}, controls::kGotoIfFlagIsSetLink, "06 12 34 EE FF C0 00 "},
        {"Names", [](DialogHost& h) { h.OpenNames(); }, controls::dialog::kPickList, PickThenClick(3),
         {Down, Enter}, controls::kNames, "1C 02 04 "},
        {"Values", [](DialogHost& h) { h.OpenValues(); }, controls::dialog::kPickList, PickThenClick(3),
         {Down, Enter}, controls::kValues, "1C 01 04 "},
        {"Teleporte", [](DialogHost& h) { h.OpenTowns(); }, controls::dialog::kPickList, PickThenClick(3),
         {Down, Enter}, controls::kTeleportLocations, "1C 06 05 "},
        {"Items", [](DialogHost& h) { h.OpenItems(ItemOpener::GetItem); }, controls::dialog::kFirstBox,
         TypeThenClick("80"), {"81", Enter}, controls::kGetAnItem, "1D 0E FF 51 "},
        // No box and no default button: the first button has the focus.
        {"FontF", [](DialogHost& h) { h.OpenFont(); }, controls::dialog::kConfirm,
         [](QDialog& dialog) { MouseClick(dialog, controls::dialog::kSecondChoice); }, {Space}, controls::kChangeText, "1F 30 "},
        {"Fancy", [](DialogHost& h) { h.OpenFancy(); }, controls::dialog::kConfirm,
         [](QDialog& dialog) { MouseClick(dialog, controls::dialog::kSecondChoice); }, {Space}, controls::kFancyText,
         "1C 08 01 "},
        {"TxtFrm", [](DialogHost& h) { h.OpenText(); }, controls::dialog::kFirstBox, TypeThenClick("one"),
         {"two", Enter}, controls::kEnterText, "two"},
    };
    // clang-format on
    return rows;
}

struct OrderRow {
    const char* row;
    std::vector<Opener> before;  // openings, confirmed at once, that set the dialog up
    Opener open;
    QStringList stops;
};

const std::vector<OrderRow>& OrderRows() {
    // clang-format off
    static const std::vector<OrderRow> rows = {
        {"Pause", {}, [](DialogHost& h) { h.OpenPause(); }, {controls::dialog::kFirstBox, controls::dialog::kConfirm}},
        {"Money", {}, [](DialogHost& h) { h.OpenMoney(MoneyOpener::LoseMoney); },
         {controls::dialog::kFirstBox, controls::dialog::kConfirm}},
        {"Linker", {}, [](DialogHost& h) { h.OpenGotoLink(); }, {controls::dialog::kFirstBox, controls::dialog::kConfirm}},
        // The choices side by side, each address under its choice, then the button.
        {"Menu", {}, [](DialogHost& h) { h.OpenMenu(); },
         {controls::dialog::kFirstBox, controls::dialog::kSecondBox, controls::dialog::kThirdBox, controls::dialog::kFourthBox, controls::dialog::kConfirm}},
        {"Flags, Set", {}, [](DialogHost& h) { h.OpenFlags(FlagMode::Set); },
         {controls::dialog::kFirstBox, "Grid", controls::dialog::kConfirm}},
        {"Flags, Goto-If", {}, [](DialogHost& h) { h.OpenFlags(FlagMode::GotoIf); },
         {controls::dialog::kFirstBox, controls::dialog::kSecondBox, controls::dialog::kConfirm}},
        // The button stays moved below the table's place; it still comes last.
        {"Flags, Reset after Goto-If", {[](DialogHost& h) { h.OpenFlags(FlagMode::GotoIf); }},
         [](DialogHost& h) { h.OpenFlags(FlagMode::Reset); }, {controls::dialog::kFirstBox, "Grid", controls::dialog::kConfirm}},
        {"Names", {}, [](DialogHost& h) { h.OpenNames(); }, {controls::dialog::kPickList, controls::dialog::kConfirm}},
        {"Values", {}, [](DialogHost& h) { h.OpenValues(); }, {controls::dialog::kPickList, controls::dialog::kConfirm}},
        {"Teleporte", {}, [](DialogHost& h) { h.OpenTowns(); }, {controls::dialog::kPickList, controls::dialog::kConfirm}},
        {"Items", {}, [](DialogHost& h) { h.OpenItems(ItemOpener::ItemNames); },
         {controls::dialog::kFirstBox, controls::dialog::kConfirm}},
        {"FontF", {}, [](DialogHost& h) { h.OpenFont(); }, {controls::dialog::kConfirm, controls::dialog::kSecondChoice}},
        {"Fancy", {}, [](DialogHost& h) { h.OpenFancy(); }, {controls::dialog::kConfirm, controls::dialog::kSecondChoice}},
        {"TxtFrm", {}, [](DialogHost& h) { h.OpenText(); }, {controls::dialog::kFirstBox, controls::dialog::kConfirm}},
    };
    // clang-format on
    return rows;
}

template <class Row>
void AddRows(const std::vector<Row>& rows) {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QTest::newRow(rows[i].row) << static_cast<int>(i);
    }
}

/** The text of the box that has the focus, and whether typing would replace all of it. */
struct FieldState {
    QString text;
    bool allSelected = true;  // so for a button, which holds no text
};

FieldState FocusedField() {
    QWidget* focus = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focus);
    if (auto* list = qobject_cast<QComboBox*>(focus)) {
        field = list->lineEdit();
    }
    if (field == nullptr) {
        return {};
    }
    return {field->text(), field->text().isEmpty() || field->selectedText() == field->text()};
}

}  // namespace

class DialogKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    void typingReachesTheFirstBoxAtEveryShowing_data() { AddRows(TwiceRows()); }
    void typingReachesTheFirstBoxAtEveryShowing() {
        QFETCH(int, index);
        const TwiceRow& row = TwiceRows()[static_cast<std::size_t>(index)];
        CodeTags tags;
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        DialogHost host(tags, &owner);
        QString focusFirst, focusSecond;
        FieldState second;
        Drive([&] { row.open(host); },
              [&](QDialog& dialog) {
                  testkit::WaitForKeyboard();
                  focusFirst = FocusName();
                  row.first(dialog);
              });
        Drive([&] { row.open(host); },
              [&](QDialog&) {
                  testkit::WaitForKeyboard();
                  focusSecond = FocusName();
                  second = FocusedField();
                  Type(row.keys);
              });
        QCOMPARE(focusFirst, QString::fromLatin1(row.firstControl));
        QCOMPARE(focusSecond, QString::fromLatin1(row.firstControl));
        QVERIFY2(second.allSelected, qPrintable(second.text));
        QCOMPARE(Tag(tags, row.entry), row.written);
    }

    void tabFollowsTheReadingOrder_data() { AddRows(OrderRows()); }
    void tabFollowsTheReadingOrder() {
        QFETCH(int, index);
        const OrderRow& row = OrderRows()[static_cast<std::size_t>(index)];
        CodeTags tags;
        DialogHost host(tags, nullptr);
        for (const Opener& before : row.before) {
            Drive([&] { before(host); },
                  [](QDialog& dialog) { testkit::Click(dialog, controls::dialog::kConfirm); });
        }
        QStringList stops;
        Drive([&] { row.open(host); },
              [&](QDialog& dialog) {
                  testkit::WaitForKeyboard();
                  stops = TabStops();
                  testkit::CloseBox(dialog);
              });
        QCOMPARE(stops, row.stops);
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::DialogKeyboardTest)
#include "DialogKeyboardTest.moc"
