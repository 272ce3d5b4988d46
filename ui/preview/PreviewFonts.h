#pragma once

// The fonts the game preview draws with: a project's font sheets and widths
// (CoilSnake's Fonts/0.png and Fonts/1.png, 16 cells of 16 x 16 pixels a
// row, read by palette index as CoilSnake reads them: the glyphs white,
// colour 0, on black, colour 1), or the program's own built-in font when no
// project is open or the project lacks a font. The project is read by the
// same reader as "hexmonger check --project": the layout takes the
// project's widths whenever they read, whether or not a sheet does.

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
    bool builtInSheet = true;  // true while the built-in glyphs are drawn for the main font
};

/** The built-in font: letters this program draws at run time, and their widths. */
PreviewFonts BuiltInFonts();

/**
 * The fonts and windows of the project in `folder`. What is missing or
 * broken is listed in `problems` and stands in from the built-in font.
 */
PreviewFonts ProjectFonts(const QString& folder);

/**
 * A font sheet as the preview draws it: ink opaque, the rest clear. The
 * sheet's colours are a palette, read as CoilSnake reads them (its
 * EbGraphicTileset.from_image takes each pixel's index modulo the font
 * palette's 2 colours): an even index is the glyph, an odd one the ground.
 * Null, with `problem` set, for a picture that is not indexed or is not
 * 256 pixels wide and 128 (or 96) high.
 */
QImage InkOf(const QImage& sheet, QString* problem = nullptr);

}  // namespace hexmonger
