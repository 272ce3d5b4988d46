#pragma once

// The pieces of an explained text as a read-only table: one row a piece, the
// columns "Where" (characters), "Bytes", "Code", "Meaning" and "Problem".
// The rows are the core's explanation as it stands; data() only puts its
// words into cells, cut to what a cell shows; WholeTextRole has them uncut. A row with a problem
// says so in its "Problem" cell and carries a warning icon there.

#include <QAbstractTableModel>
#include <QIcon>
#include <string>
#include <vector>

#include "core/ccscript/ScriptText.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"

namespace hexmonger {

class PieceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Where, Bytes, Code, Meaning, Problem, ColumnCount };
    /** The role of a cell's text with nothing cut: all its bytes, meaning and problems. */
    static constexpr int WholeTextRole = Qt::UserRole;

    /**
     * A text explained and made ready for the table. Prepare() makes one
     * without touching any model, so it may run on any thread; Show() puts
     * it in the table. The text is let go once read, which frees it when the
     * caller holds no other copy.
     */
    struct Explained {
        std::string text;  // UTF-8, as explained
        explain::Explanation explanation;
        explain::PiecePositions positions;
        int problemRows = 0;
    };
    static Explained Prepare(QString text, ccscript::TextForm form);

    explicit PieceTableModel(QObject* parent = nullptr);

    /** Shows the pieces of `explained` in place of the ones shown before. */
    void Show(Explained explained);
    /** Explains `text`, read in `form`, and shows its pieces at once. */
    void Explain(const QString& text, ccscript::TextForm form = ccscript::TextForm::Pasted) {
        Show(Prepare(text, form));
    }

    /** Characters of the explained text that row `row` covers, in UTF-16 units: [first, second). */
    std::pair<int, int> Utf16Range(int row) const;
    /**
     * Everything about row `row` in a few lines: where it stands, its code and
     * bytes, its meaning, its problems and notes. Cut to a few lines of a
     * screen's width unless `whole`, which leaves nothing out.
     */
    QString Details(int row, bool whole = false) const;
    /** How many rows say a problem. */
    int ProblemRows() const { return m_shown.problemRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString Cell(const explain::Piece& piece, int row, int column, bool whole = false) const;
    /** Where row `row` begins; with the row count, where the last row ends. */
    explain::TextPosition Position(int row) const;

    Explained m_shown;
    QIcon m_problemIcon;
};

}  // namespace hexmonger
