#pragma once

// "Game Preview": a modeless, resizable window of its own beside the main
// window that shows a text as the game's text window would, screen by
// screen, with the findings of the layout listed under the pages. It shows
// the block, or the text of Explain Codes read in the form Explain Codes
// reads it, as its switch chooses, and lays the text out again when told
// that it changed. Fonts, window sizes and names come from the user's
// project folder, or are built in.

#include <QDialog>
#include <functional>
#include <string>

#include "core/ccscript/ScriptText.h"
#include "core/textwindow/TextWindow.h"
#include "ui/preview/PagePicture.h"
#include "ui/preview/PreviewFonts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace hexmonger {

/** A text to show, and the form it is read in. */
struct PreviewText {
    std::string text;
    ccscript::TextForm form = ccscript::TextForm::Pasted;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;
    /** The most findings the list shows; a row after them counts the rest. */
    static constexpr std::size_t kMostFindingsListed = 2000;

    /**
     * `blockText` and `explainText` give the two texts the switch chooses
     * between, the block's always as pasted text. `owner` (the main window)
     * deletes the window with itself; the window opens beside it the first
     * time, and where the user left it after that.
     */
    PreviewWindow(std::function<std::string()> blockText,
                  std::function<PreviewText()> explainText, QWidget* owner);

    /** Draws with these fonts and windows from now on. */
    void SetFonts(PreviewFonts fonts);

    /** Lays out the chosen text again now, whether or not it changed. */
    void Refresh();

    /** Shows Explain Codes' text from now on (the switch set to it). */
    void ShowExplainText();

    /** The block has changed: laid out again, once the event loop runs, when it is shown. */
    void BlockText_Change();
    /** Explain Codes' text has changed: laid out again likewise when it is shown. */
    void ExplainText_Change();

    /** Writes the pages, at the zoom shown, as a PNG; false when it cannot be written. */
    bool SavePicture(const QString& path);

    const textwindow::Layout& CurrentLayout() const { return m_layout; }
    const QImage& Picture() const { return m_picture.image; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Relayout_Timer();
    void Source_Toggle();
    void Longest_Toggle();
    void Names_Change();
    void Zoom_Change();
    void ZoomIn_Click();
    void ZoomOut_Click();
    void Findings_RowChange(int row);
    void CopyFinding_Click();
    void SavePicture_Click();

    void LayOutText();
    void ShowPicture();
    void ShowFontNote();
    PreviewText ChosenText() const;

    std::function<std::string()> m_blockText;
    std::function<PreviewText()> m_explainText;
    PreviewFonts m_fonts;
    PreviewText m_text;  // the text laid out
    textwindow::Layout m_layout;
    PagesPicture m_picture;

    QRadioButton* m_showBlock;
    QRadioButton* m_showExplain;
    QCheckBox* m_longest;
    QSpinBox* m_zoom;
    QLabel* m_fontNote;
    QLabel* m_pagesLabel;
    QScrollArea* m_scroll;
    QLabel* m_pages;
    QListWidget* m_findings;
    QPushButton* m_save;
    std::array<QLineEdit*, 7> m_names{};
    QTimer* m_relayoutTimer;  // lays out once for any number of changes told at once
};

}  // namespace hexmonger
