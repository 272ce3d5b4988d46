#pragma once

// The pieces of an explained text as a read-only table: one row a piece, the
// columns "Where" (characters), "Bytes", "Code", "Meaning" and "Problem".
// The rows are the core's explanation as it stands; data() only puts its
// words into cells. A row with a problem says so in its "Problem" cell and
// carries a warning icon there.

#include <QAbstractTableModel>
#include <QIcon>
#include <string>
#include <vector>

#include "core/explain/Describe.h"
#include "core/ccscript/ScriptText.h"
#include "core/explain/Explain.h"

namespace hexmonger {

class PieceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Where, Bytes, Code, Meaning, Problem, ColumnCount };

    explicit PieceTableModel(QObject* parent = nullptr);

    /** Explains `text`, read in `form`, and shows its pieces in place of the ones shown before. */
    void Explain(const QString& text, ccscript::TextForm form = ccscript::TextForm::Pasted);

    /** Characters of the explained text that row `row` covers, in UTF-16 units: [first, second). */
    std::pair<int, int> Utf16Range(int row) const;
    /**
     * Everything about row `row` in a few lines, none of it cut short: where it
     * stands, its code and bytes, the whole meaning, its problems and notes.
     */
    QString Details(int row) const;
    /** How many rows say a problem. */
    int ProblemRows() const { return m_problemRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString Cell(const explain::Piece& piece, int row, int column) const;

    std::string m_text;  // UTF-8, as explained
    explain::Explanation m_explanation;
    std::vector<explain::TextPosition> m_boundaries;
    int m_problemRows = 0;
    QIcon m_problemIcon;
};

}  // namespace hexmonger
