#pragma once

// A command button whose caption wraps onto several lines inside the button,
// as the design's narrow buttons need, optionally with a picture above it.
// text() stays the caption as the user sees it, so accessibility and
// automation find the button by its caption.

#include <QPixmap>
#include <QPushButton>

namespace hexmonger {

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    CaptionButton(const QString& caption, QWidget* parent);

    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

}  // namespace hexmonger
