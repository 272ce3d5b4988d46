/*
 * Turns a text into a read-only table of its pieces. Prepare explains the text in the chosen form,
 * works out where each piece begins and counts the rows with a problem, all without touching a
 * model; Show then puts that result in place of the old one with a model reset. Every cell,
 * tooltip and details line is built when asked for, from the shown explanation through the
 * explain:: describers. Bytes, problems and meanings are cut to fit a cell or a screen, or left
 * whole for WholeTextRole and Details(row, true). A row's span runs from where it begins to where
 * the next row begins, so the last row takes its end from the position asked for at the row count.
 */
#include "ui/explain/PieceTableModel.h"

#include <QApplication>
#include <QStyle>

#include "ui/widgets/ScreenText.h"

namespace hexmonger {

namespace {

// Tooltips and the details line show a meaning whole up to this many
// characters; only a long stretch of plain text is cut.
constexpr std::size_t kWholeMeaning = 2000;
// A cell shows this many bytes and problems at most, the details line more;
// the rest is counted ("… (N bytes)", "…and N more.").
constexpr std::size_t kCellBytes = 24;
constexpr std::size_t kCellProblems = 2;
constexpr std::size_t kDetailsBytes = 256;
constexpr std::size_t kDetailsProblems = 8;
// Passed where a describer takes a limit, this asks for everything, uncut.
constexpr std::size_t kAll = std::string::npos;
// The details line and tooltips are cut to this many columns and lines, so
// that neither grows past the screen.
constexpr int kColumns = 120;
// Tooltips may run longer than the details line, which shares the window with the table.
constexpr int kTooltipLines = 20;
constexpr int kDetailsLines = 8;

QString Words(const std::string& text) {
    // The core's words are UTF-8; this turns them into Qt's text.
    return QString::fromStdString(text);
}

// Joins the sentences that are there.
QString Joined(const QString& first, const QString& second) {
    // With one side empty the other comes back alone, so no stray space leads or trails.
    if (first.isEmpty() || second.isEmpty()) {
        return first + second;
    }
    return first + QLatin1Char(' ') + second;
}

}  // namespace

PieceTableModel::PieceTableModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_problemIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

PieceTableModel::Explained PieceTableModel::Prepare(QString text, ccscript::TextForm form) {
    Explained explained;
    explained.text = text.toStdString();
    // The UTF-8 copy above is all that is read from here on, so the parameter's UTF-16 buffer is
    // released before the explaining runs rather than living through it.
    text = QString();
    explained.explanation = ccscript::ExplainAs(form, explained.text);
    // Positions are worked out from the same UTF-8 text the explanation came from, so piece
    // offsets and character counts agree.
    explained.positions = explain::PiecePositions(explained.text, explained.explanation);
    for (const explain::Piece& piece : explained.explanation.pieces) {
        // A piece counts once however many problems it has.
        explained.problemRows += explained.explanation.HasProblem(piece) ? 1 : 0;
    }
    return explained;
}

void PieceTableModel::Show(Explained explained) {
    // The whole table is reset rather than rows inserted or removed, because the new pieces need
    // not resemble the old; views drop their selection and current row with it.
    beginResetModel();
    m_shown = std::move(explained);
    endResetModel();
}

std::pair<int, int> PieceTableModel::Utf16Range(int row) const {
    // A row out of range gives an empty range at the start of the text, so a caller selecting it
    // selects nothing.
    if (row < 0 || row >= rowCount()) {
        return {0, 0};
    }
    // The end is where the next row begins: for a piece starting at UTF-16 unit 3 whose next piece
    // starts at 7, the range is [3, 7).
    return {static_cast<int>(Position(row).utf16), static_cast<int>(Position(row + 1).utf16)};
}

explain::TextPosition PieceTableModel::Position(int row) const {
    return m_shown.positions.Begin(static_cast<std::size_t>(row), m_shown.text,
                                   m_shown.explanation);
}

QString PieceTableModel::Details(int row, bool whole) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    const explain::Explanation& explanation = m_shown.explanation;
    const std::string& text = m_shown.text;
    const explain::Piece& piece = explanation.pieces[static_cast<std::size_t>(row)];
    const QString bytes =
        Words(explain::PieceBytes(explanation, piece, whole ? kAll : kDetailsBytes));
    QStringList lines{QStringLiteral("Characters %1: %2%3")
                          .arg(Cell(piece, row, Where), Cell(piece, row, Code),
                               bytes.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(bytes))};
    const QString meaning =
        Words(explain::PieceMeaning(explanation, piece, text, whole ? kAll : kWholeMeaning));
    if (!meaning.isEmpty()) {
        lines << meaning;
    }
    const QString problems =
        Words(explain::PieceProblems(explanation, piece, text, whole ? kAll : kDetailsProblems));
    if (!problems.isEmpty()) {
        lines << QStringLiteral("Problem: ") + problems;
    }
    const QString notes =
        Words(explain::PieceNotes(explanation, piece, text, whole ? kAll : kDetailsProblems));
    if (!notes.isEmpty()) {
        lines << notes;
    }
    const QString details = lines.join(QLatin1Char('\n'));
    // Only the cut form is fitted to the screen; the whole form is left for whoever copies it.
    return whole ? details : ScreenSized(details, kColumns, kDetailsLines);
}

int PieceTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.explanation.pieces.size());
}

int PieceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString PieceTableModel::Cell(const explain::Piece& piece, int row, int column, bool whole) const {
    const explain::Explanation& explanation = m_shown.explanation;
    const std::string& text = m_shown.text;
    switch (column) {
        case Where: {
            // Characters counted from 1, as a user counts them.
            const std::size_t first = Position(row).character + 1;
            // The last character is where the next piece begins, counted from 0, which is the same
            // as this piece's last counted from 1: a piece beginning at 4 whose next begins at 7
            // shows "5–7", and one whose next begins at 5 shows just "5".
            const std::size_t last = Position(row + 1).character;
            return first == last ? QString::number(first)
                                 : QStringLiteral("%1–%2").arg(first).arg(last);
        }
        case Bytes:
            return Words(explain::PieceBytes(explanation, piece, whole ? kAll : kCellBytes));
        case Code:
            return Words(explain::PieceName(piece));
        case Meaning:
            return whole ? Words(explain::PieceMeaning(explanation, piece, text, kAll))
                         : Words(explain::PieceMeaning(explanation, piece, text));
        case Problem:
            return Words(
                explain::PieceProblems(explanation, piece, text, whole ? kAll : kCellProblems));
        default:
            return {};
    }
}

QVariant PieceTableModel::data(const QModelIndex& index, int role) const {
    // An index from another model, out of range, or with a parent is refused here, so the row used
    // below always names an existing piece.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const explain::Piece& piece = m_shown.explanation.pieces[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return Cell(piece, index.row(), index.column());
        case WholeTextRole:
            return Cell(piece, index.row(), index.column(), true);
        case Qt::ToolTipRole: {
            // The whole of a long meaning, and the notes on how the game reads
            // a value, cut to what a screen holds.
            const explain::Explanation& explanation = m_shown.explanation;
            const std::string& text = m_shown.text;
            const QString notes =
                Words(explain::PieceNotes(explanation, piece, text, kDetailsProblems));
            QString tip;
            // Meaning and Problem tooltips carry the notes after their own words; the notes are
            // asked for once, before the column is known.
            if (index.column() == Meaning) {
                tip = Joined(Words(explain::PieceMeaning(explanation, piece, text, kWholeMeaning)),
                             notes);
            } else if (index.column() == Problem) {
                tip = Joined(
                    Words(explain::PieceProblems(explanation, piece, text, kDetailsProblems)),
                    notes);
            } else if (index.column() == Where) {
                tip = QStringLiteral("Characters %1 to %2 of the text")
                          .arg(Position(index.row()).character + 1)
                          .arg(Position(index.row() + 1).character);
            } else if (index.column() == Bytes && piece.byteCount > kCellBytes) {
                tip = Words(explain::PieceBytes(explanation, piece, kDetailsBytes));
            }
            if (tip.isEmpty()) {
                // An empty tip is returned as no value, so no empty tooltip appears.
                return {};
            }
            return ScreenSized(tip, kColumns, kTooltipLines);
        }
        case Qt::DecorationRole:
            // Only the Problem column carries the icon, and only for a piece with a problem.
            if (index.column() == Problem && m_shown.explanation.HasProblem(piece)) {
                return m_problemIcon;
            }
            return {};
        default:
            return {};
    }
}

QVariant PieceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 down the side.
        return section + 1;
    }
    switch (section) {
        case Where:
            return QStringLiteral("Where");
        case Bytes:
            return QStringLiteral("Bytes");
        case Code:
            return QStringLiteral("Code");
        case Meaning:
            return QStringLiteral("Meaning");
        case Problem:
            return QStringLiteral("Problem");
        default:
            return {};
    }
}

}  // namespace hexmonger
