#include "ui/main/UserGuide.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace hexmonger {

namespace {

// The README is built in under this folder, with its pictures beside it.
constexpr char kGuideFolder[] = ":/guide/";
constexpr char kStartMarker[] = "<!-- guide:start -->";
constexpr char kEndMarker[] = "<!-- guide:end -->";

}  // namespace

QString UserGuide::GuideMarkdown() {
    QFile readme(QString::fromLatin1(kGuideFolder) + QStringLiteral("README.md"));
    if (!readme.open(QIODevice::ReadOnly)) {
        return QStringLiteral("The user's guide is missing from this build.");
    }
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QLatin1String(kStartMarker));
    const qsizetype end = text.indexOf(QLatin1String(kEndMarker));
    if (start < 0 || end < start) {
        return text;
    }
    const qsizetype from = start + qsizetype(sizeof kStartMarker) - 1;
    return text.mid(from, end - from);
}

UserGuide::UserGuide(QWidget* parent) : QDialog(parent), m_text(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("Guide"));
    setWindowTitle(QStringLiteral("Hexmonger Instructions"));
    if (parent != nullptr) {
        setWindowIcon(parent->windowIcon());
    }
    setSizeGripEnabled(true);

    m_text->setObjectName(QStringLiteral("GuideText"));
    m_text->setAccessibleName(QStringLiteral("User's guide"));
    // Links to the web open in the user's browser; the guide itself stays put.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            QDesktopServices::openUrl(url);
        }
    });
    m_text->setSearchPaths({QString::fromLatin1(kGuideFolder)});
    m_text->document()->setBaseUrl(QUrl(QStringLiteral("qrc:/guide/")));
    m_text->document()->setUndoRedoEnabled(false);
    m_text->setMarkdown(GuideMarkdown());
    // The examples' long lines break at the window's edge too, as in a narrow
    // terminal, rather than ask for sideways scrolling.
    QTextCursor whole(m_text->document());
    whole.select(QTextCursor::Document);
    QTextBlockFormat breakable;
    breakable.setNonBreakableLines(false);
    whole.mergeBlockFormat(breakable);
    // The pictures are wider than a comfortable reading width: they follow
    // the window's width, never beyond their own.
    m_text->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);

    // A comfortable reading size, never larger than the screen.
    QSize size(720, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

bool UserGuide::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::Resize) {
        FitPictures();
    }
    return QDialog::eventFilter(watched, event);
}

void UserGuide::FitPictures() {
    QTextDocument* document = m_text->document();
    // The guide is longer than the window: room is left for the scroll bar,
    // so that its coming does not make the pictures too wide again.
    const int room = m_text->contentsRect().width() -
                     m_text->verticalScrollBar()->sizeHint().width() -
                     2 * static_cast<int>(document->documentMargin());
    if (room <= 0) {
        return;
    }
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (!picture.isValid()) {
                continue;
            }
            const QImage image =
                document->resource(QTextDocument::ImageResource, QUrl(picture.name()))
                    .value<QImage>();
            if (image.isNull()) {
                continue;
            }
            const int width = std::min(image.width(), room);
            if (static_cast<int>(picture.width()) == width) {
                continue;
            }
            picture.setWidth(width);
            picture.setHeight(static_cast<qreal>(image.height()) * width / image.width());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
}

}  // namespace hexmonger
