#include "ui/explain/PieceTableModel.h"

#include <QApplication>
#include <QStyle>

namespace hexmonger {

namespace {

// Tooltips and the details line show a meaning whole up to this many
// characters; only a long stretch of plain text is cut.
constexpr std::size_t kWholeMeaning = 2000;

QString Words(const std::string& text) {
    return QString::fromStdString(text);
}

// Joins the sentences that are there.
QString Joined(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty()) {
        return first + second;
    }
    return first + QLatin1Char(' ') + second;
}

}  // namespace

PieceTableModel::PieceTableModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_problemIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

void PieceTableModel::Explain(const QString& text, ccscript::TextForm form) {
    beginResetModel();
    m_text = text.toStdString();
    m_explanation = ccscript::ExplainAs(form, m_text);
    m_boundaries = explain::PieceBoundaries(m_text, m_explanation);
    m_problemRows = 0;
    for (const explain::Piece& piece : m_explanation.pieces) {
        m_problemRows += m_explanation.HasProblem(piece) ? 1 : 0;
    }
    endResetModel();
}

std::pair<int, int> PieceTableModel::Utf16Range(int row) const {
    if (row < 0 || row >= rowCount()) {
        return {0, 0};
    }
    const auto at = static_cast<std::size_t>(row);
    return {static_cast<int>(m_boundaries[at].utf16), static_cast<int>(m_boundaries[at + 1].utf16)};
}

QString PieceTableModel::Details(int row) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    const explain::Piece& piece = m_explanation.pieces[static_cast<std::size_t>(row)];
    const QString bytes = Cell(piece, row, Bytes);
    QStringList lines{QStringLiteral("Characters %1: %2%3")
                          .arg(Cell(piece, row, Where), Cell(piece, row, Code),
                               bytes.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(bytes))};
    const QString meaning =
        Words(explain::PieceMeaning(m_explanation, piece, m_text, kWholeMeaning));
    if (!meaning.isEmpty()) {
        lines << meaning;
    }
    const QString problems = Cell(piece, row, Problem);
    if (!problems.isEmpty()) {
        lines << QStringLiteral("Problem: ") + problems;
    }
    const QString notes = Words(explain::PieceNotes(m_explanation, piece, m_text));
    if (!notes.isEmpty()) {
        lines << notes;
    }
    return lines.join(QLatin1Char('\n'));
}

int PieceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_explanation.pieces.size());
}

int PieceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString PieceTableModel::Cell(const explain::Piece& piece, int row, int column) const {
    switch (column) {
        case Where: {
            // Characters counted from 1, as a user counts them.
            const auto at = static_cast<std::size_t>(row);
            const std::size_t first = m_boundaries[at].character + 1;
            const std::size_t last = m_boundaries[at + 1].character;
            return first == last ? QString::number(first)
                                 : QStringLiteral("%1–%2").arg(first).arg(last);
        }
        case Bytes:
            return Words(explain::PieceBytes(m_explanation, piece));
        case Code:
            return Words(explain::PieceName(piece));
        case Meaning:
            return Words(explain::PieceMeaning(m_explanation, piece, m_text));
        case Problem:
            return Words(explain::PieceProblems(m_explanation, piece, m_text));
        default:
            return {};
    }
}

QVariant PieceTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const explain::Piece& piece = m_explanation.pieces[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return Cell(piece, index.row(), index.column());
        case Qt::ToolTipRole: {
            // The whole of a long meaning, and the notes on how the game reads a value.
            const QString notes = Words(explain::PieceNotes(m_explanation, piece, m_text));
            if (index.column() == Meaning) {
                return Joined(
                    Words(explain::PieceMeaning(m_explanation, piece, m_text, kWholeMeaning)),
                    notes);
            }
            if (index.column() == Problem) {
                return Joined(Cell(piece, index.row(), Problem), notes);
            }
            if (index.column() == Where) {
                return QStringLiteral("Characters %1 to %2 of the text")
                    .arg(m_boundaries[static_cast<std::size_t>(index.row())].character + 1)
                    .arg(m_boundaries[static_cast<std::size_t>(index.row()) + 1].character);
            }
            return {};
        }
        case Qt::DecorationRole:
            if (index.column() == Problem && m_explanation.HasProblem(piece)) {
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
