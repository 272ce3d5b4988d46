// The table model of the explain window: it obeys the model rules through
// every new explanation, and its cells say what the core found, a problem in
// words and with an icon.

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QTest>

#include "ui/explain/PieceTableModel.h"

using hexmonger::PieceTableModel;

// Each slot builds its own PieceTableModel, so no explanation carries over from one test to the
// next.
class PieceTableModelTest : public QObject {
    Q_OBJECT

private:
    // No more lines than a screen holds, none wider than one.
    static bool FitsTheScreen(const QString& text) {
        // Splitting on '\n' means text with no line break counts as a single line, so only its
        // length is checked.
        const QStringList lines = text.split(u'\n');
        // The limits are 20 lines and 121 UTF-16 units per line; a tooltip of exactly 20 lines of
        // 121 units still passes.
        return lines.size() <= 20 &&
               std::all_of(lines.begin(), lines.end(),
                           [](const QString& line) { return line.size() <= 121; });
    }

    static QString Cell(const PieceTableModel& model, int row, int column,
                        int role = Qt::DisplayRole) {
        // A role the cell does not fill gives an invalid QVariant, which converts to an empty
        // string, so checks can compare with an empty QString.
        return model.data(model.index(row, column), role).toString();
    }

private slots:
    void obeysTheModelRulesThroughNewTexts() {
        PieceTableModel model;
        // The tester watches every reset and row signal from the model, and in QtTest mode a
        // broken rule fails this test instead of aborting.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The texts cover a plain code, several codes among text, an empty text, and one ending in
        // an unclosed "[02".
        const QString texts[] = {
            QStringLiteral("[1D 0E FF 50]"),
            QStringLiteral("[19 02]Yes[02 19 02]No[02 1C 07 02 11 09 02 34 12 C5 00 78 56 C4 00]"),
            QString(),
            QStringLiteral("[18 05]Hello [1F 02 FFFF] [ ] [02"),
        };
        for (const QString& text : texts) {
            model.Explain(text);
            QCOMPARE(model.columnCount(), 5);
        }
        // Only the last text counts, so the model must replace its rows on each Explain and not
        // append to them.
        QCOMPARE(model.rowCount(), 7);
    }

    void cellsSayWhereWhatAndWhatIsWrong() {
        PieceTableModel model;
        model.Explain(QStringLiteral("[18 05]Hello[1D 0E FF 50]"));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.headerData(PieceTableModel::Where, Qt::Horizontal).toString(),
                 QStringLiteral("Where"));
        QCOMPARE(model.headerData(PieceTableModel::Problem, Qt::Horizontal).toString(),
                 QStringLiteral("Problem"));

        // "[18 05]" is seven characters, and the code takes the next two letters "He" as its
        // arguments, so the piece runs from character 1 to 9; ranges are 1-based and joined by an
        // en dash.
        QCOMPARE(Cell(model, 0, PieceTableModel::Where), QStringLiteral("1–9"));
        QCOMPARE(Cell(model, 0, PieceTableModel::Bytes), QStringLiteral("18 05 78 95"));
        QCOMPARE(Cell(model, 0, PieceTableModel::Code), QStringLiteral("Force text alignment"));
        QCOMPARE(Cell(model, 0, PieceTableModel::Problem),
                 QStringLiteral("Lacks 2 argument bytes: the game reads \"He\" of the text that "
                                "follows as them."));
        // A row with a problem carries a non-null icon in its Problem cell.
        QVERIFY(!model.data(model.index(0, PieceTableModel::Problem), Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull());
        // Of the three rows, only row 0 has a problem, so the count is 1.
        QCOMPARE(model.ProblemRows(), 1);

        QCOMPARE(Cell(model, 1, PieceTableModel::Where), QStringLiteral("10–12"));
        QCOMPARE(Cell(model, 1, PieceTableModel::Meaning), QStringLiteral("prints \"llo\""));
        QCOMPARE(Cell(model, 2, PieceTableModel::Meaning),
                 QStringLiteral("character: FF the party; item: 50 Goddess Ribbon"));
        for (int row : {1, 2}) {
            QVERIFY(Cell(model, row, PieceTableModel::Problem).isEmpty());
            // Rows without a problem return no decoration at all, rather than an empty icon.
            QVERIFY(!model.data(model.index(row, PieceTableModel::Problem), Qt::DecorationRole)
                         .isValid());
        }
    }

