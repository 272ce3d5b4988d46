#pragma once

// The fonts the game preview draws with: a project's font sheets and widths
// (CoilSnake's Fonts/0.png and Fonts/1.png, 16 cells of 16 x 16 pixels a
// row, ink in the sheet's dark colour), or the program's own built-in font
// when no project is open or the project lacks a font.

#include <QImage>
#include <QString>
#include <QStringList>

#include "core/textwindow/TextWindow.h"

namespace hexmonger {

/** A font sheet's cell: 16 x 16 pixels, 16 cells a row, 8 rows. */
inline constexpr int kFontCell = 16;
inline constexpr int kFontSheetColumns = 16;

struct PreviewFonts {
    textwindow::TextSetup setup;  // widths and window sizes; names are the preview's own
    QImage mainSheet;             // ARGB32: ink where alpha > 0
    QImage mrSaturnSheet;
    QString folder;           // empty without a project
    QStringList problems;     // each a sentence naming the file
    bool approximate = true;  // true while the built-in widths are in use
};

/** The built-in font: letters this program draws at run time, and their widths. */
PreviewFonts BuiltInFonts();

/**
 * The fonts and windows of the project in `folder`. What is missing or
 * broken is listed in `problems` and stands in from the built-in font.
 */
PreviewFonts ProjectFonts(const QString& folder);

/**
 * A font sheet as the preview draws it: ink (the sheet's dark pixels, as
 * CoilSnake writes palette index 1) opaque, the rest clear. Null for a
 * picture smaller than 16 x 8 cells.
 */
QImage InkOf(const QImage& sheet);

}  // namespace hexmonger
