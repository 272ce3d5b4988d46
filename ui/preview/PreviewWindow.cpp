/*
 * A companion dialog showing the chosen text as the game's window pages, with findings below; the
 * text is the block or the Explain Codes' text, fetched through two callbacks. Changes flow
 * through three levels. Refresh fetches the text again. LayOutText lays the cached text out again
 * with the current names and longest-names setting, then refills the findings. ShowPicture only
 * redraws and zooms. Outside text changes are batched through a zero-interval timer and skipped
 * while hidden, since showing the window refreshes it. Choosing a finding underlines its line and
 * scrolls its page into view.
 */
#include "ui/preview/PreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/explain/Explain.h"
#include "ui/settings/Settings.h"
#include "ui/widgets/Companion.h"
#include "ui/widgets/MessageBox.h"

namespace hexmonger {

namespace {

// The example names a user may set, with the captions of their boxes.
struct NameBox {
    const char* caption;
    const char* accessibleName;
};

// Entry i labels the box NameOf(i) fills: 0 to 3 the characters, then the dog, food and thing, so
// the two orders must match.
constexpr NameBox kNameBoxes[] = {
    {"Character &1:", "Name of character 1"},
    {"Character &2:", "Name of character 2"},
    {"Character &3:", "Name of character 3"},
    {"Character &4:", "Name of character 4"},
    {"&Dog:", "Name of the dog"},
    {"&Food:", "Favourite food"},
    {"T&hing:", "Favourite thing"},
};

// Boxes 4, 5 and 6 map to the pet, food and thing; every other index is taken as a character's.
std::string* NameOf(textwindow::ExampleNames& names, std::size_t box) {
    switch (box) {
        case 4:
            return &names.pet;
        case 5:
            return &names.food;
        case 6:
            return &names.thing;
        default:
            return &names.characters[box];
    }
}

}  // namespace

// Made with no Qt parent. `owner`, when given, only makes the dialog its companion and places it
// beside it the first time. Either text callback may be empty, which gives empty text.
PreviewWindow::PreviewWindow(std::function<std::string()> blockText,
                             std::function<PreviewText()> explainText, QWidget* owner)
    : QDialog(nullptr),
      m_blockText(std::move(blockText)),
      m_explainText(std::move(explainText)),
      m_fonts(BuiltInFonts()),
      m_showBlock(new QRadioButton(QStringLiteral("The &block"), this)),
      m_showExplain(new QRadioButton(QStringLiteral("&Explain Codes' text"), this)),
      m_longest(new QCheckBox(QStringLiteral("&Longest names"), this)),
      m_zoom(new QSpinBox(this)),
      m_fontNote(new QLabel(this)),
      m_pagesLabel(new QLabel(QStringLiteral("&Pages:"), this)),
      m_scroll(new QScrollArea(this)),
      m_pages(new QLabel(this)),
      m_findings(new QListWidget(this)),
      m_save(new QPushButton(QStringLiteral("&Save Picture..."), this)),
      m_relayoutTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Game Preview"));
    setAccessibleName(QStringLiteral("Game Preview"));
    if (owner != nullptr) {
        MakeCompanion(*this, *owner);
    }
    setSizeGripEnabled(true);

    // What to show.
    auto* source = new QGroupBox(QStringLiteral("Show"), this);
    source->setAccessibleName(QStringLiteral("Show"));
    auto* sourceRow = new QHBoxLayout(source);
    m_showBlock->setObjectName(QStringLiteral("ShowBlock"));
    m_showBlock->setAccessibleName(QStringLiteral("The block"));
    m_showExplain->setObjectName(QStringLiteral("ShowExplain"));
    m_showExplain->setAccessibleName(QStringLiteral("Explain Codes' text"));
    m_showBlock->setChecked(true);
    sourceRow->addWidget(m_showBlock);
    sourceRow->addWidget(m_showExplain);

