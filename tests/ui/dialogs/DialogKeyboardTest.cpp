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
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/PickList.h"

namespace hexmonger {

namespace {

using testing::Drive;
using testing::Find;
using testing::FocusName;
using testing::Strokes;
using testing::TabStops;
using testing::Tag;
using testing::Type;
using testing::TypeIntoFocus;

using Opener = std::function<void(DialogHost&)>;
using Interaction = std::function<void(QDialog&)>;

void MouseClick(QDialog& dialog, const char* button) {
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
}

/** Types into the focus, then confirms with the mouse. */
Interaction TypeThenClick(const QString& text) {
    return [text](QDialog& dialog) {
        TypeIntoFocus(text);
        MouseClick(dialog, "Command1");
    };
}

/** Picks from the list as the mouse would, then confirms with the mouse. */
Interaction PickThenClick(int position) {
    return [position](QDialog& dialog) {
        Find<PickList>(dialog, "Combo1")->Pick(position);
        MouseClick(dialog, "Command1");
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

using namespace testing::keys;

const std::vector<TwiceRow>& TwiceRows() {
    // clang-format off
    static const std::vector<TwiceRow> rows = {
        {"Pause", [](DialogHost& h) { h.OpenPause(); }, "Text1", TypeThenClick("30"),
         {"20", Enter}, "Command9", "10 20 "},
        {"Get Money, fresh each time", [](DialogHost& h) { h.OpenMoney(MoneyOpener::GetMoney); },
         "Text1", TypeThenClick("7"), {"500", Enter}, "Command16", "1D 08 F4 01 "},
        {"Goto Link", [](DialogHost& h) { h.OpenGotoLink(); }, "Text1", TypeThenClick("111111"),
         {"123456", Enter}, "Command43", "56 34 12 "},
        {"G-a-R Link, fresh each time", [](DialogHost& h) { h.OpenGotoAndReturnLink(); }, "Text1",
         TypeThenClick("111111"), {"123456", Enter}, "Command43", "56 34 12 "},
        {"Menu", [](DialogHost& h) { h.OpenMenu(); }, "Text1", TypeThenClick("Go"),
         {"Stay", Enter}, "Command45",
         "19 02]Stay[02 19 02]No[02 1C 07 02 11 09 02 00 00 00 00 00 00 00 00 "},
        // The flag box keeps what was typed last: the new flag replaces it.
        {"Flags, Set", [](DialogHost& h) { h.OpenFlags(FlagMode::Set); }, "Text1",
         TypeThenClick("11 11"), {"12 34", Enter}, "Command46", "04 12 34 "},
        // A typed space must go into the box, not press the button.
        {"Flags, Goto-If", [](DialogHost& h) { h.OpenFlags(FlagMode::GotoIf); }, "Text1",
         [](QDialog& dialog) {
             Type({"11 11", Tab, "C0FFEE"});
             MouseClick(dialog, "Command1");
         },
         {"12 34", Enter}, "Command48", "06 12 34 EE FF C0 00 "},
        {"Names", [](DialogHost& h) { h.OpenNames(); }, "Combo1", PickThenClick(3),
         {Down, Enter}, "Command15", "1C 02 04 "},
        {"Values", [](DialogHost& h) { h.OpenValues(); }, "Combo1", PickThenClick(3),
         {Down, Enter}, "Command14", "1C 01 04 "},
        {"Teleporte", [](DialogHost& h) { h.OpenTowns(); }, "Combo1", PickThenClick(3),
         {Down, Enter}, "Command19", "1C 06 05 "},
        {"Items", [](DialogHost& h) { h.OpenItems(ItemOpener::GetItem); }, "Text1",
         TypeThenClick("80"), {"81", Enter}, "Command3", "1D 0E FF 51 "},
        // No box and no default button: the first button has the focus.
        {"FontF", [](DialogHost& h) { h.OpenFont(); }, "Command1",
         [](QDialog& dialog) { MouseClick(dialog, "Command2"); }, {Space}, "Command10", "1F 30 "},
        {"Fancy", [](DialogHost& h) { h.OpenFancy(); }, "Command1",
         [](QDialog& dialog) { MouseClick(dialog, "Command2"); }, {Space}, "Command11",
         "1C 08 01 "},
        {"TxtFrm", [](DialogHost& h) { h.OpenText(); }, "Text1", TypeThenClick("one"),
         {"two", Enter}, "Comman16", "two"},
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
        {"Pause", {}, [](DialogHost& h) { h.OpenPause(); }, {"Text1", "Command1"}},
        {"Money", {}, [](DialogHost& h) { h.OpenMoney(MoneyOpener::LoseMoney); },
         {"Text1", "Command1"}},
        {"Linker", {}, [](DialogHost& h) { h.OpenGotoLink(); }, {"Text1", "Command1"}},
        // The choices side by side, each address under its choice, then the button.
        {"Menu", {}, [](DialogHost& h) { h.OpenMenu(); },
         {"Text1", "Text2", "Text3", "Text4", "Command1"}},
        {"Flags, Set", {}, [](DialogHost& h) { h.OpenFlags(FlagMode::Set); },
         {"Text1", "Grid", "Command1"}},
        {"Flags, Goto-If", {}, [](DialogHost& h) { h.OpenFlags(FlagMode::GotoIf); },
         {"Text1", "Text2", "Command1"}},
        // The button stays moved below the table's place; it still comes last.
        {"Flags, Reset after Goto-If", {[](DialogHost& h) { h.OpenFlags(FlagMode::GotoIf); }},
         [](DialogHost& h) { h.OpenFlags(FlagMode::Reset); }, {"Text1", "Grid", "Command1"}},
        {"Names", {}, [](DialogHost& h) { h.OpenNames(); }, {"Combo1", "Command1"}},
        {"Values", {}, [](DialogHost& h) { h.OpenValues(); }, {"Combo1", "Command1"}},
        {"Teleporte", {}, [](DialogHost& h) { h.OpenTowns(); }, {"Combo1", "Command1"}},
        {"Items", {}, [](DialogHost& h) { h.OpenItems(ItemOpener::ItemNames); },
         {"Text1", "Command1"}},
        {"FontF", {}, [](DialogHost& h) { h.OpenFont(); }, {"Command1", "Command2"}},
        {"Fancy", {}, [](DialogHost& h) { h.OpenFancy(); }, {"Command1", "Command2"}},
        {"TxtFrm", {}, [](DialogHost& h) { h.OpenText(); }, {"Text1", "Command1"}},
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
    void cleanup() { QCOMPARE(testing::TakeModalMisses(), 0); }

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
                  testing::WaitForKeyboard();
                  focusFirst = FocusName();
                  row.first(dialog);
              });
        Drive([&] { row.open(host); },
              [&](QDialog&) {
                  testing::WaitForKeyboard();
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
                  [](QDialog& dialog) { testing::Click(dialog, "Command1"); });
        }
        QStringList stops;
        Drive([&] { row.open(host); },
              [&](QDialog& dialog) {
                  testing::WaitForKeyboard();
                  stops = TabStops();
                  testing::CloseBox(dialog);
              });
        QCOMPARE(stops, row.stops);
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::DialogKeyboardTest)
#include "DialogKeyboardTest.moc"
