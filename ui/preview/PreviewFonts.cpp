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
    for (int byte = 0x50; byte < 0x50 + static_cast<int>(textwindow::kGlyphCount); ++byte) {
        const std::size_t cell = textwindow::GlyphCell(static_cast<std::uint8_t>(byte));
        const std::optional<char> letter = explain::LetterOfByte(static_cast<std::uint8_t>(byte));
        if (!letter) {
            continue;
        }
        const int left = static_cast<int>(cell % kFontSheetColumns) * kFontCell;
        const int top = static_cast<int>(cell / kFontSheetColumns) * kFontCell;
        painter.setClipRect(left, top, kFontCell, kFontCell);
        painter.drawText(QRect(left, top, kFontCell, 13), Qt::AlignLeft | Qt::AlignBottom,
                         QString(QChar::fromLatin1(*letter)));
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
    static const BuiltIn font = DrawBuiltIn();
    return font;
}

// A project's sheet, or a problem and nothing.
QImage ReadSheet(const QString& folder, std::string_view file, QStringList& problems) {
    const QString path = QDir(folder).filePath(Q(file));
    if (!QFileInfo(path).isFile()) {
        problems << Q(file) + QStringLiteral(" is missing.");
        return {};
    }
    const QImage picture(path);
    if (picture.isNull()) {
        problems << Q(file) + QStringLiteral(" cannot be read as a picture.");
        return {};
    }
    QImage ink = InkOf(picture);
    if (ink.isNull()) {
        problems << Q(file) + QStringLiteral(" is %1 x %2 pixels, smaller than 256 x 128.")
                                  .arg(picture.width())
                                  .arg(picture.height());
    }
    return ink;
}

}  // namespace

QImage InkOf(const QImage& sheet) {
    if (sheet.width() < kSheetWidth || sheet.height() < kSheetHeight) {
        return {};
    }
    QImage ink(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    const QImage rgb = sheet.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            if (qAlpha(pixel) > 0 && qGray(pixel) < 128) {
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
    const textwindow::ProjectWidths project =
        textwindow::ReadProjectWidths(std::filesystem::path(folder.toStdString()));
    for (const textwindow::ProjectProblem& problem : project.problems) {
        fonts.problems << QString::fromStdString(textwindow::ProblemText(problem));
    }
    if (!QFileInfo(folder).isDir()) {
        return fonts;
    }
    fonts.setup = textwindow::SetupFor(project, fonts.setup);
    // A font is the project's when both its picture and its widths read;
    // otherwise the built-in one stands in, picture and widths together.
    QImage mainSheet = ReadSheet(folder, textwindow::kMainFontFile, fonts.problems);
    QImage saturnSheet = ReadSheet(folder, textwindow::kMrSaturnFontFile, fonts.problems);
    if (project.main && !mainSheet.isNull()) {
        fonts.mainSheet = mainSheet;
        fonts.approximate = false;
    } else {
        fonts.setup.main = TheBuiltIn().widths;
    }
    if (project.mrSaturn && !saturnSheet.isNull()) {
        fonts.mrSaturnSheet = saturnSheet;
    } else {
        fonts.setup.mrSaturn = TheBuiltIn().widths;
    }
    return fonts;
}

}  // namespace hexmonger