    m_longest->setObjectName(QStringLiteral("LongestNames"));
    m_longest->setAccessibleName(QStringLiteral("Longest names"));
    m_longest->setToolTip(
        QStringLiteral("Every name at the longest the game can print there: names the player "
                       "types full of the font's widest letter, the widest name of a table"));

    m_zoom->setObjectName(QStringLiteral("Zoom"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    m_zoom->setRange(kMinZoom, kMaxZoom);
    m_zoom->setSuffix(QStringLiteral("\u00d7"));
    m_zoom->setValue(2);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setBuddy(m_zoom);

    auto* controls = new QHBoxLayout;
    controls->addWidget(source);
    controls->addWidget(m_longest);
    controls->addWidget(zoomLabel);
    controls->addWidget(m_zoom);
    controls->addStretch(1);
    controls->addWidget(m_save);

    // Example names.
    auto* names = new QGroupBox(QStringLiteral("Example names"), this);
    names->setAccessibleName(QStringLiteral("Example names"));
    auto* nameGrid = new QGridLayout(names);
    // Each box starts with the default name. A copy is taken because NameOf needs a non-const
    // ExampleNames.
    const textwindow::ExampleNames defaults;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        auto* box = new QLineEdit(names);
        box->setObjectName(QStringLiteral("Name%1").arg(i + 1));
        box->setAccessibleName(QString::fromLatin1(kNameBoxes[i].accessibleName));
        textwindow::ExampleNames copy = defaults;
        box->setText(QString::fromStdString(*NameOf(copy, i)));
        auto* label = new QLabel(QString::fromLatin1(kNameBoxes[i].caption), names);
        label->setBuddy(box);
        // Four label-and-box pairs to a row: box 5 (Food) goes to row 1, columns 2 and 3.
        const int column = static_cast<int>(i % 4) * 2;
        const int row = static_cast<int>(i / 4);
        nameGrid->addWidget(label, row, column);
        nameGrid->addWidget(box, row, column + 1);
        m_names[i] = box;
        connect(box, &QLineEdit::textChanged, this, &PreviewWindow::Names_Change);
    }

    m_fontNote->setObjectName(QStringLiteral("FontNote"));
    m_fontNote->setAccessibleName(QStringLiteral("Fonts"));
    m_fontNote->setWordWrap(true);
    m_fontNote->setTextFormat(Qt::PlainText);
    m_fontNote->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setObjectName(QStringLiteral("PagesView"));
    m_scroll->setAccessibleName(QStringLiteral("Pages"));
    m_scroll->setAccessibleDescription(
        QStringLiteral("The text as the game's window shows it, each screen the player sees in "
                       "order: at each wait for a button, and before each scroll"));
    m_scroll->setWidget(m_pages);
    // Not resizable, so the label keeps the zoomed picture's size and the scroll area scrolls over
    // it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::StrongFocus);  // the arrow keys scroll the pages
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pagesLabel->setObjectName(QStringLiteral("PagesLabel"));
    m_pagesLabel->setBuddy(m_scroll);

    m_findings->setObjectName(QStringLiteral("Findings"));
    m_findings->setAccessibleName(QStringLiteral("Findings"));
    m_findings->setAccessibleDescription(
        QStringLiteral("What would go wrong in the game, by page and line; choosing one shows "
                       "its page"));
    // Ctrl+C copies the chosen finding, to quote it beside the picture.
    auto* copyFinding = new QAction(QStringLiteral("Copy"), m_findings);
    copyFinding->setShortcut(QKeySequence::Copy);
    copyFinding->setShortcutContext(Qt::WidgetShortcut);
    m_findings->addAction(copyFinding);
    auto* findingsLabel = new QLabel(QStringLiteral("F&indings:"), this);
    findingsLabel->setBuddy(m_findings);

    m_save->setObjectName(QStringLiteral("SavePicture"));
    m_save->setAccessibleName(QStringLiteral("Save Picture"));
    // Not auto-default, so Enter in a name box does not open the save dialog.
    m_save->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(names);
    layout->addWidget(m_fontNote);
    layout->addWidget(m_pagesLabel);
    layout->addWidget(m_scroll, 3);
    layout->addWidget(findingsLabel);
    layout->addWidget(m_findings, 1);
    resize(720, 620);
    // Where the user left it last time; beside the main window the first time.
    if (!restoreGeometry(settings::Get(Setting::PreviewGeometry).toByteArray()) &&
        owner != nullptr) {
        PlaceBeside(*this, *owner);
    }

    // Ctrl++ and Ctrl+- zoom wherever the focus is in the window.
    auto* zoomIn = new QAction(QStringLiteral("Zoom In"), this);
    // Ctrl+= is accepted as well as Ctrl++, for keyboards where + needs Shift.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    addAction(zoomIn);
    auto* zoomOut = new QAction(QStringLiteral("Zoom Out"), this);
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    addAction(zoomOut);

    m_relayoutTimer->setObjectName(QStringLiteral("RelayoutTimer"));
    m_relayoutTimer->setSingleShot(true);
    // Single-shot at 0 ms: each change reported before control returns to the event loop restarts
    // it, so a burst of changes lays out once.
    m_relayoutTimer->setInterval(0);

    connect(m_showBlock, &QRadioButton::toggled, this, &PreviewWindow::Source_Toggle);
    connect(m_longest, &QCheckBox::toggled, this, &PreviewWindow::Longest_Toggle);
    connect(m_zoom, &QSpinBox::valueChanged, this, &PreviewWindow::Zoom_Change);
    connect(zoomIn, &QAction::triggered, this, &PreviewWindow::ZoomIn_Click);
    connect(zoomOut, &QAction::triggered, this, &PreviewWindow::ZoomOut_Click);
    connect(m_findings, &QListWidget::currentRowChanged, this, &PreviewWindow::Findings_RowChange);
    connect(copyFinding, &QAction::triggered, this, &PreviewWindow::CopyFinding_Click);
    connect(m_save, &QPushButton::clicked, this, &PreviewWindow::SavePicture_Click);
    connect(m_relayoutTimer, &QTimer::timeout, this, &PreviewWindow::Relayout_Timer);

    // The note and the first layout come last, once every widget they read exists.
    ShowFontNote();
    Refresh();
}

// New fonts change widths and windows, so the text is fetched and laid out again.
void PreviewWindow::SetFonts(PreviewFonts fonts) {
    m_fonts = std::move(fonts);
    ShowFontNote();
    Refresh();
}

// m_text caches the text, so name, longest-names and zoom changes need not call the callbacks
// again.
void PreviewWindow::Refresh() {
    m_text = ChosenText();
    LayOutText();
}

PreviewText PreviewWindow::ChosenText() const {
    if (m_showBlock->isChecked()) {
        // The block is always laid out as pasted script text; the Explain text carries its own
        // form.
        return {m_blockText ? m_blockText() : std::string(), ccscript::TextForm::Pasted};
    }
    return m_explainText ? m_explainText() : PreviewText{};
}

void PreviewWindow::ShowExplainText() {
    // Checking it unchecks the block button, whose toggled signal runs Source_Toggle and so
    // Refresh. If it is already checked, nothing happens.
    m_showExplain->setChecked(true);
}

void PreviewWindow::BlockText_Change() {
    // Only the text on show matters; the other source's change is picked up when the user switches
    // to it.
    if (m_showBlock->isChecked()) {
        m_relayoutTimer->start();
    }
}

void PreviewWindow::ExplainText_Change() {
    if (m_showExplain->isChecked()) {
        m_relayoutTimer->start();
    }
}

void PreviewWindow::Relayout_Timer() {
    // A hidden window lays out when it shows again (Refresh on showing).
    if (isVisible()) {
        Refresh();
    }
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // What changed while it was hidden shows at once.
    if (!event->spontaneous()) {
        Refresh();
    }
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Geometry is stored on a hide the program makes (closing or hide()), not on one from the
    // window system such as minimising.
    if (!event->spontaneous()) {
        settings::Set(Setting::PreviewGeometry, saveGeometry());
    }
}

void PreviewWindow::LayOutText() {
    // A copy, so typed names and the longest-names box never change m_fonts.setup.
    textwindow::TextSetup setup = m_fonts.setup;
    setup.longestNames = m_longest->isChecked();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        *NameOf(setup.names, i) = m_names[i]->text().toStdString();
    }
    m_layout = textwindow::LayOutText(m_text.form, m_text.text, setup).layout;

