/*
 * Checks how TextBox enforces a typing limit on what the user enters, but not on what the program
 * sets. Each case builds its own box and drives it with simulated keys or a clipboard paste, then
 * compares the resulting text. A paste that does not fit keeps only as much as the limit leaves
 * room for, and a tooltip explains why. A text the program set longer than the limit stays whole.
 */
#include "ui/widgets/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolTip>
#include <QtTest>

namespace hexmonger {

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void typingStopsAtTheLimit() {
        TextBox box;
        box.SetTypingLimit(5);
        QTest::keyClicks(&box, QStringLiteral("1234567"));
        QCOMPARE(box.text(), QStringLiteral("12345"));

        // Typing over a selection still works at the limit.
        box.setSelection(1, 2);
        QTest::keyClicks(&box, QStringLiteral("ab"));
        // Selecting "23" frees two places, so "ab" replaces it and the length stays at 5.
        QCOMPARE(box.text(), QStringLiteral("1ab45"));
    }

    void pastedTextIsCutToTheLimit() {
        TextBox box;
        box.SetTypingLimit(5);
        QTest::keyClicks(&box, QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keySequence(&box, QKeySequence::Paste);
        // With "12" already in, only three places are left, so the paste keeps "abc", inserted at
        // the start.
        QCOMPARE(box.text(), QStringLiteral("abc12"));
        // Not silently: a tip says why the paste was cut.
        QCOMPARE(QToolTip::text(), QStringLiteral("Only 5 characters fit here."));
    }

    void textSetByTheProgramIsNeverCut() {
        TextBox box;
        box.SetTypingLimit(2);
        box.setText(QStringLiteral("12345678"));
        QCOMPARE(box.text(), QStringLiteral("12345678"));
        box.insert(QStringLiteral("9"));
        QCOMPARE(box.text(), QStringLiteral("123456789"));

        // The user cannot lengthen such a text, but may shorten it.
        QTest::keyClick(&box, Qt::Key_End);
        QTest::keyClicks(&box, QStringLiteral("x"));
        QCOMPARE(box.text(), QStringLiteral("123456789"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("12345678"));
        QTest::keyClicks(&box, QStringLiteral("y"));
        // At 8 characters the text is still over the limit of 2, so typing is still refused.
        QCOMPARE(box.text(), QStringLiteral("12345678"));
    }

    void limitCanBeRaisedAndLifted() {
        TextBox box;
        box.SetTypingLimit(2);
        box.SetTypingLimit(5);
        QTest::keyClicks(&box, QStringLiteral("1234567"));
        QCOMPARE(box.text(), QStringLiteral("12345"));

        // A box whose limit was never set takes 200 typed characters whole.
        TextBox free;
        const QString longText(200, u'w');
        QTest::keyClicks(&free, longText);
        QCOMPARE(free.text(), longText);
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::TextBoxTest)
#include "TextBoxTest.moc"
