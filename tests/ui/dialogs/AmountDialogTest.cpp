// The amount dialog: the shared pause instance and the fresh money instances,
// the three entries every confirmation writes, the refusal of impossible
// amounts, typing limits and the money icon.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "DialogDriver.h"
#include "ModalDriver.h"
#include "tests/support/ControlNames.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"

namespace controls = hexmonger::testkit::controls;

Q_DECLARE_METATYPE(hexmonger::MoneyOpener)

namespace hexmonger {

using testkit::Click;
using testkit::CloseBox;
using testkit::Drive;
using testkit::Find;
using testkit::Tag;
using testkit::TypeInto;

namespace {

QString BoxText(QDialog& dialog) {
    return Find<QLineEdit>(dialog, controls::dialog::kFirstBox)->text();
}

QColor Background(QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}

/** Confirms the dialog with a number typed into its box. */
auto ConfirmWith(const QString& number) {
    return [number](QDialog& dialog) {
        TypeInto(dialog, controls::dialog::kFirstBox, number);
        Click(dialog, controls::dialog::kConfirm);
    };
}

}  // namespace

class AmountDialogTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testkit::TakeModalMisses(), 0); }

    void confirmWritesTheThreeEntries_data() {
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("amount");
        // clang-format off
        QTest::newRow("pause 20") << false << "20" << "10 20 " << "14 00";
        QTest::newRow("pause ff") << false << "ff" << "10 ff " << "00 00";
        QTest::newRow("pause -5") << false << "-5" << "10 -5 " << "FF FF";
        QTest::newRow("pause empty") << false << "" << "10  " << "00 00";
        QTest::newRow("money 500") << true << "500" << "10 500 " << "F4 01";
        QTest::newRow("money 9") << true << "9" << "10 9 " << "09 00";
        QTest::newRow("money 4096") << true << "4096" << "10 4096 " << "00 10";
        QTest::newRow("money 65535") << true << "65535" << "10 65535 " << "FF FF";
        QTest::newRow("money 0") << true << "0" << "10 0 " << "00 00";
        // clang-format on
    }

    void confirmWritesTheThreeEntries() {
        QFETCH(bool, money);
        QFETCH(QString, number);
        QFETCH(QString, pause);
        QFETCH(QString, amount);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto shown =
            Drive([&] { money ? host.OpenMoney(MoneyOpener::GetMoney) : host.OpenPause(); },
                  ConfirmWith(number));
        QVERIFY(!shown.visibleAfterInteraction);
        QCOMPARE(Tag(tags, controls::kPause), pause);
        QCOMPARE(Tag(tags, controls::kLoseMoney), "1D 09 " + amount + " ");
        QCOMPARE(Tag(tags, controls::kGetMoney), "1D 08 " + amount + " ");
    }

    void pauseInstanceIsSharedAndEmptied() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto first = Drive([&] { host.OpenPause(); }, ConfirmWith(QStringLiteral("20")));
        QVERIFY(first.dialog);  // kept, hidden
        QVERIFY(first.dialog->isHidden());
        QCOMPARE(BoxText(*first.dialog), QString());

        QString boxAtOpening;
        const auto second =
            Drive([&] { host.OpenPause(); },
                  [&](QDialog& dialog) {
                      boxAtOpening = BoxText(dialog);
                      TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("30"));
                      QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                      Qt::Key_Return);
                  });
        QCOMPARE(second.address, first.address);
        QCOMPARE(boxAtOpening, QString());
        QCOMPARE(Tag(tags, controls::kPause), QStringLiteral("10 30 "));
    }

    void moneyInstanceIsFreshEachTime_data() {
        QTest::addColumn<MoneyOpener>("opener");
        QTest::addColumn<QString>("caption");
        // clang-format off
        QTest::newRow("Get Money") << MoneyOpener::GetMoney << "Money to Give";
        QTest::newRow("Lose Money") << MoneyOpener::LoseMoney << "Money to Take";
        // clang-format on
    }

    void moneyInstanceIsFreshEachTime() {
        QFETCH(MoneyOpener, opener);
        QFETCH(QString, caption);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto pause = Drive([&] { host.OpenPause(); }, ConfirmWith(QStringLiteral("20")));

        QString title;
        QColor window, label;
        const auto money = Drive([&] { host.OpenMoney(opener); },
                                 [&](QDialog& dialog) {
                                     title = dialog.windowTitle();
                                     window = Background(dialog);
                                     label = Background(
                                         *Find<QLabel>(dialog, controls::dialog::kFirstLabel));
                                     ConfirmWith(QStringLiteral("80"))(dialog);
                                 });
        QVERIFY(money.address != pause.address);
        QVERIFY(!money.dialog);  // dropped after its one use
        QCOMPARE(title, caption);
        QCOMPARE(window, QColor(0, 100, 0));
        QCOMPARE(label, QColor(0, 100, 0));
        QCOMPARE(Tag(tags, controls::kGetMoney), QStringLiteral("1D 08 50 00 "));
        QCOMPARE(Tag(tags, controls::kLoseMoney), QStringLiteral("1D 09 50 00 "));
        QCOMPARE(Tag(tags, controls::kPause), QStringLiteral("10 80 "));

        // The shared pause dialog is untouched by the money styling.
        QVERIFY(pause.dialog);
        QCOMPARE(pause.dialog->windowTitle(), QStringLiteral("Pause Length"));
        QCOMPARE(Background(*pause.dialog), QColor(0, 255, 0));
    }

    void typingLimitsFollowTheMode() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        QString typedPause, typedMoney, typedPauseAgain;
        const auto typeAndClose = [](QString* typed) {
            return [typed](QDialog& dialog) {
                TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("1234567"));
                *typed = BoxText(dialog);
                CloseBox(dialog);
            };
        };
        Drive([&] { host.OpenPause(); }, typeAndClose(&typedPause));
        Drive([&] { host.OpenMoney(MoneyOpener::LoseMoney); }, typeAndClose(&typedMoney));
        Drive([&] { host.OpenPause(); }, typeAndClose(&typedPauseAgain));
        QCOMPARE(typedPause, QStringLiteral("12"));
        QCOMPARE(typedMoney, QStringLiteral("12345"));
        QCOMPARE(typedPauseAgain, QStringLiteral("12"));
    }

    void moneyRefusesAmountsBeyondTwoBytes_data() {
        QTest::addColumn<QString>("amount");
        // clang-format off
        QTest::newRow("65536") << "65536";
        QTest::newRow("99999") << "99999";
        QTest::newRow("-1") << "-1";
        QTest::newRow("9E9") << "9E9";
        // clang-format on
    }

    void moneyRefusesAmountsBeyondTwoBytes() {
        QFETCH(QString, amount);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        Drive([&] { host.OpenPause(); }, ConfirmWith(QStringLiteral("20")));

        QString message, boxAfter;
        bool stayedOpen = false;
        Drive([&] { host.OpenMoney(MoneyOpener::GetMoney); },
              [&](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, amount);
                  testkit::AnswerNextMessage(&message);
                  Click(dialog, controls::dialog::kConfirm);
                  stayedOpen = dialog.isVisible();
                  boxAfter = BoxText(dialog);
                  CloseBox(dialog);
              });
        QCOMPARE(message, QStringLiteral("Enter an amount from 0 to 65535."));
        QVERIFY(stayedOpen);
        QCOMPARE(boxAfter, amount);
        QCOMPARE(Tag(tags, controls::kPause), QStringLiteral("10 20 "));
        QCOMPARE(Tag(tags, controls::kGetMoney), QStringLiteral("1D 08 14 00 "));
        QCOMPARE(Tag(tags, controls::kLoseMoney), QStringLiteral("1D 09 14 00 "));
    }

    void closingWritesNothingAndDiscards_data() {
        QTest::addColumn<bool>("money");
        QTest::addColumn<bool>("escape");
        // clang-format off
        QTest::newRow("pause, close box") << false << false;
        QTest::newRow("pause, Escape") << false << true;
        QTest::newRow("money, close box") << true << false;
        QTest::newRow("money, Escape") << true << true;
        // clang-format on
    }

    void closingWritesNothingAndDiscards() {
        QFETCH(bool, money);
        QFETCH(bool, escape);
        CodeTags tags;
        DialogHost host(tags, nullptr);
        const auto open = [&] {
            money ? host.OpenMoney(MoneyOpener::LoseMoney) : host.OpenPause();
        };
        Drive(open, ConfirmWith(QStringLiteral("99")));

        const auto closed = Drive(open, [&](QDialog& dialog) {
            TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("7"));
            if (escape) {
                QTest::keyClick(Find<QLineEdit>(dialog, controls::dialog::kFirstBox),
                                Qt::Key_Escape);
            } else {
                CloseBox(dialog);
            }
        });
        QVERIFY(!closed.dialog);
        QCOMPARE(Tag(tags, controls::kPause), QStringLiteral("10 99 "));
        QCOMPARE(Tag(tags, controls::kGetMoney), QStringLiteral("1D 08 63 00 "));
        QCOMPARE(Tag(tags, controls::kLoseMoney), QStringLiteral("1D 09 63 00 "));

        // The next use starts from the design.
        QString box;
        const auto next = Drive(open, [&](QDialog& dialog) {
            box = BoxText(dialog);
            CloseBox(dialog);
        });
        QVERIFY(next.address != nullptr);
        QCOMPARE(box, QString());
    }

    void accessKeyConfirms() {
        CodeTags tags;
        DialogHost host(tags, nullptr);
        Drive([&] { host.OpenPause(); },
              [](QDialog& dialog) {
                  TypeInto(dialog, controls::dialog::kFirstBox, QStringLiteral("3"));
                  QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
              });
        QCOMPARE(Tag(tags, controls::kPause), QStringLiteral("10 3 "));
    }

    void moneyIconComesFromTheWorkingDirectory() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        CodeTags tags;
        DialogHost host(tags, nullptr);
        bool iconWithoutFile = true;
        bool otherModal = true;
        Drive([&] { host.OpenMoney(MoneyOpener::GetMoney); },
              [&](QDialog& dialog) {
                  iconWithoutFile = !dialog.windowIcon().isNull();
                  otherModal = QApplication::activeModalWidget() != &dialog;
                  CloseBox(dialog);
              });

        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(QColor(0, 160, 0));
        QVERIFY(picture.save(QStringLiteral("Graph04.ico"), "ICO"));
        bool iconWithFile = false;
        Drive([&] { host.OpenMoney(MoneyOpener::GetMoney); },
              [&](QDialog& dialog) {
                  iconWithFile = !dialog.windowIcon().isNull();
                  CloseBox(dialog);
              });
        QVERIFY(QDir::setCurrent(before));

        QVERIFY(!iconWithoutFile);  // shown without the icon, and no message
        QVERIFY(!otherModal);
        QVERIFY(iconWithFile);
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::AmountDialogTest)
#include "AmountDialogTest.moc"
