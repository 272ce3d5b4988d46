#pragma once

// A command button whose caption wraps onto several lines inside the button,
// as the design's narrow buttons need, optionally with a picture above it.
// text() stays the caption as the user sees it, so accessibility and
// automation find the button by its caption. The caption is drawn whole
// inside the button's face: where it would not fit in the button's font, it
// is drawn smaller.

#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

namespace hexmonger {

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    CaptionButton(const QString& caption, QWidget* parent);

    void SetPicture(const QPixmap& picture);

    /** Where the picture is drawn; empty without a picture. */
    QRect PictureRect() const;
    /** Where the caption may stand: in the style's contents rectangle, below the picture. */
    QRect CaptionArea() const;
    /** The button's font, made smaller as far as needed for the whole caption to fit its area. */
    QFont CaptionFont() const;

    /** How the caption is laid out in its area. */
    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /** The face the style leaves for contents, a pixel in from its edges. */
    QRect ContentsArea() const;

    QPixmap m_picture;
    // The fitted font is worked out once for each caption, size and font.
    mutable QString m_fittedFor;
    mutable QSize m_fittedSize;
    mutable QFont m_fittedFrom;
    mutable QFont m_fitted;
};

}  // namespace hexmonger
