/*
 * Builds the PreviewFonts the preview draws with. The built-in sheet is drawn once from a system
 * face, with widths measured from its ink. For a project, the reader's widths and windows are
 * used, plus its two font sheets turned into ink images by InkOf. ProjectFonts starts from
 * BuiltInFonts, so whatever the project lacks or cannot be read stays built in. Each problem is
 * added to `problems` as a sentence.
 */
#include "ui/preview/PreviewFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include "core/explain/GameNames.h"
#include "core/textwindow/Project.h"

namespace hexmonger {

namespace {

constexpr int kSheetWidth = kFontCell * kFontSheetColumns;
// 256 x 128 pixels: 16 cells across and 8 rows down, each cell 16 pixels square.
constexpr int kSheetHeight = kFontCell * 8;

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The built-in font: each letter the game's text has, drawn without
// smoothing in a small sans face, its width the ink's right edge. A
// stand-in until a project is opened, so its widths are only near the game's.
struct BuiltIn {
    QImage sheet;
    textwindow::FontWidths widths;
};

BuiltIn DrawBuiltIn() {
    BuiltIn font;
    font.sheet = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
    font.sheet.fill(Qt::transparent);
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(11);
    face.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&font.sheet);
    painter.setFont(face);
    painter.setPen(Qt::black);
    // Each glyph byte from 0x50 on gets its cell from GlyphCell. Bytes with no letter are left
    // blank, and their width is not set here.
    for (int byte = 0x50; byte < 0x50 + static_cast<int>(textwindow::kGlyphCount); ++byte) {
        const std::size_t cell = textwindow::GlyphCell(static_cast<std::uint8_t>(byte));
        const std::optional<char> letter = explain::LetterOfByte(static_cast<std::uint8_t>(byte));
        if (!letter) {
            continue;
        }
        const int left = static_cast<int>(cell % kFontSheetColumns) * kFontCell;
        const int top = static_cast<int>(cell / kFontSheetColumns) * kFontCell;
        painter.setClipRect(left, top, kFontCell, kFontCell);
        // The letter sits on the bottom of a 13-pixel-high box at the cell's top-left, and the
        // clip keeps any overhang out of the neighbouring cells.
        painter.drawText(QRect(left, top, kFontCell, 13), Qt::AlignLeft | Qt::AlignBottom,
                         QString(QChar::fromLatin1(*letter)));
        // The width is one past the rightmost inked column, and at least 1. A space has no ink, so
        // it is given 3.
        int width = 0;
        for (int y = top; y < top + kFontCell; ++y) {
            for (int x = left; x < left + kFontCell; ++x) {
                if (qAlpha(font.sheet.pixel(x, y)) > 0) {
                    width = std::max(width, x - left + 1);
                }
            }
        }
        font.widths.widths[cell] =
            static_cast<std::uint8_t>(*letter == ' ' ? 3 : std::max(width, 1));
    }
    return font;
}

const BuiltIn& TheBuiltIn() {
    // Drawn on first use, then shared by every later BuiltInFonts call.
    static const BuiltIn font = DrawBuiltIn();
    return font;
}

// A project's sheet whose header the project reader passed, or a problem
// and nothing.
QImage ReadSheet(const QString& folder, std::string_view file, QStringList& problems) {
    // A file that does not load as a picture gets the generic problem; otherwise InkOf's own
    // reason is used.
    const QImage picture(QDir(folder).filePath(Q(file)));
    QString problem = QStringLiteral("cannot be read as a picture");
    QImage ink = picture.isNull() ? QImage() : InkOf(picture, &problem);
    if (ink.isNull()) {
        problems << QString::fromStdString(
            textwindow::ProblemText({std::string(file), problem.toStdString()}));
    }
    return ink;
}

}  // namespace

QImage InkOf(const QImage& sheet, QString* problem) {
    const auto fail = [problem](const QString& why) {
        if (problem != nullptr) {
            *problem = why;
        }
        return QImage();
    };
    // Qt reads a PNG of 1, 2, 4 or 8 bits a pixel with a palette as an
    // indexed picture (Mono or Indexed8) and keeps each pixel's index.
    if (sheet.format() != QImage::Format_Indexed8 && sheet.format() != QImage::Format_Mono &&
        sheet.format() != QImage::Format_MonoLSB) {
        return fail(QStringLiteral(
            "is not an indexed picture: CoilSnake reads a font sheet by its palette, the glyphs "
            "in colour 0 (white) on colour 1 (black)"));
    }
    // Besides 128, a 96-high sheet (six rows of cells) is accepted. Its ink image is still 128
    // high, with the last two rows clear.
    if (sheet.width() != kSheetWidth ||
        (sheet.height() != kSheetHeight && sheet.height() != kSheetHeight * 6 / 8)) {
        return fail(QStringLiteral("is %1 x %2 pixels; a font sheet is 256 x 128 (16 glyphs of "
                                   "16 x 16 a row)")
                        .arg(sheet.width())
                        .arg(sheet.height()));
    }
    QImage ink(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            // The parity of the index decides, not its colour: even indices become opaque black
            // glyph pixels and odd ones stay transparent.
            if (sheet.pixelIndex(x, y) % 2 == 0) {
                ink.setPixel(x, y, qRgba(0, 0, 0, 255));
            }
        }
    }
    return ink;
}

PreviewFonts BuiltInFonts() {
    PreviewFonts fonts;
    fonts.setup = textwindow::DefaultTextSetup();
    fonts.setup.main = TheBuiltIn().widths;
    fonts.setup.mrSaturn = TheBuiltIn().widths;
    fonts.mainSheet = TheBuiltIn().sheet;
    fonts.mrSaturnSheet = TheBuiltIn().sheet;
    return fonts;
}

PreviewFonts ProjectFonts(const QString& folder) {
    PreviewFonts fonts = BuiltInFonts();
    fonts.folder = folder;
    const textwindow::Project project =
        textwindow::ReadProject(std::filesystem::path(folder.toStdString()));
    for (const textwindow::ProjectProblem& problem : project.problems) {
        fonts.problems << QString::fromStdString(textwindow::ProblemText(problem));
    }
    // The layout takes what the project gives, as "hexmonger check
    // --project" does; the built-in font stands in for what it lacks.
    fonts.setup = textwindow::SetupFor(project, fonts.setup);
    fonts.approximate = !project.main.has_value();
    // A sheet is read only when the project reader reports it, and it replaces the built-in one
    // only if InkOf accepts it. builtInSheet tracks the main sheet alone.
    if (project.mainSheet) {
        if (QImage sheet = ReadSheet(folder, textwindow::kMainFontFile, fonts.problems);
            !sheet.isNull()) {
            fonts.mainSheet = sheet;
            fonts.builtInSheet = false;
        }
    }
    if (project.mrSaturnSheet) {
        if (QImage sheet = ReadSheet(folder, textwindow::kMrSaturnFontFile, fonts.problems);
            !sheet.isNull()) {
            fonts.mrSaturnSheet = sheet;
        }
    }
    return fonts;
}

}  // namespace hexmonger
