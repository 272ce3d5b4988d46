#include "ui/explain/ExplainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/explain/ExplainRunner.h"
#include "ui/explain/PieceTableModel.h"
#include "ui/settings/Settings.h"
#include "ui/widgets/Companion.h"
#include "ui/widgets/FocusOrder.h"
#include "ui/widgets/LongLines.h"

namespace hexmonger {

namespace {

// A part of the window with its label above it, the label naming the part
// for screen readers and giving its access key.
QWidget* Labelled(QLabel* label, QWidget* part, QWidget* below = nullptr) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(part, 1);
    if (below != nullptr) {
        layout->addWidget(below);
    }
    label->setBuddy(part);
    return holder;
}

}  // namespace

ExplainWindow::ExplainWindow(std::function<std::string()> blockText, QWidget* owner)
    : QDialog(nullptr),
      m_blockText(std::move(blockText)),
      m_scriptText(new LongTextEdit(this)),
      m_explainBlock(new QPushButton(QStringLiteral("Explain the &Block"), this)),
      m_readAs(new QComboBox(this)),
      m_summary(new QLabel(this)),
      m_pieces(new QTableView(this)),
      m_details(new QLabel(this)),
      m_model(new PieceTableModel(this)),
      m_pauseTimer(new QTimer(this)),
      m_runner(new ExplainRunner(this)) {
    setObjectName(QStringLiteral("Explain"));
    setWindowTitle(QStringLiteral("Explain Codes"));
    if (owner != nullptr) {
        MakeCompanion(*this, *owner);
    }
    setSizeGripEnabled(true);

    m_scriptText->setObjectName(QStringLiteral("ScriptText"));
    m_scriptText->setAccessibleName(QStringLiteral("Script text"));
    m_scriptText->setAccessibleDescription(
        QStringLiteral("Plain text, and codes written as hex bytes in brackets"));
    m_scriptText->setPlaceholderText(
        QStringLiteral("Paste or type script text here, for example [1D 0E FF 50]"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Shaping and kerning Latin text in a fixed font change nothing on the
    // screen, but take a third of laying out a long line (other scripts are
    // still shaped). A letter the fixed font lacks shows as its empty box,
    // not in a font found for it: the game prints none of those letters
    // either, and the search for fonts costs a pasted text of many scripts
    // (random bytes, say) a freeze of most of a tenth of a second.
    fixed.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    fixed.setKerning(false);
    m_scriptText->setFont(fixed);
    // Tab moves on to the next control: script text has no use for tab characters.
    m_scriptText->setTabChangesFocus(true);
    // Wrapping at word boundaries looks ahead for each line's last word, which
    // on a long line without spaces costs the square of its length (seconds
    // for a pasted line of codes); wrapping anywhere lays any line out in one pass.
    m_scriptText->setWordWrapMode(QTextOption::WrapAnywhere);
    // A scroll bar that came and went would change the width, and so lay
    // every line out again (a tenth of a second for a line of a megabyte).
    m_scriptText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_explainBlock->setObjectName(QStringLiteral("ExplainBlock"));
    m_explainBlock->setAccessibleName(QStringLiteral("Explain the Block"));
    // Enter in the table must not replace the text with the block.
    m_explainBlock->setAutoDefault(false);

    m_readAs->setObjectName(QStringLiteral("ReadAs"));
    m_readAs->setAccessibleName(QStringLiteral("Read as"));
    m_readAs->addItems(
        {QStringLiteral("Guess"), QStringLiteral("Pasted text"), QStringLiteral("CCScript")});
    // As wide as its longest text, "Guess: pasted text" included.
    m_readAs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* readAsLabel = new QLabel(QStringLiteral("&Read as:"), this);
    readAsLabel->setBuddy(m_readAs);

    m_summary->setObjectName(QStringLiteral("Summary"));

    m_pieces->setObjectName(QStringLiteral("Pieces"));
    m_pieces->setAccessibleName(QStringLiteral("Pieces"));
    m_pieces->setAccessibleDescription(QStringLiteral(
        "One row for each piece of the text: where it stands, its bytes, the code, what it "
        "means and what is wrong with it. Ctrl+C copies a cell in full, Ctrl+Shift+C the whole "
        "row"));
    m_pieces->setModel(m_model);
    m_pieces->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pieces->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pieces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move within it.
    m_pieces->setTabKeyNavigation(false);
    m_pieces->setAlternatingRowColors(true);
    m_pieces->setWordWrap(false);
    m_pieces->verticalHeader()->hide();
    // Fixed starting widths: measuring the contents would read every row of a long text.
    QHeaderView* header = m_pieces->horizontalHeader();
    // "Where" holds the places of a text of up to 99,999 characters whole.
    const QFontMetrics metrics = m_pieces->fontMetrics();
    header->resizeSection(PieceTableModel::Where,
                          metrics.horizontalAdvance(QStringLiteral("00000–00000")) +
                              2 * metrics.averageCharWidth());
    header->resizeSection(PieceTableModel::Bytes, 110);
    header->resizeSection(PieceTableModel::Code, 170);
    // The meaning and the problem share what the window leaves, half each,
    // so that a narrow window does not squeeze the problem alone.
    header->setSectionResizeMode(PieceTableModel::Meaning, QHeaderView::Stretch);
    header->setSectionResizeMode(PieceTableModel::Problem, QHeaderView::Stretch);

    // Cells, tooltips and the details line are cut to what a screen holds;
    // copying a cell or a row gives all of it.
    auto* copyCell = new QAction(QStringLiteral("&Copy"), m_pieces);
    copyCell->setObjectName(QStringLiteral("CopyCell"));
    copyCell->setShortcut(QKeySequence::Copy);
    copyCell->setShortcutContext(Qt::WidgetShortcut);
    auto* copyRow = new QAction(QStringLiteral("Copy the Whole &Row"), m_pieces);
    copyRow->setObjectName(QStringLiteral("CopyRow"));
    copyRow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyRow->setShortcutContext(Qt::WidgetShortcut);
    m_pieces->addActions({copyCell, copyRow});
    m_pieces->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_details->setObjectName(QStringLiteral("Details"));
    m_details->setAccessibleName(QStringLiteral("Chosen piece"));
    m_details->setWordWrap(true);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a piece's usual four lines, so that choosing rows does not
    // make the table jump.
    m_details->setMinimumHeight(4 * m_details->fontMetrics().lineSpacing());
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* textLabel = new QLabel(QStringLiteral("Script &text:"), this);
    auto* piecesLabel = new QLabel(QStringLiteral("&Pieces:"), this);
    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // Read as first: Tab goes through a row's lists before its buttons, so
    // it goes in the order the row is read.
    buttonRow->addWidget(readAsLabel);
    buttonRow->addWidget(m_readAs);
    buttonRow->addWidget(m_explainBlock);
    buttonRow->addWidget(m_summary, 1);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(Labelled(textLabel, m_scriptText, buttons));
    splitter->addWidget(Labelled(piecesLabel, m_pieces, m_details));
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    resize(980, 600);
    // Where the user left it last time, and what it held; Qt moves a place
    // that is no longer on any screen back onto one.
    if (!restoreGeometry(settings::Get(Setting::ExplainGeometry).toByteArray()) &&
        owner != nullptr) {
        PlaceBeside(*this, *owner);
    }
    m_scriptText->SetText(settings::Get(Setting::ExplainText).toString());

    m_pauseTimer->setObjectName(QStringLiteral("PauseTimer"));
    m_pauseTimer->setSingleShot(true);
    m_pauseTimer->setInterval(kPauseMs);

    connect(m_scriptText, &QPlainTextEdit::textChanged, this, &ExplainWindow::ScriptText_Change);
    connect(m_pauseTimer, &QTimer::timeout, this, &ExplainWindow::PauseTimer_Timer);
    connect(m_explainBlock, &QPushButton::clicked, this, &ExplainWindow::ExplainBlock_Click);
    connect(m_readAs, &QComboBox::currentIndexChanged, this, &ExplainWindow::ReadAs_Change);
    connect(m_pieces->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ExplainWindow::Pieces_RowChange);
    connect(copyCell, &QAction::triggered, this, &ExplainWindow::CopyCell_Click);
    connect(copyRow, &QAction::triggered, this, &ExplainWindow::CopyRow_Click);
    connect(m_runner, &ExplainRunner::Explained, this, &ExplainWindow::Runner_Explained);
    connect(m_runner, &ExplainRunner::BusyChanged, this, &ExplainWindow::Runner_BusyChanged);

    ExplainNow();
}

void ExplainWindow::ExplainNow() {
    Explain(m_scriptText->Text());
}

void ExplainWindow::Explain(const QString& text) {
    m_pauseTimer->stop();
    // The first choice follows the text and says what it guessed.
    const ccscript::TextForm guess = ccscript::GuessForm(text.toStdString());
    m_readAs->setItemText(0, guess == ccscript::TextForm::Script
                                 ? QStringLiteral("Guess: CCScript")
                                 : QStringLiteral("Guess: pasted text"));
    m_runner->Run(text, FormOf(guess));
    emit TextChanged();
}

ccscript::TextForm ExplainWindow::FormOf(ccscript::TextForm guess) const {
    const int choice = m_readAs->currentIndex();
    return choice == 0   ? guess
           : choice == 2 ? ccscript::TextForm::Script
                         : ccscript::TextForm::Pasted;
}

QString ExplainWindow::Text() const {
    return m_scriptText->Text();
}

ccscript::TextForm ExplainWindow::Form() const {
    return m_readAs->currentIndex() == 0 ? ccscript::GuessForm(Text().toStdString())
                                         : FormOf(ccscript::TextForm::Pasted);
}

bool ExplainWindow::IsExplaining() const {
    return m_scriptText->IsPasting() || m_pauseTimer->isActive() || m_runner->IsRunning();
}

void ExplainWindow::Runner_BusyChanged(bool busy) {
    if (busy) {
        m_summary->setText(QStringLiteral("Explaining…"));
        m_pieces->viewport()->setCursor(Qt::BusyCursor);
    } else {
        m_pieces->viewport()->unsetCursor();
    }
}

void ExplainWindow::Runner_Explained(const ExplainRunner::Result& result) {
    m_model->Show(std::move(*result));
    m_details->clear();
    const int pieces = m_model->rowCount();
    const int problems = m_model->ProblemRows();
    if (pieces == 0) {
        m_summary->setText(QStringLiteral("Nothing to explain yet."));
    } else {
        m_summary->setText(
            QStringLiteral("%1 %2, %3 with a problem.")
                .arg(pieces)
                .arg(pieces == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"))
                .arg(problems == 0 ? QStringLiteral("none") : QString::number(problems)));
    }
}

void ExplainWindow::KeepForNextRun() {
    // Kept whole: a paste still going in is put in first.
    m_scriptText->FinishPaste();
    Keep(m_scriptText->Text());
}

void ExplainWindow::Keep(const QString& text) {
    // The state file holds only the window's state, so it is written at once,
    // place and text together. A text too large to keep is not kept, and
    // neither is an older one: the next run starts empty rather than with a
    // text the user has replaced.
    settings::Set({{Setting::ExplainGeometry, saveGeometry()},
                   {Setting::ExplainText, text.size() > kKeptTextLimit ? QString() : text}});
}

void ExplainWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        KeepForNextRun();
    }
}

void ExplainWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing starts the keyboard as every window of the program does:
    // Tab in reading order (the text, Read as, the button, the table), the focus in the
    // text. A window restored by the window system keeps the user's place.
    if (!event->spontaneous()) {
        OrderTabsByReading(*this);
        FocusFirstInput(*this);
    }
}

