#pragma once

// Draws the text window's pages as the game's window shows them, screen by
// screen: the window's frame, and each visible line's glyphs from the font
// sheet at the places the layout gives, cut at the text area's edge as the
// game's tiles cut them. A marked line is underlined.

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "core/textwindow/TextWindow.h"
#include "ui/preview/PreviewFonts.h"

namespace hexmonger {

/** Pixels a line of the window takes: two tiles. */
inline constexpr int kLineHeight = 16;
/** The text area starts one tile in from the window's corner. */
inline constexpr int kTextLeft = 8;
inline constexpr int kTextTop = 8;
/** Pixels between two pages drawn one under the other. */
inline constexpr int kPageGap = 6;

inline constexpr QRgb kWindowColour = 0xff182040;
inline constexpr QRgb kFrameColour = 0xffe8e8f0;
inline constexpr QRgb kInkColour = 0xfff8f8f8;
inline constexpr QRgb kMarkColour = 0xffffd020;

/** A line to underline: page and line as a finding gives them. */
struct MarkedLine {
    std::size_t page = 0;
    std::size_t line = 0;
};

/** A finding as the preview lists it: "Page 2, line 1: A word is ..." */
QString FindingLine(const textwindow::Layout& layout, const textwindow::Finding& finding);

/** One page at 1x: the window's size in tiles times 8. */
QImage DrawPage(const textwindow::Layout& layout, std::size_t page, const PreviewFonts& fonts,
                std::optional<std::size_t> markedLine = std::nullopt);

struct PagesPicture {
    QImage image;
    std::size_t firstPage = 0;  // the layout's page the picture starts with
    std::vector<int> pageTops;  // where each page drawn starts in the picture
};

/** The most pages one picture holds: a long script's pages are drawn a stretch at a time. */
inline constexpr std::size_t kMostPagesDrawn = 200;

/**
 * The pages from `firstPage` on, at most kMostPagesDrawn of them, one under
 * the other with a gap between, at 1x.
 */
PagesPicture DrawPages(const textwindow::Layout& layout, const PreviewFonts& fonts,
                       std::optional<MarkedLine> marked = std::nullopt, std::size_t firstPage = 0);

}  // namespace hexmonger
