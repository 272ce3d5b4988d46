// Writes the program's icon for the desktop's icon theme: the main window's
// own icon, the face of Monty, as PNG files in the folder layout of the
// hicolor theme, <folder>/<N>x<N>/apps/<name>.png, one for each size given.
//
//   make_app_icons <folder> <icon name> <size>...
//
// Sizes that are whole multiples of the 32-pixel drawing repeat its pixels;
// the others are shrunk smoothly from a larger copy, since pixel art cannot be
// repeated by a fraction.

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>

#include "ui/media/Pictures.h"

namespace {

constexpr int kDrawnSize = 32;
constexpr int kLargestSize = 1024;

QImage Repeated(const QImage& drawing, int size) {
    return drawing.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage IconOfSize(const QImage& drawing, int size) {
    if (size % kDrawnSize == 0) {
        return Repeated(drawing, size);
    }
    return Repeated(drawing, kLargestSize)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The pictures are drawn into pixmaps, which need an application, but
    // writing files needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: make_app_icons <folder> <icon name> <size>...\n");
        return 2;
    }
    const QString folder = args[1];
    const QString name = args[2];

    const QImage drawing = hexmonger::pictures::WindowIcon()
                               .pixmap(QSize(kDrawnSize, kDrawnSize))
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    if (drawing.size() != QSize(kDrawnSize, kDrawnSize)) {
        std::fprintf(stderr, "make_app_icons: the window icon is not %d pixels square\n",
                     kDrawnSize);
        return 1;
    }

    for (qsizetype i = 3; i < args.size(); ++i) {
        bool isNumber = false;
        const int size = args[i].toInt(&isNumber);
        if (!isNumber || size < 1 || size > kLargestSize) {
            std::fprintf(stderr, "make_app_icons: not a size: %s\n", qPrintable(args[i]));
            return 2;
        }
        const QImage image = IconOfSize(drawing, size);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "make_app_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
