// The address dialogs: "Linker" (shared for "Goto Link", fresh for
// "Goto-and-Return Link"), "Menu", and "Flags" with its three modes and its
// table of useful flags.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "DialogDriver.h"
#include "ModalDriver.h"
#include "tests/support/ControlNames.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/DesignDialog.h"
#include "ui/widgets/Twips.h"

namespace controls = hexmonger::testkit::controls;

// Registers FlagMode with Qt's meta-type system so that flagsModeLooksAtFirstUse_data can use it
// as a column type and flagsModeLooksAtFirstUse can QFETCH it.
Q_DECLARE_METATYPE(hexmonger::FlagMode)

namespace hexmonger {

using testkit::Click;
using testkit::CloseBox;
using testkit::Drive;
using testkit::Find;
using testkit::Tag;
using testkit::TypeInto;

namespace {

// Reads the current text of the named line edit in the dialog, as the dialog shows it right now.
QString BoxText(QDialog& dialog, const char* box) {
    return Find<QLineEdit>(dialog, box)->text();
}

// Tests compare this colour (the Window role of the widget's palette) with the mode colours the
// flag dialog sets on itself and on its labels.
QColor Background(QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

/** What the flag dialog shows, as far as the modes change it. */
struct FlagsLook {
    // The caption of the confirm button; it names the mode, e.g. "Unset Event Flag" for Reset.
    QString confirmCaption;
    // Window role colours of the dialog and of its first two labels.
    QColor window, label1, label2;
    // Visibility flags: the "Grid" table, the second label, the second text box (the link target)
    // and the third label.
    bool table = false, label2Shown = false, target = false, label3Shown = false;
    // The confirm button's y position in pixels, compared with Px of a twips value.
    int buttonTop = 0;
    // The dialog's whole size, compared with FlagsClient.
    QSize client;
    // Texts of the first box (flag) and the second box (target address) at the moment of the look.
    QString flag, address;
    // Grid rows whose first column has non-empty text, e.g. 15 of the grid's 20 rows.
    int filledRows = 0;
};

// Must run inside a Drive callback while the dialog is shown; isVisible only reports true for a
// widget whose dialog is on screen, so a look taken later would read every visibility as false.
FlagsLook LookOf(QDialog& dialog) {
    FlagsLook look;
    auto* button = Find<QPushButton>(dialog, controls::dialog::kConfirm);
    look.confirmCaption = button->text();
    look.window = Background(dialog);
    look.label1 = Background(*Find<QLabel>(dialog, controls::dialog::kFirstLabel));
    look.label2 = Background(*Find<QLabel>(dialog, controls::dialog::kSecondLabel));
    look.table = Find<QTableWidget>(dialog, "Grid")->isVisible();
    look.label2Shown = Find<QLabel>(dialog, controls::dialog::kSecondLabel)->isVisible();
    look.target = Find<QLineEdit>(dialog, controls::dialog::kSecondBox)->isVisible();
    look.label3Shown = Find<QLabel>(dialog, controls::dialog::kThirdLabel)->isVisible();
    look.buttonTop = button->y();
    look.client = dialog.size();
    look.flag = BoxText(dialog, controls::dialog::kFirstBox);
    look.address = BoxText(dialog, controls::dialog::kSecondBox);
    auto* grid = Find<QTableWidget>(dialog, "Grid");
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Rows that were never filled may hold no item at all, so the null check comes before
        // reading the text.
        if (grid->item(row, 0) != nullptr && !grid->item(row, 0)->text().isEmpty()) {
            ++look.filledRows;
        }
    }
    return look;
}

/** Opens the flag dialog in a mode, records its look, then confirms it (Enter) or closes it. */
FlagsLook OpenFlags(DialogHost& host, FlagMode mode, bool confirm, const QString& flag = QString(),
                    const QString& target = QString()) {
    // The look is taken before any typing, so it records what the opening itself left in the
    // dialog.
    FlagsLook look;
    Drive([&] { host.OpenFlags(mode); },
          [&](QDialog& dialog) {
              look = LookOf(dialog);
              // A null QString (the default) skips typing; an empty but non-null string is still
              // passed to TypeInto.
              if (!flag.isNull()) {
                  TypeInto(dialog, controls::dialog::kFirstBox, flag);
              }
              if (!target.isNull()) {
                  TypeInto(dialog, controls::dialog::kSecondBox, target);
              }
              if (confirm) {
                  // Return in the first box confirms the dialog the way the confirm button does;
                  // the close box dismisses it without confirming.
                  QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                  Qt::Key_Return);
              } else {
                  CloseBox(dialog);
              }
          });
    return look;
}

/** The event-flag dialog's client area: as designed, widened for its caption. */
QSize FlagsClient(int heightTwips) {
    // The width is the larger of the designed 2670 twips and the width the caption "Event Flags"
    // needs. The height comes only from the mode's twips: 6570 for Set and Reset, 2355 for
    // Goto-If.
    return {std::max(TwipsSize(2670, heightTwips).width(), WidthForCaption(QStringLiteral("Event Flags"))),
            TwipsSize(2670, heightTwips).height()};
}

}  // namespace

class AddressDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and requires that testkit reports no modal misses, so a test
    // cannot leave one behind unnoticed.
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    // ---- Linker

    void gotoLinkWritesTheLinkEntry_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("entry");
        // clang-format off
        QTest::newRow("123456") << "123456" << "56 34 12 ";
        QTest::newRow("case kept") << "c0ffee" << "ee ff c0 ";
        // A short address counts as zero-filled on the left: "1234" acts as "001234", so the entry
        // is 34 12 00.
        QTest::newRow("short, padded") << "1234" << "34 12 00 ";
        // Typing stops at six characters: "ABCDEF99" keeps "ABCDEF" and gives EF CD AB.
        QTest::newRow("typed past the limit") << "ABCDEF99" << "EF CD AB ";
        // clang-format on
    }

    void gotoLinkWritesTheLinkEntry() {
        QFETCH(QString, address);
        QFETCH(QString, entry);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // The first lambda opens the dialog; the second runs on the dialog while it is modal.
        Drive([&] { host.OpenGotoLink(); },
              [&](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, address);
                  QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                  Qt::Key_Return);
              });
        QCOMPARE(Tag(tags, controls::kGotoLink), entry);
    }

    void gotoLinkIsSharedAndReset() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto first =
            Drive([&] { host.OpenGotoLink(); },
                  [](QDialog& dialog) {
                      TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("123456"));
                      Click(dialog, controls::dialog::kConfirm);
                  });
        // The Goto Link dialog outlives its confirmation; Drive's result still holds it
        // afterwards.
        QVERIFY(first.dialog);
        QString atSecondOpening;
        const auto second = Drive([&] { host.OpenGotoLink(); },
                                  [&](QDialog& dialog) {
                                      atSecondOpening =
                                          BoxText(dialog, controls::dialog::kFirstBox);
                                      Click(dialog, controls::dialog::kConfirm);
                                  });
        // The same address means the second opening reused the first dialog object, yet its box
        // was reset to "000000", so confirming at once writes 00 00 00.
        QCOMPARE(second.address, first.address);
        QCOMPARE(atSecondOpening, QStringLiteral("000000"));
        QCOMPARE(Tag(tags, controls::kGotoLink), QStringLiteral("00 00 00 "));
    }

    void gotoAndReturnUsesAFreshDialog() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto shared =
            Drive([&] { host.OpenGotoLink(); },
                  [](QDialog& dialog) {
                      TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("111111"));
                      Click(dialog, controls::dialog::kConfirm);
                  });
        QString caption, address;
        const auto fresh = Drive([&] { host.OpenGotoAndReturnLink(); },
                                 [&](QDialog& dialog) {
                                     caption = dialog.windowTitle();
                                     address = BoxText(dialog, controls::dialog::kFirstBox);
                                     TypeInto(dialog, controls::dialog::kFirstBox,
                                              QStringLiteral("ABCDEF"));
                                     Click(dialog, controls::dialog::kConfirm);
                                 });
        // G-a-R gets a dialog object of its own, which is gone once it is confirmed. It writes
        // into the Goto Link entry and leaves the shared dialog's title as "Goto Link".
        QVERIFY(fresh.address != shared.address);
        QVERIFY(!fresh.dialog);
        QCOMPARE(caption, QStringLiteral("G-a-R Link"));
        QCOMPARE(address, QStringLiteral("000000"));
        QCOMPARE(Tag(tags, controls::kGotoLink), QStringLiteral("EF CD AB "));
        QVERIFY(shared.dialog);
        QCOMPARE(shared.dialog->windowTitle(), QStringLiteral("Goto Link"));
    }

    void linkerCloseBoxWritesNothing_data() {
        QTest::addColumn<bool>("fresh");
        // clang-format off
        QTest::newRow("Goto Link") << false;
        QTest::newRow("G-a-R Link") << true;
        // clang-format on
    }

    void linkerCloseBoxWritesNothing() {
        QFETCH(bool, fresh);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // One body covers both openers; the data row picks which one.
        const auto open = [&] { fresh ? host.OpenGotoAndReturnLink() : host.OpenGotoLink(); };
        const auto closed = Drive(open, [](QDialog& dialog) {
            TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("123456"));
            CloseBox(dialog);
        });
        // After the close box neither dialog survives, the shared one included, and the Goto Link
        // entry stays empty even though "123456" was typed.
        QVERIFY(!closed.dialog);
        QCOMPARE(Tag(tags, controls::kGotoLink), QString());
    }

    // ---- Menu

    void menuWritesItsFragment_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("entry");
        // clang-format off
        QTest::newRow("start values")
            << QStringList() << "19 02]Yes[02 19 02]No[02 1C 07 02 11 09 02 00 00 00 00 00 00 00 00 ";
        QTest::newRow("typed")
            << QStringList{"Go", "Stay", "123456", "ABCDEF"}
            << "19 02]Go[02 19 02]Stay[02 1C 07 02 11 09 02 56 34 12 00 EF CD AB 00 ";
        // Choice text is written in full however long it is, and an empty choice gives "][".
        // "12345678" is cut to "123456", and "000000" gives 00 00 00 00.
        QTest::newRow("empty choices, long text kept")
            << QStringList{"", "A choice far longer than the box", "12345678", "000000"}
            << "19 02][02 19 02]A choice far longer than the box[02 1C 07 02 11 09 02 56 34 12 00 "
               // clang-format on
               "00 00 00 00 ";
    }

    void menuWritesItsFragment() {
        QFETCH(QStringList, typed);
        QFETCH(QString, entry);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        Drive([&] { host.OpenMenu(); },
              [&](QDialog& dialog) {
                  const char* boxes[] = {controls::dialog::kFirstBox, controls::dialog::kSecondBox,
                                         controls::dialog::kThirdBox, controls::dialog::kFourthBox};
                  // Only as many boxes are typed as the row lists (at most four), so the empty row
                  // keeps every start value.
                  for (int i = 0; i < typed.size(); ++i) {
                      TypeInto(dialog, boxes[i], typed[i]);
                  }
                  Click(dialog, controls::dialog::kConfirm);
              });
        QCOMPARE(Tag(tags, controls::kMakeAMenu), entry);
    }

    void menuOpenerPutsTheStartValuesBack() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto first =
            Drive([&] { host.OpenMenu(); },
                  [](QDialog& dialog) {
                      TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("Go"));
                      TypeInto(dialog, controls::dialog::kThirdBox, QStringLiteral("123456"));
                      // Keypad Enter in the third box confirms as well.
                      QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kThirdBox),
                                      Qt::Key_Enter);
                  });
        QVERIFY(Tag(tags, controls::kMakeAMenu).startsWith(QStringLiteral("19 02]Go[")));
        QStringList boxes;
        const auto second =
            Drive([&] { host.OpenMenu(); },
                  [&](QDialog& dialog) {
                      for (const char* box :
                           {controls::dialog::kFirstBox, controls::dialog::kSecondBox,
                            controls::dialog::kThirdBox, controls::dialog::kFourthBox}) {
                          boxes << BoxText(dialog, box);
                      }
                      CloseBox(dialog);
                  });
        // The second opening reuses the dialog object from the first but puts all four start
        // values back. The close box then drops that dialog.
        QCOMPARE(second.address, first.address);
        QCOMPARE(boxes, (QStringList{"Yes", "No", "000000", "000000"}));
        QVERIFY(!second.dialog);
    }

    // ---- Flags

    void flagsStartValuesWriteFourEntries() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto shown =
            Drive([&] { host.OpenFlags(FlagMode::Reset); },
                  [](QDialog& dialog) { Click(dialog, controls::dialog::kConfirm); });
        // A confirmed flag dialog is hidden rather than destroyed, so the next opening finds it.
        QVERIFY(shown.dialog && shown.dialog->isHidden());  // kept for the next opener
        // A single confirmation writes all four entries from the start values (flag "02 00",
        // address "000000"): set 04, reset 05, the Goto Link bytes, and 06 followed by flag,
        // reversed address and 00.
        QCOMPARE(Tag(tags, controls::kSetEventFlag), QStringLiteral("04 02 00 "));
        QCOMPARE(Tag(tags, controls::kResetEventFlag), QStringLiteral("05 02 00 "));
        QCOMPARE(Tag(tags, controls::kGotoLink), QStringLiteral("00 00 00 "));
        QCOMPARE(Tag(tags, controls::kGotoIfFlagIsSetLink),
                 QStringLiteral("06 02 00 00 00 00 00 "));
    }

    void flagsModeLooksAtFirstUse_data() {
        QTest::addColumn<FlagMode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("clientHeight");
        // clang-format off
        QTest::newRow("Set") << FlagMode::Set << "Set Event Flag" << QColor(255, 0, 0) << true
                             << 6570;
        QTest::newRow("Reset") << FlagMode::Reset << "Unset Event Flag" << QColor(255, 255, 255)
                               << true << 6570;
        QTest::newRow("Goto-If") << FlagMode::GotoIf << "Set Event Flag Link" << QColor(0, 0, 255)
                                 << false << 2355;
        // clang-format on
    }

    void flagsModeLooksAtFirstUse() {
        QFETCH(FlagMode, mode);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        QFETCH(bool, table);
        QFETCH(int, clientHeight);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const FlagsLook look = OpenFlags(host, mode, false);
        QCOMPARE(look.confirmCaption, caption);
        QCOMPARE(look.window, colour);
        QCOMPARE(look.label1, colour);
        // When the table is hidden on first use, the "Useful Flags:" label keeps red rather than
        // taking the Goto-If blue.
        QCOMPARE(look.label2, table ? colour : QColor(255, 0, 0));
        QCOMPARE(look.table, table);
        QCOMPARE(look.label2Shown, table);
        QCOMPARE(look.target, !table);
        QVERIFY(look.label3Shown);  // covered by the button where the design puts both
        // The confirm button sits at 840 twips under the table, and at 1800 in Goto-If, where it
        // covers the third label.
        QCOMPARE(look.buttonTop, Px(table ? 840 : 1800));
        QCOMPARE(look.client, FlagsClient(clientHeight));
        // The table is filled in every mode, shown or not.
        QCOMPARE(look.filledRows, 15);
    }

    void flagsModesChangeOnlyWhatTheySet() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // "BE 00" with target "123456" gives 06 BE 00 56 34 12 00.
        OpenFlags(host, FlagMode::GotoIf, true, QStringLiteral("BE 00"), QStringLiteral("123456"));
        QCOMPARE(Tag(tags, controls::kGotoIfFlagIsSetLink),
                 QStringLiteral("06 BE 00 56 34 12 00 "));

        // Switching to Set after Goto-If brings back the table and the Set colours but keeps the
        // Goto-If button place.
        const FlagsLook set = OpenFlags(host, FlagMode::Set, true);
        QCOMPARE(set.buttonTop, Px(1800));  // the Goto-If place stays
        QVERIFY(set.label3Shown);
        QVERIFY(!set.target);
        QVERIFY(set.table);
        QCOMPARE(set.label2, QColor(255, 0, 0));
        QCOMPARE(set.client, FlagsClient(6570));
        // The flag and the hidden target carry over and are written again.
        QCOMPARE(set.flag, QStringLiteral("BE 00"));
        QCOMPARE(set.address, QStringLiteral("123456"));
        QCOMPARE(Tag(tags, controls::kSetEventFlag), QStringLiteral("04 BE 00 "));
        QCOMPARE(Tag(tags, controls::kGotoLink), QStringLiteral("56 34 12 "));

        // Reset turns the window white; typing only the flag leaves the carried-over target as it
        // was.
        const FlagsLook reset = OpenFlags(host, FlagMode::Reset, true, QStringLiteral("C7 00"));
        QCOMPARE(reset.window, QColor(255, 255, 255));
        QCOMPARE(reset.buttonTop, Px(1800));
        QCOMPARE(Tag(tags, controls::kResetEventFlag), QStringLiteral("05 C7 00 "));

        // Goto-If leaves the colour of "Useful Flags:" as Reset set it.
        const FlagsLook gotoIf = OpenFlags(host, FlagMode::GotoIf, false);
        QCOMPARE(gotoIf.label2, QColor(255, 255, 255));
        QCOMPARE(gotoIf.flag, QStringLiteral("C7 00"));
    }

    void flagsCloseBoxStartsAfresh() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // Confirming in Goto-If also writes the Set entry and the Goto Link entry from the same
        // flag and target.
        OpenFlags(host, FlagMode::GotoIf, true, QStringLiteral("40 00"), QStringLiteral("ABCDEF"));
        // Typed but closed with the close box: the entries keep the earlier values and the kept
        // dialog is dropped.
        OpenFlags(host, FlagMode::GotoIf, false, QStringLiteral("49 00"), QStringLiteral("111111"));
        QCOMPARE(Tag(tags, controls::kSetEventFlag), QStringLiteral("04 40 00 "));
        QCOMPARE(Tag(tags, controls::kGotoLink), QStringLiteral("EF CD AB "));

        // The next opening builds a new dialog: button back at 840 twips and start values in both
        // boxes.
        const FlagsLook next = OpenFlags(host, FlagMode::Set, false);
        QCOMPARE(next.buttonTop, Px(840));
        QCOMPARE(next.flag, QStringLiteral("02 00"));
        QCOMPARE(next.address, QStringLiteral("000000"));
        QCOMPARE(next.filledRows, 15);
    }

    void flagsTypingLimits() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        // The flag box stops at five characters and the target box at six: "C0 00 11" keeps "C0
        // 00" and "12345678" keeps "123456".
        OpenFlags(host, FlagMode::GotoIf, true, QStringLiteral("C0 00 11"),
                  QStringLiteral("12345678"));
        QCOMPARE(Tag(tags, controls::kGotoIfFlagIsSetLink),
                 QStringLiteral("06 C0 00 56 34 12 00 "));
    }

    void flagsTableIsForReading() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QStringList labels, flags;
        QList<int> alignments;
        bool headers = true, editable = true;
        int rows = 0, columns = 0, labelWidth = 0;
        QString flagAfterClicks;
        Drive([&] { host.OpenFlags(FlagMode::Set); },
              [&](QDialog& dialog) {
                  auto* grid = Find<QTableWidget>(dialog, "Grid");
                  rows = grid->rowCount();
                  columns = grid->columnCount();
                  labelWidth = grid->columnWidth(0);
                  headers =
                      grid->horizontalHeader()->isVisible() || grid->verticalHeader()->isVisible();
                  for (int row = 0; row < rows; ++row) {
                      const QTableWidgetItem* label = grid->item(row, 0);
                      const QTableWidgetItem* flag = grid->item(row, 1);
                      labels << (label ? label->text() : QString());
                      flags << (flag ? flag->text() : QString());
                      alignments << (flag ? flag->textAlignment() : -1);
                  }
                  // Clicking and double-clicking a flag changes nothing.
                  const QRect cell = grid->visualRect(grid->model()->index(3, 1));
                  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                  QTest::keyClicks(grid, QStringLiteral("FF"));
                  // True only if the cell's text no longer reads "BE 00" after the clicks and
                  // keys.
                  editable = grid->item(3, 1)->text() != QStringLiteral("BE 00");
                  flagAfterClicks = BoxText(dialog, controls::dialog::kFirstBox);
                  CloseBox(dialog);
              });
        QCOMPARE(rows, 20);
        QCOMPARE(columns, 2);
        QVERIFY(!headers);
        // The label column is 1550 twips wide in pixels.
        QCOMPARE(labelWidth, Px(1550));
        QCOMPARE(labels.mid(0, 4),
                 (QStringList{"Temp Flag", "After Frank", "After Giygas", "After T. Ant"}));
        QCOMPARE(labels[14], QStringLiteral("Get Dad #"));
        QCOMPARE(flags.mid(0, 4), (QStringList{"02 00", "40 00", "49 00", "BE 00"}));
        QCOMPARE(flags[14], QStringLiteral("C7 00"));
        for (int row = 15; row < 20; ++row) {
            QVERIFY(labels[row].isEmpty() && flags[row].isEmpty());
        }
        for (int row = 0; row < 3; ++row) {
            // Rows 0 to 2 keep the default alignment, with no right-hand bit set.
            QVERIFY((alignments[row] & Qt::AlignRight) == 0);  // the table's standard alignment
        }
        // Rows 3 to 14 are right-aligned and centred vertically.
        for (int row = 3; row < 15; ++row) {
            QCOMPARE(alignments[row], int(Qt::AlignRight | Qt::AlignVCenter));
        }
        QVERIFY(!editable);
        QCOMPARE(flagAfterClicks, QStringLiteral("02 00"));
        // Since the dialog was closed with the close box, the Set entry was never written.
        QCOMPARE(Tag(tags, controls::kSetEventFlag), QString());
    }
};

}  // namespace hexmonger

// Builds the Qt application and runs each private slot as a test. The moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(hexmonger::AddressDialogsTest)
#include "AddressDialogsTest.moc"