    // Without the blocker, each clear and add could emit currentRowChanged and redraw the picture
    // part way through.
    const QSignalBlocker quiet(m_findings);
    m_findings->clear();
    // A list a person can go through: a long script's many findings are cut
    // short, the count of the rest said in the last row.
    const std::size_t listed = std::min(m_layout.findings.size(), kMostFindingsListed);
    for (std::size_t i = 0; i < listed; ++i) {
        m_findings->addItem(FindingLine(m_layout, m_layout.findings[i]));
    }
    if (listed < m_layout.findings.size()) {
        m_findings->addItem(
            QStringLiteral("\u2026 and %1 more findings.").arg(m_layout.findings.size() - listed));
    }
    // The count row and this row lie past the findings' indices, so choosing either marks nothing.
    if (m_layout.findings.empty()) {
        m_findings->addItem(QStringLiteral("No findings: the text shows as written."));
    }
    ShowPicture();
}

void PreviewWindow::ShowPicture() {
    std::optional<MarkedLine> marked;
    const int row = m_findings->currentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < m_layout.findings.size()) {
        const textwindow::Finding& finding = m_layout.findings[static_cast<std::size_t>(row)];
        marked = MarkedLine{finding.page, finding.line};
    }
    // A long script's pages are drawn a stretch at a time: the stretch that
    // holds the chosen finding's page, otherwise the one shown before.
    std::size_t first = m_picture.firstPage;
    // Stretches start at multiples of kMostPagesDrawn: with 200 a stretch, a finding on page index
    // 437 draws pages 400 to 599.
    if (marked && (marked->page < first || marked->page >= first + kMostPagesDrawn)) {
        first = marked->page - marked->page % kMostPagesDrawn;
    }
    // A layout that shrank can leave the old start past its end; the first stretch is drawn then.
    if (first >= m_layout.pages.size()) {
        first = 0;
    }
    m_picture = DrawPages(m_layout, m_fonts, marked, first);
    const std::size_t shown = m_picture.pageTops.size();
    // With 450 pages and first 400, 50 are shown, giving "Pages 401 to 450 of 450".
    m_pagesLabel->setText(
        shown < m_layout.pages.size()
            ? QStringLiteral("&Pages %1 to %2 of %3 (choose a finding to see its page):")
                  .arg(first + 1)
                  .arg(first + shown)
                  .arg(m_layout.pages.size())
            : QStringLiteral("&Pages:"));
    const int zoom = m_zoom->value();
    // Nearest neighbour: every pixel of the game's window a square of zoom x zoom.
    const QImage zoomed = m_picture.image.scaled(m_picture.image.size() * zoom,
                                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_pages->setPixmap(QPixmap::fromImage(zoomed));
    // Sized by hand, since the scroll area does not resize its widget.
    m_pages->resize(zoomed.size());
    m_pages->setAccessibleName(QStringLiteral("%1 pages").arg(m_layout.pages.size()));
}

