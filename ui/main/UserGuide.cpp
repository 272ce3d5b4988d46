#include "ui/main/UserGuide.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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
    m_text->setMarkdown(GuideMarkdown());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);

    // A comfortable reading size, never larger than the screen.
    QSize size(720, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

}  // namespace hexmonger
