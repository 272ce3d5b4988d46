#pragma once

// "Instructions": the user's guide in a window of its own, the user's part of
// the README with its pictures, built into the program so that it is there
// without a network or the source. Modeless and resizable; Escape and the
// close box hide it.

#include <QDialog>

class QTextBrowser;

namespace hexmonger {

class UserGuide : public QDialog {
    Q_OBJECT
public:
    explicit UserGuide(QWidget* parent);

    /** The guide's text as Markdown: the README between its guide markers. */
    static QString GuideMarkdown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /** Draws each picture at its own size, or smaller to fit the guide's width. */
    void FitPictures();

    QTextBrowser* m_text;
};

}  // namespace hexmonger