void PreviewWindow::ShowFontNote() {
    QString note;
    const textwindow::WindowSize standard = textwindow::StandardWindowOf(m_fonts.setup);
    if (m_fonts.folder.isEmpty()) {
        note = QStringLiteral(
                   "Built-in font, window (%1 x %2 tiles) and names: widths are approximate "
                   "until a project is opened (File > Open Project Folder...).")
                   .arg(standard.width)
                   .arg(standard.height);
    } else {
        note = QStringLiteral("Project: %1 (window 01: %2 x %3 tiles)")
                   .arg(m_fonts.folder)
                   .arg(standard.width)
                   .arg(standard.height);
        // approximate is checked first, so when the widths are missing the sheet's note is not
        // added as well.
        if (m_fonts.approximate) {
            note += QStringLiteral(
                " \u2014 its main font's widths could not be read; the built-in font stands "
                "in, and widths are approximate.");
        } else if (m_fonts.builtInSheet) {
            note += QStringLiteral(
                " \u2014 its main font's picture could not be read; the built-in glyphs are "
                "drawn at the project's widths.");
        }
        if (m_fonts.setup.builtInWindows) {
            note += QStringLiteral(" Its window table could not be read: the built-in window "
                                   "size is used.");
        }
    }
    for (const QString& problem : std::as_const(m_fonts.problems)) {
        note += QStringLiteral("\n") + problem;
    }
    m_fontNote->setText(note);
}

