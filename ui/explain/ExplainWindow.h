#pragma once

// "Explain Codes": a modeless, resizable window in which the user pastes or
// types script text and reads it back code by code. A table below the text
// names every piece with its bytes, what its arguments mean and what is wrong
// with it; choosing a row selects the piece's characters in the text and
// shows the whole of what the row says below the table. The
// table follows the text after a short pause in typing; the explaining runs
// off the window's thread, and the window says so when it takes a while. "Explain the Block"
// puts the main window's block in the box as Copy would give it.
//
// The main window keeps one of these for the run, a window of its own
// beside it (it never hides the main window); closing it (close box or
// Escape) only hides it, with its text, for the next time. Its size, place
// and text are kept for the next run too. It offers its text, and tells when
// the text it explains changes, to whoever shows the same text (the Game
// Preview).

#include <QDialog>
#include <functional>
#include <string>

#include "core/ccscript/ScriptText.h"
#include "ui/explain/ExplainRunner.h"

class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;
class QTimer;

namespace hexmonger {

class LongTextEdit;
class PieceTableModel;

class ExplainWindow : public QDialog {
    Q_OBJECT
public:
    /** How long typing must pause before the table follows the text. */
    static constexpr int kPauseMs = 300;

    /**
     * `blockText` gives the block's text as a copy would, without copying.
     * `owner` (the main window) deletes the window with itself; the window
     * opens beside it the first time.
     */
    ExplainWindow(std::function<std::string()> blockText, QWidget* owner);

    /** The text in the box, as it stands. */
    QString Text() const;
    /** The form the text is read in: the guess, or the user's choice over it. */
    ccscript::TextForm Form() const;

    /** The longest text, in characters, kept for the next run. */
    static constexpr int kKeptTextLimit = 1 << 20;

    /** Explains the text as it stands now, without waiting for a pause. */
    void ExplainNow();
    /** True while a paste goes in, or the table does not yet show the text as last explained. */
    bool IsExplaining() const;

    /**
     * Keeps the window's size, place and text in the user's state file; the
     * next window opens with them. Done on hiding and when typing rests.
     */
    void KeepForNextRun();

signals:
    /** The text or the form it is read in has changed, and is explained anew. */
    void TextChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Explain(const QString& text);
    ccscript::TextForm FormOf(ccscript::TextForm guess) const;
    void Keep(const QString& text);
    void ScriptText_Change();
    void PauseTimer_Timer();
    void ExplainBlock_Click();
    void ReadAs_Change();
    void Pieces_RowChange(const QModelIndex& current);
    void CopyCell_Click();
    void CopyRow_Click();
    void Runner_Explained(const ExplainRunner::Result& result);
    void Runner_BusyChanged(bool busy);

    std::function<std::string()> m_blockText;
    LongTextEdit* m_scriptText;
    QPushButton* m_explainBlock;
    QComboBox* m_readAs;  // the text's form: the guess, or the user's choice over it
    QLabel* m_summary;
    QTableView* m_pieces;
    QLabel* m_details;  // the chosen row in full, where the table's cells cut it short
    PieceTableModel* m_model;
    QTimer* m_pauseTimer;
    ExplainRunner* m_runner;
};

}  // namespace hexmonger
