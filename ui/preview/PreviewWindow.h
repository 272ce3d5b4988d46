#pragma once

// "Game Preview": a modeless, resizable window that shows a text as the
// game's text window would, page by page, with the findings of the layout
// listed under the pages. It follows the block as the user builds it, or the
// text of Explain Codes, as its switch chooses. Fonts and window sizes come
// from the user's project folder, or from the built-in font.

#include <QDialog>
#include <functional>
#include <string>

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

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    /** How often the window looks whether its text has changed. */
    static constexpr int kFollowMs = 250;
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;
    /** The most findings the list shows; a row after them counts the rest. */
    static constexpr std::size_t kMostFindingsListed = 2000;

    /** `blockText` and `explainText` give the two texts the switch chooses between. */
    PreviewWindow(std::function<std::string()> blockText, std::function<std::string()> explainText,
                  QWidget* parent);

    /** Draws with these fonts and windows from now on. */
    void SetFonts(PreviewFonts fonts);

    /** Lays out the chosen text again now, whether or not it changed. */
    void Refresh();

    /** Writes the pages, at the zoom shown, as a PNG; false when it cannot be written. */
    bool SavePicture(const QString& path);

    const textwindow::Layout& CurrentLayout() const { return m_layout; }
    const QImage& Picture() const { return m_picture.image; }

private:
    void Follow_Timer();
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
    std::string ChosenText() const;

    std::function<std::string()> m_blockText;
    std::function<std::string()> m_explainText;
    PreviewFonts m_fonts;
    std::string m_text;  // the text laid out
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
    QTimer* m_followTimer;
};

}  // namespace hexmonger