    void notesAndLongMeaningsShowInTheTooltip() {
        PieceTableModel model;
        model.Explain(QStringLiteral("[1C 05 00]"));
        // A note is not a problem, so the Problem cell stays empty and the note shows only in the
        // Meaning tooltip.
        QCOMPARE(Cell(model, 0, PieceTableModel::Problem), QString());
        QCOMPARE(Cell(model, 0, PieceTableModel::Meaning, Qt::ToolTipRole),
                 QStringLiteral("item: 00, the number in argument memory 00 here means: take the "
                                "number from the argument memory."));
        model.Explain(QString(300, QLatin1Char('a')));
        // The 300 letters form one row, and its Meaning cell is cut to 210 characters.
        QCOMPARE(Cell(model, 0, PieceTableModel::Meaning).size(), 210);  // 200 letters, cut
        // The tooltip holds the whole meaning, in lines a screen can hold.
        const QString tip = Cell(model, 0, PieceTableModel::Meaning, Qt::ToolTipRole);
        QVERIFY(FitsTheScreen(tip));
        QVERIFY(tip.startsWith(QStringLiteral("prints")));
        QCOMPARE(tip.count(u'a'), 300);
    }

    // Huge pieces: every cell, tooltip and details text stays within a
    // screen, the parts left out are counted, and copying gets everything.
    void hugePiecesAreCutToTheScreenAndWholeOnRequest() {
        PieceTableModel model;
        // The piece holds 1000002 bytes: the two code bytes plus one for each of the 1000000
        // letters.
        model.Explain(QStringLiteral("[19 02]") + QString(1000000, QLatin1Char('a')));
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(
            Cell(model, 0, PieceTableModel::Bytes).endsWith(QStringLiteral("… (1000002 bytes)")));
        for (int column = 0; column < model.columnCount(); ++column) {
            QVERIFY(Cell(model, 0, column).size() < 300);
            QVERIFY(FitsTheScreen(Cell(model, 0, column, Qt::ToolTipRole)));
        }
        QVERIFY(FitsTheScreen(model.Details(0)));
        const QModelIndex bytes = model.index(0, PieceTableModel::Bytes);
        // Each byte is written as two hex digits, with a space between neighbours, so n bytes take
        // 3n - 1 characters; for example "19 02" is 5 = 3·2 - 1.
        QCOMPARE(model.data(bytes, PieceTableModel::WholeTextRole).toString().size(),
                 1000002 * 3 - 1);
        // Passing true gives the uncut details, while Details(0) above stays within the screen.
        const QString whole = model.Details(0, true);
        QVERIFY(whole.contains(QStringLiteral("(19 02 91 91 91")));
        QVERIFY(whole.size() > 4000000);  // every byte, and every letter of the choice

        // 100000 "[" read as one run of unclosed brackets, said once.
        model.Explain(QString(100000, QLatin1Char('[')));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(Cell(model, 0, PieceTableModel::Problem),
                 QStringLiteral("These 100000 [ are never closed."));
    }

    void rangesAreInUtf16UnitsAndWhereInCharacters() {
        PieceTableModel model;
        const QString text = QStringLiteral("😀[00]é[02]");
        model.Explain(text);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.Utf16Range(0), std::make_pair(0, 2));
        QCOMPARE(model.Utf16Range(1), std::make_pair(2, 6));
        // The é here is a single UTF-16 unit at index 6, so its piece is the range (6, 7).
        QCOMPARE(text.mid(6, 1), QStringLiteral("é"));
        QCOMPARE(model.Utf16Range(2), std::make_pair(6, 7));
        // The emoji takes two UTF-16 units but counts as one character, so Where gives "1" while
        // Utf16Range gives (0, 2).
        QCOMPARE(Cell(model, 0, PieceTableModel::Where), QStringLiteral("1"));
        QCOMPARE(Cell(model, 1, PieceTableModel::Where), QStringLiteral("2–5"));
        QCOMPARE(Cell(model, 3, PieceTableModel::Where), QStringLiteral("7–10"));
        // Row 4 does not exist, and asking for it gives the empty range (0, 0).
        QCOMPARE(model.Utf16Range(4), std::make_pair(0, 0));
    }
};

QTEST_MAIN(PieceTableModelTest)
#include "PieceTableModelTest.moc"