void ExplainWindow::ScriptText_Change() {
    // Each change starts the pause again: the table follows once typing rests.
    m_pauseTimer->start();
}

void ExplainWindow::PauseTimer_Timer() {
    // A paste going in piece by piece starts the pause again with its last piece.
    if (m_scriptText->IsPasting()) {
        return;
    }
    const QString text = m_scriptText->Text();
    Explain(text);
    // Kept whenever typing rests, so that a run that ends without quitting
    // (a crash, a killed session) loses at most the last few keys.
    Keep(text);
}

void ExplainWindow::ExplainBlock_Click() {
    m_scriptText->FinishPaste();
    m_scriptText->SetText(QString::fromStdString(m_blockText()));
    ExplainNow();
}

void ExplainWindow::ReadAs_Change() {
    ExplainNow();
}

void ExplainWindow::Pieces_RowChange(const QModelIndex& current) {
    if (!current.isValid()) {
        return;
    }
    // The text may have changed since it was explained: the box keeps the
    // places inside it.
    const auto [first, last] = m_model->Utf16Range(current.row());
    QTextCursor cursor = m_scriptText->textCursor();
    cursor.setPosition(m_scriptText->DocumentPosition(first));
    cursor.setPosition(m_scriptText->DocumentPosition(last, first != last),
                       QTextCursor::KeepAnchor);
    m_scriptText->setTextCursor(cursor);
    m_scriptText->ensureCursorVisible();
    m_details->setText(m_model->Details(current.row()));
}

void ExplainWindow::CopyCell_Click() {
    const QModelIndex current = m_pieces->currentIndex();
    if (current.isValid()) {
        QGuiApplication::clipboard()->setText(
            current.data(PieceTableModel::WholeTextRole).toString());
    }
}

void ExplainWindow::CopyRow_Click() {
    const int row = m_pieces->currentIndex().row();
    if (row >= 0) {
        QGuiApplication::clipboard()->setText(m_model->Details(row, true));
    }
}

}  // namespace hexmonger
