/*
 * Draws preview pictures of a text-window layout. Paint fills each page with the window colour,
 * adds a double frame, and draws glyphs cut from font sheets tinted in the ink colour, with an
 * optional underline on one line. DrawPage renders a single page. DrawPages stacks up to
 * kMostPagesDrawn pages, starting at firstPage, into one image with kPageGap between them and
 * records each page's top. Both tint the sheets once per call through InksOf. FindingLine
 * describes a finding by its 1-based page and visible line.
 */
#include "ui/preview/PagePicture.h"

#include <QPainter>
#include <algorithm>

namespace hexmonger {

namespace {

// The ink of a sheet in one colour, for drawing glyphs with QPainter.
QImage Tinted(const QImage& ink, QRgb colour) {
    // SourceIn keeps each pixel's alpha from the sheet and takes the colour from the fill, so a
    // glyph pixel keeps its coverage in the new colour.
    QImage tinted = ink.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), QColor::fromRgba(colour));
    return tinted;
}

struct Inks {
    QImage main;
    QImage saturn;
};

// Both sheets take the same ink; the font only decides which glyph shapes are used.
Inks InksOf(const PreviewFonts& fonts) {
    return {Tinted(fonts.mainSheet, kInkColour), Tinted(fonts.mrSaturnSheet, kInkColour)};
}

// Page sizes count 8-pixel tiles: a width of 28 gives 224 pixels.
int PageWidth(const textwindow::Page& page) {
    return page.size.width * 8;
}

// No line index reaches SIZE_MAX, so passing it marks no line.
constexpr std::size_t kNoLine = SIZE_MAX;

void Paint(QPainter& painter, const textwindow::Layout& layout, const textwindow::Page& page,
           const Inks& inks, std::size_t markedLine) {
    const std::span<const textwindow::Line> lines = layout.LinesOf(page);
    const int width = page.size.width * 8;
    const int height = page.size.height * 8;
    painter.fillRect(0, 0, width, height, QColor::fromRgba(kWindowColour));
    painter.setPen(QColor::fromRgba(kFrameColour));
    // With a one-pixel pen, drawRect covers width+1 pixels, hence the -5 and -7: two nested
    // rectangles make a frame two pixels thick, inset 2 from every edge.
    painter.drawRect(2, 2, width - 5, height - 5);
    painter.drawRect(3, 3, width - 7, height - 7);
    const int textWidth = page.size.TextWidth();
    // The window's tiles end at the text area's edge: what passes it is
    // not on screen (the game carries it to the next row).
    painter.save();
    painter.setClipRect(kTextLeft, kTextTop, textWidth, page.size.Lines() * kLineHeight);
    // Lines before visibleFrom are scrolled away; line visibleFrom sits at kTextTop and each later
    // line kLineHeight lower, and the clip cuts off those below the text area.
    for (std::size_t i = page.visibleFrom; i < lines.size(); ++i) {
        const int top = kTextTop + static_cast<int>(i - page.visibleFrom) * kLineHeight;
        for (const textwindow::PlacedGlyph& glyph : layout.GlyphsOf(lines[i])) {
            if (textwindow::IsWindowTile(glyph.byte)) {
                continue;  // a tile of the window's graphics, which the font sheet lacks
            }
            const QImage& ink =
                glyph.font == textwindow::FontId::MrSaturn ? inks.saturn : inks.main;
            // Cell to sheet position: column cell % kFontSheetColumns, row cell /
            // kFontSheetColumns, each kFontCell pixels square.
            const std::size_t cell = textwindow::GlyphCell(glyph.byte);
            const QRect source(static_cast<int>(cell % kFontSheetColumns) * kFontCell,
                               static_cast<int>(cell / kFontSheetColumns) * kFontCell, kFontCell,
                               kFontCell);
            painter.drawImage(QPoint(kTextLeft + glyph.x, top), ink, source);
        }
    }
    painter.restore();
    for (std::size_t i = page.visibleFrom; i < lines.size(); ++i) {
        const int top = kTextTop + static_cast<int>(i - page.visibleFrom) * kLineHeight;
        // The mark is a one-pixel rule across the text width on the bottom row of the marked line.
        if (markedLine == i) {
            painter.fillRect(kTextLeft, top + kLineHeight - 1, textWidth, 1,
                             QColor::fromRgba(kMarkColour));
        }
    }
}

}  // namespace

QString FindingLine(const textwindow::Layout& layout, const textwindow::Finding& finding) {
    QString where = QStringLiteral("Page %1").arg(finding.page + 1);
    if (finding.page < layout.pages.size()) {
        const textwindow::Page& page = layout.pages[finding.page];
        where += finding.line >= page.visibleFrom
                     ? QStringLiteral(", line %1").arg(finding.line - page.visibleFrom + 1)
                     : QStringLiteral(", a line scrolled away");
    }
    const QString kind = textwindow::IsProblem(finding.kind) ? QString() : QStringLiteral("Note: ");
    return where + QStringLiteral(": ") + kind +
           QString::fromStdString(textwindow::FindingText(finding));
}

QImage DrawPage(const textwindow::Layout& layout, std::size_t page, const PreviewFonts& fonts,
                std::optional<std::size_t> markedLine) {
    // at() throws std::out_of_range for a page past the end.
    const textwindow::Page& shown = layout.pages.at(page);
    QImage image(PageWidth(shown), shown.size.height * 8,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Paint(painter, layout, shown, InksOf(fonts), markedLine.value_or(kNoLine));
    return image;
}

PagesPicture DrawPages(const textwindow::Layout& layout, const PreviewFonts& fonts,
                       std::optional<MarkedLine> marked, std::size_t firstPage) {
    PagesPicture picture;
    // If firstPage is at or past the last page, no page is drawn and the image is 1 by 1, since
    // width starts at 1 and height is at least 1.
    picture.firstPage = std::min(firstPage, layout.pages.size());
    const std::size_t end = std::min(layout.pages.size(), picture.firstPage + kMostPagesDrawn);
    int width = 1;
    int height = 0;
    for (std::size_t p = picture.firstPage; p < end; ++p) {
        const textwindow::Page& page = layout.pages[p];
        picture.pageTops.push_back(height);
        width = std::max(width, PageWidth(page));
        // Each page adds its height plus a gap, and the last gap is dropped when sizing: two
        // 64-pixel pages with an 8-pixel gap get tops 0 and 72 and a total height of 136.
        height += page.size.height * 8 + kPageGap;
    }
    picture.image =
        QImage(width, std::max(1, height - kPageGap), QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    const Inks inks = InksOf(fonts);
    for (std::size_t p = picture.firstPage; p < end; ++p) {
        painter.save();
        painter.translate(0, picture.pageTops[p - picture.firstPage]);
        // The marked line is drawn only on its own page.
        Paint(painter, layout, layout.pages[p], inks,
              marked && marked->page == p ? marked->line : kNoLine);
        painter.restore();
    }
    return picture;
}

}  // namespace hexmonger
