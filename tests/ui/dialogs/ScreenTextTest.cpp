// Text cut to a screen: lines broken at a space or inside a word, a character
// of two units kept whole, the line breaks kept, and "…" past the last line.

#include <QTest>

#include "ui/widgets/ScreenText.h"

using hexmonger::ScreenSized;

class ScreenTextTest : public QObject {
    Q_OBJECT

private slots:
    void breaksAndCutsToTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("sized");
        // clang-format off
        QTest::newRow("fits as it is") << "ab cd\nef" << 5 << 2 << "ab cd\nef";
        QTest::newRow("empty") << "" << 5 << 2 << "";
        QTest::newRow("at the last space") << "ab cd ef" << 5 << 3 << "ab cd\nef";
        QTest::newRow("inside a long word") << "abcdefgh" << 3 << 3 << "abc\ndef\ngh";
        QTest::newRow("cut after the last line") << "abcdefgh" << 3 << 2 << "abc\ndef…";
        QTest::newRow("line breaks count as lines") << "a\nb\nc" << 5 << 2 << "a\nb…";
        QTest::newRow("an emoji stays whole") << "ab😀cd" << 3 << 3 << "ab\n😀c\nd";
        // clang-format on
    }

    void breaksAndCutsToTheScreen() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, lines);
        QFETCH(QString, sized);
        QCOMPARE(ScreenSized(text, columns, lines), sized);
    }

    void aHugeLineIsCutToTwentyLinesOfAHundred() {
        const QString huge(20000000, u'x');
        const QString sized = ScreenSized(huge, 100, 20);
        QCOMPARE(sized.size(), 20 * 100 + 19 + 1);
    }
};

QTEST_MAIN(ScreenTextTest)
#include "ScreenTextTest.moc"
