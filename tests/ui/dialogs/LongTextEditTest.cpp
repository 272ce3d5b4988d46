// The long-text box: a long line is held in display pieces, yet the text,
// its positions, copies, undo and the editing keys are those of one line.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "ui/widgets/LongLines.h"

using hexmonger::LongTextEdit;

namespace {

constexpr int kPiece = static_cast<int>(LongTextEdit::kDisplayPiece);

// A line of `kPiece` "a" then ten "b": one display break, between the last
// "a" and the first "b", at text position kPiece.
QString TwoPieceLine() {
    return QString(kPiece, u'a') + QString(10, u'b');
}

// Puts the cursor at text position `at`, on the given side of a display break there.
void PlaceCursor(LongTextEdit& box, int at, bool beforeBreak) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(box.DocumentPosition(at, beforeBreak));
    box.setTextCursor(cursor);
}

int CursorAt(const LongTextEdit& box) {
    return box.TextPosition(box.textCursor().position());
}

}  // namespace

class LongTextEditTest : public QObject {
    Q_OBJECT

private slots:
    void aLongLineIsHeldInPiecesAndReadsAsOne_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString emojiAtCut =
            QString(kPiece - 1, u'x') + QStringLiteral("😀") + QString(2 * kPiece, u'y');
        const QString mixed =
            QStringLiteral("short\r\n") + QString(3 * kPiece + 5, u'z') + QStringLiteral("\n\nend");
        const QString mixedRead =
            QString(mixed).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QString huge =
            QString(LongTextEdit::kPastePiece * 2 + 7, u'q') + QStringLiteral("\nr");
        for (const char* way : {"set", "paste"}) {
            QTest::addRow("%s: a character of two units at a cut", way)
                << way << emojiAtCut << emojiAtCut;
            QTest::addRow("%s: short and long lines", way) << way << mixed << mixedRead;
            QTest::addRow("%s: longer than a paste's piece", way) << way << huge << huge;
        }
    }

    void aLongLineIsHeldInPiecesAndReadsAsOne() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        LongTextEdit box;
        if (way == QLatin1String("set")) {
            box.SetText(text);
        } else {
            QApplication::clipboard()->setText(text);
            box.paste();
            box.FinishPaste();
        }
        QCOMPARE(box.Text(), expected);
        QVERIFY(box.blockCount() > expected.count(u'\n') + 2);
        for (QTextBlock block = box.document()->firstBlock(); block.isValid();
             block = block.next()) {
            QVERIFY2(block.length() <= 2 * kPiece + 2, qPrintable(QString::number(block.length())));
            // No character is cut in two.
            QVERIFY(!block.text().isEmpty() ? !block.text().front().isLowSurrogate() : true);
        }
        // Positions map both ways, the text's end to the document's end.
        QCOMPARE(box.DocumentPosition(int(expected.size())), box.document()->characterCount() - 1);
        QCOMPARE(box.TextPosition(box.document()->characterCount() - 1), expected.size());
        // Typed at the end, a key joins the last line.
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, QStringLiteral("!"));
        QCOMPARE(box.Text(), expected + QStringLiteral("!"));
    }

    void keysWorkAcrossABreakAsOnOneLine_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");  // the text after the key
        QTest::addColumn<int>("cursorAt");      // in the text
        QTest::addColumn<QString>("selected");  // as copied
        const QString line = TwoPieceLine();
        const int none = Qt::NoModifier;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << line << kPiece - 1 << "";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << line << kPiece + 1 << "";
        QTest::newRow("Shift+Left")
            << int(Qt::Key_Left) << int(Qt::ShiftModifier) << line << kPiece - 1 << "a";
        QTest::newRow("Shift+Right")
            << int(Qt::Key_Right) << int(Qt::ShiftModifier) << line << kPiece + 1 << "b";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none
                                   << QString(line).remove(kPiece - 1, 1) << kPiece - 1 << "";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << QString(line).remove(kPiece, 1)
                                << kPiece << "";
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << line << 0 << "";
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << line << kPiece + 10 << "";
        QTest::newRow("Ctrl+Backspace")
            << int(Qt::Key_Backspace) << ctrl << QString(10, u'b') << 0 << "";
        QTest::newRow("Ctrl+Delete")
            << int(Qt::Key_Delete) << ctrl << QString(kPiece, u'a') << kPiece << "";
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << QString(line).insert(kPiece, u'\n')
                               << kPiece + 1 << "";
    }

    // From either side of the break, a key does what it does on one line.
    void keysWorkAcrossABreakAsOnOneLine() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QFETCH(int, cursorAt);
        QFETCH(QString, selected);
        for (const bool beforeBreak : {true, false}) {
            LongTextEdit box;
            box.SetText(TwoPieceLine());
            QCOMPARE(box.blockCount(), 2);
            PlaceCursor(box, kPiece, beforeBreak);
            QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(box.Text(), expected);
            QCOMPARE(CursorAt(box), cursorAt);
            QApplication::clipboard()->clear();
            box.copy();
            QCOMPARE(QApplication::clipboard()->text(), selected);
            // The next character typed lands where the cursor says.
            if (selected.isEmpty()) {
                QTest::keyClicks(&box, QStringLiteral("#"));
                QCOMPARE(box.Text(), QString(expected).insert(cursorAt, u'#'));
            }
        }
    }

    // Home and End go to the ends of the shown line, which for the last
    // shown line of a piece is where the piece ends; the text keeps its lines.
    void homeAndEndStayOnTheShownLine() {
        LongTextEdit box;
        box.resize(400, 300);
        box.SetText(TwoPieceLine() + QStringLiteral("\nnext"));
        PlaceCursor(box, kPiece + 3, false);
        QTest::keyClick(&box, Qt::Key_End);
        QCOMPARE(CursorAt(box), kPiece + 10);
        QTest::keyClick(&box, Qt::Key_Home);
        QCOMPARE(CursorAt(box), kPiece);
        QTest::keyClicks(&box, QStringLiteral("#"));
        QCOMPARE(box.Text(),
                 QString(TwoPieceLine()).insert(kPiece, u'#') + QStringLiteral("\nnext"));
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(CursorAt(box), box.Text().size());
        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(CursorAt(box), 0);
    }

    void copyCutAndUndoLeaveTheBreaksOut() {
        LongTextEdit box;
        QApplication::clipboard()->setText(TwoPieceLine());
        box.paste();
        QCOMPARE(box.blockCount(), 2);
        // Two characters either side of the break.
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(box.DocumentPosition(kPiece - 2));
        cursor.setPosition(box.DocumentPosition(kPiece + 2, true), QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        box.cut();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("aabb"));
        QCOMPARE(box.Text(), QString(TwoPieceLine()).remove(kPiece - 2, 4));
        box.undo();
        QCOMPARE(box.Text(), TwoPieceLine());
        // The paste itself is one step to undo, and comes back whole.
        box.undo();
        QCOMPARE(box.Text(), QString());
        box.redo();
        QCOMPARE(box.Text(), TwoPieceLine());
        QCOMPARE(box.blockCount(), 2);
    }

    // A selection that takes out line ends and display breaks together
    // leaves the lines outside it as they were, whichever block survives.
    void deletingAcrossLineEndsAndBreaksKeepsTheOtherLines_data() {
        QTest::addColumn<int>("from");  // in the text
        QTest::addColumn<int>("to");
        const int line2 = 6;            // "first\n"
        const int line3 = line2 + 6;    // "short\n"
        const int bs = line3 + kPiece;  // the first "b", after the break
        QTest::newRow("from a short line into the piece after the break") << line2 + 2 << bs + 3;
        QTest::newRow("from a short line to the break") << line2 + 2 << bs;
        QTest::newRow("from before the break into the next line") << bs - 3 << bs + 10 + 3;
        QTest::newRow("from after the break into the next line") << bs + 2 << bs + 10 + 3;
        QTest::newRow("from the first line into the next piece") << 3 << bs + 1;
    }

    void deletingAcrossLineEndsAndBreaksKeepsTheOtherLines() {
        QFETCH(int, from);
        QFETCH(int, to);
        const QString text = QStringLiteral("first\nshort\n") + TwoPieceLine() +
                             QStringLiteral("\nlast\nend");
        for (const char* key : {"Delete", "Backspace", "typing"}) {
            LongTextEdit box;
            box.SetText(text);
            QTextCursor cursor = box.textCursor();
            cursor.setPosition(box.DocumentPosition(from));
            cursor.setPosition(box.DocumentPosition(to, true), QTextCursor::KeepAnchor);
            box.setTextCursor(cursor);
            if (QByteArray(key) == "Delete") {
                QTest::keyClick(&box, Qt::Key_Delete);
            } else if (QByteArray(key) == "Backspace") {
                QTest::keyClick(&box, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(&box, QStringLiteral("#"));
            }
            QString expected = QString(text).remove(from, to - from);
            if (QByteArray(key) == "typing") {
                expected.insert(from, u'#');
            }
            QCOMPARE(box.Text(), expected);
            box.undo();
            QCOMPARE(box.Text(), text);
        }
    }

    // Short pastes, typing or a deleted break can make one block long: it is
    // cut again once the edit is done, within the edit's own step to undo.
    void aLineGrownByEditsIsCutAgain() {
        LongTextEdit box;
        box.SetText(QString(kPiece, u'a') + QStringLiteral("\nnext"));
        QCOMPARE(box.blockCount(), 2);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(kPiece);
        box.setTextCursor(cursor);
        QString expected = QString(kPiece, u'a');
        for (int i = 0; i < 20; ++i) {  // a thousand characters at a time
            QApplication::clipboard()->setText(QString(1000, QChar(u'0' + i % 10)));
            box.paste();
            expected += QString(1000, QChar(u'0' + i % 10));
            QCoreApplication::processEvents();
        }
        QCOMPARE(box.Text(), expected + QStringLiteral("\nnext"));
        QVERIFY(box.blockCount() >= 4);
        for (QTextBlock block = box.document()->firstBlock(); block.isValid();
             block = block.next()) {
            QVERIFY2(block.length() - 1 <= 2 * kPiece, qPrintable(QString::number(block.length())));
        }
        QCOMPARE(CursorAt(box), int(expected.size()));
        // Undo takes the last paste back with its cut, and redo is still there.
        box.undo();
        QCOMPARE(box.Text(), expected.left(expected.size() - 1000) + QStringLiteral("\nnext"));
        QCoreApplication::processEvents();
        QVERIFY(box.document()->isRedoAvailable());
        box.redo();
        QCOMPARE(box.Text(), expected + QStringLiteral("\nnext"));

        // A key typed into a block at the limit is one step with its cut.
        box.SetText(QString());
        box.insertPlainText(QString(2 * kPiece, u't'));
        QCoreApplication::processEvents();
        QCOMPARE(box.blockCount(), 1);  // at the limit, not past it
        QTest::keyClicks(&box, QStringLiteral("x"));
        QCOMPARE(box.Text(), QString(2 * kPiece, u't') + QStringLiteral("x"));
        QCOMPARE(box.blockCount(), 3);
        box.undo();
        QCOMPARE(box.Text(), QString(2 * kPiece, u't'));
        QCOMPARE(box.blockCount(), 1);
        box.redo();
        QCOMPARE(box.Text(), QString(2 * kPiece, u't') + QStringLiteral("x"));
        QCOMPARE(box.blockCount(), 3);

        // Text put in some other way is cut once the edit is done.
        box.moveCursor(QTextCursor::Start);
        box.insertPlainText(QString(3 * kPiece, u'u'));
        QCoreApplication::processEvents();
        QCOMPARE(box.Text(), QString(3 * kPiece, u'u') + QString(2 * kPiece, u't') +
                                 QStringLiteral("x"));
        for (QTextBlock block = box.document()->firstBlock(); block.isValid();
             block = block.next()) {
            QVERIFY(block.length() - 1 <= 2 * kPiece);
        }
    }

    // Undo and redo by key work with a selection over several blocks too,
    // and beside a block at the limit.
    void undoAndRedoKeysWorkOverSeveralBlocks() {
        for (const bool atLimit : {false, true}) {
            LongTextEdit box;
            box.SetText(QStringLiteral("one\ntwo"));
            box.moveCursor(QTextCursor::End);
            if (atLimit) {
                box.insertPlainText(QString(2 * kPiece - 3, u'w'));
                QCoreApplication::processEvents();
            }
            const QString before = box.Text();
            QTest::keyClicks(&box, QStringLiteral("!"));
            QCOMPARE(box.Text(), before + QStringLiteral("!"));
            box.selectAll();
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(box.Text(), before);
            box.selectAll();
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(box.Text(), before + QStringLiteral("!"));
        }
    }

    void aPasteIntoAPieceKeepsItsOwnLines() {
        LongTextEdit box;
        box.SetText(TwoPieceLine());
        PlaceCursor(box, kPiece + 5, false);
        QApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
        box.paste();
        QString expected = TwoPieceLine();
        expected.insert(kPiece + 5, QStringLiteral("1\n2\n3"));
        QCOMPARE(box.Text(), expected);
        QCOMPARE(CursorAt(box), kPiece + 10);
    }
};

QTEST_MAIN(LongTextEditTest)
#include "LongTextEditTest.moc"
