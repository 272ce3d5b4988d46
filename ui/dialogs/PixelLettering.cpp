/*
 * Renders a short string as block pixel lettering on black. Each character is looked up in a table
 * of seven-row glyphs, where '#' is a lit cell. One block size is chosen per axis so the whole
 * string, plus a column and a row for the shadow, fits the image. Lettering then paints the string
 * twice: a shadow pass offset down and right, and a face pass whose upper rows use the lighter
 * colour. The two public functions fix the string and the pixel size.
 */
#include "ui/dialogs/PixelLettering.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

namespace hexmonger {

namespace {

constexpr int kGlyphRows = 7;

/** One letter of the pixel font: '#' is a lit block, '.' a dark one. */
struct Glyph {
    char letter;
    std::array<std::string_view, kGlyphRows> rows;
};

// Every row of a glyph must have the same width, because widths are read from rows[0]. The blank
// must stay last, because GlyphOf falls back to it.
constexpr Glyph kGlyphs[] = {
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'!', {"##", "##", "##", "##", "##", "..", "##"}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

// Purple lettering: a light upper half, a deeper lower half and a dark shadow.
const QColor kFaceLight(224, 128, 255);
const QColor kFaceDeep(168, 48, 232);
const QColor kShadow(72, 0, 112);

// A linear, case-sensitive search: any character not in the table, lowercase included, draws as a
// blank.
const Glyph& GlyphOf(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) {
            return glyph;
        }
    }
    return kGlyphs[std::size(kGlyphs) - 1];  // the blank
}

// Sums each glyph's width plus a one-block gap. For "YOU WON !" the widths add to 38 over 9
// letters, so 38 + 9 − 1 = 46.
int ColumnsOf(std::string_view words) {
    int columns = 0;
    for (char letter : words) {
        columns += static_cast<int>(GlyphOf(letter).rows[0].size()) + 1;
    }
    return columns - 1;  // no gap after the last letter
}

/** Draws the words as large as they fit, centred, with a shadow half a block down and right. */
QImage Lettering(std::string_view words, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    // "YOU WON !" at 188 × 30: 47 columns and 8 rows give blocks 4 wide and 3 high, a shadow of
    // (2, 1) and an origin of (0, 3). Blocks need not be square.
    const int columns = ColumnsOf(words) + 1;  // room for the shadow
    const int rows = kGlyphRows + 1;
    const int blockWidth = size.width() / columns;
    const int blockHeight = size.height() / rows;
    // With a block one pixel across, half would be 0; the minimum of 1 keeps the shadow visible.
    const QPoint shadow(std::max(1, blockWidth / 2), std::max(1, blockHeight / 2));
    const QPoint origin((size.width() - columns * blockWidth) / 2,
                        (size.height() - rows * blockHeight) / 2);

    QPainter painter(&image);
    // The shadow pass goes first so that the face pass paints over it.
    for (const bool isShadow : {true, false}) {
        const QPoint offset = isShadow ? origin + shadow : origin;
        int column = 0;
        for (char letter : words) {
            const Glyph& glyph = GlyphOf(letter);
            for (int row = 0; row < kGlyphRows; ++row) {
                const std::string_view line = glyph.rows[static_cast<std::size_t>(row)];
                const QColor& color =
                    isShadow ? kShadow : (row < kGlyphRows / 2 ? kFaceLight : kFaceDeep);
                for (std::size_t c = 0; c < line.size(); ++c) {
                    if (line[c] == '#') {
                        painter.fillRect(offset.x() + (column + static_cast<int>(c)) * blockWidth,
                                         offset.y() + row * blockHeight, blockWidth, blockHeight,
                                         color);
                    }
                }
            }
            // Advances exactly as ColumnsOf counts, so the drawn width matches the width that was
            // measured.
            column += static_cast<int>(glyph.rows[0].size()) + 1;
        }
    }
    return image;
}

}  // namespace

QImage SmaaashPicture() {
    return Lettering("SMAAAASH!!", QSize(187, 42));
}

QImage YouWonPicture() {
    return Lettering("YOU WON !", QSize(188, 30));
}

}  // namespace hexmonger
