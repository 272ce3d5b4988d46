/*
 * Shrinks a font until the text, laid out at the box's width, fits both its width and height: in
 * half-point steps down to 6 points, or a pixel at a time down to 8 pixels.
 */
#include "ui/widgets/TextFit.h"

#include <QFontMetrics>
#include <QWidget>

namespace hexmonger {

namespace {

constexpr qreal kSmallestPoints = 6.0;
constexpr qreal kPointStep = 0.5;
constexpr int kSmallestPixels = 8;

bool Fits(const QFont& font, const QRect& box, int flags, const QString& text) {
    // Laid out as wide as the box and as high as it needs.
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX), flags, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

}  // namespace

QFont FontToFit(QFont font, const QRect& box, int flags, const QString& text) {
    // A font set in pixels reports a point size of -1, so it takes the pixel branch.
    if (font.pointSizeF() > 0) {
        // At the floor the loop stops even if the text still overflows; a 10-point font that fits
        // at 8.5 takes three steps.
        while (font.pointSizeF() > kSmallestPoints && !Fits(font, box, flags, text)) {
            font.setPointSizeF(font.pointSizeF() - kPointStep);
        }
    } else {
        while (font.pixelSize() > kSmallestPixels && !Fits(font, box, flags, text)) {
            font.setPixelSize(font.pixelSize() - 1);
        }
    }
    return font;
}

}  // namespace hexmonger
