#pragma once

// Designs are measured in twips (1/1440 inch); Qt 6 pixels are 96-DPI pixels,
// so one pixel is 15 twips.

#include <QRect>
#include <QSize>

namespace hexmonger {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

inline QSize TwipsSize(int width, int height) { return QSize(Px(width), Px(height)); }

}  // namespace hexmonger