void PreviewWindow::Source_Toggle() {
    Refresh();
}
void PreviewWindow::Longest_Toggle() {
    // Names and longest names change the layout but not the text, so the cached text is laid out
    // again.
    LayOutText();
}
void PreviewWindow::Names_Change() {
    LayOutText();
}
void PreviewWindow::Zoom_Change() {
    // Zoom only rescales the drawn stretch; nothing is laid out again.
    ShowPicture();
}
void PreviewWindow::ZoomIn_Click() {
    // The spin box clamps to its range, so at either end this changes nothing and no redraw
    // follows.
    m_zoom->setValue(m_zoom->value() + 1);
}
void PreviewWindow::ZoomOut_Click() {
    m_zoom->setValue(m_zoom->value() - 1);
}

void PreviewWindow::Findings_RowChange(int row) {
    // Drawn first, so m_picture holds the stretch with the finding's page before that page's top
    // is looked up.
    ShowPicture();
    if (row < 0 || static_cast<std::size_t>(row) >= m_layout.findings.size()) {
        return;
    }
    const std::size_t page = m_layout.findings[static_cast<std::size_t>(row)].page;
    if (page >= m_picture.firstPage && page - m_picture.firstPage < m_picture.pageTops.size()) {
        const int zoom = m_zoom->value();
        const int top = m_picture.pageTops[page - m_picture.firstPage] * zoom;
        const int height = m_layout.pages[page].size.height * 8 * zoom;
        // Brings the page's middle into view with a vertical margin of half its height plus 4. For
        // example, pageTops 300, zoom 2 and a 6-tile-high page give top 600 and height 96, so y
        // 648 within 52 pixels.
        m_scroll->ensureVisible(0, top + height / 2, 0, height / 2 + 4);
    }
}

void PreviewWindow::CopyFinding_Click() {
    // Copies whatever row is current, including the count row or the no-findings row.
    if (const QListWidgetItem* item = m_findings->currentItem()) {
        QGuiApplication::clipboard()->setText(item->text());
    }
}

// Saves the stretch now drawn, with its underline, at the current zoom; returns false when the PNG
// cannot be written.
bool PreviewWindow::SavePicture(const QString& path) {
    const int zoom = m_zoom->value();
    const QImage zoomed = m_picture.image.scaled(m_picture.image.size() * zoom,
                                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return zoomed.save(path, "PNG");
}

void PreviewWindow::SavePicture_Click() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"),
                                                      QStringLiteral("preview.png"),
                                                      QStringLiteral("PNG pictures (*.png)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    if (!SavePicture(path)) {
        ShowMessage(this, QStringLiteral("The picture could not be written to %1.").arg(path));
    }
}

}  // namespace hexmonger
