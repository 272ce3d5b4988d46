#include "ui/media/SplashForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "ui/media/Pictures.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

constexpr int kClientWidth = 9285;  // twips
constexpr int kClientHeight = 4590;

// Image1 to Image8 in twips. The two images of a corner lie on the same spot;
// the odd-numbered one of each pair shows at start.
struct ImagePlace {
    int left;
    int top;
    int width;
    int height;
};

constexpr ImagePlace kImagePlaces[8] = {
    {600, 360, 480, 600},   {600, 360, 495, 615},    // top left
    {8280, 360, 480, 600},  {8280, 360, 495, 615},   // top right
    {600, 3120, 495, 615},  {600, 3120, 495, 615},   // bottom left
    {8280, 3120, 495, 615}, {8280, 3120, 480, 600},  // bottom right
};

}  // namespace

SplashForm::SplashForm(std::function<void()> showMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_showMainWindow(std::move(showMainWindow)),
      m_background(pictures::SplashBackground()) {
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));

    const std::array<QPixmap, 8> sprites = pictures::SplashSprites();
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        const ImagePlace& place = kImagePlaces[i];
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setGeometry(TwipsRect(place.left, place.top, place.width, place.height));
        image->setScaledContents(true);
        // Stretched by repeating pixels, so the sprites stay crisp.
        image->setPixmap(
            sprites[i].scaled(image->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        image->setVisible(i % 2 == 0);
        m_images[i] = image;
    }

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &SplashForm::Timer1_Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(250);
    connect(m_timer2, &QTimer::timeout, this, &SplashForm::Timer2_Timer);
    m_timer1->start();
    m_timer2->start();
}

void SplashForm::Timer1_Timer() {
    ++m_ticks;
    if (m_ticks == 2) {
        hide();
        m_showMainWindow();
    }
}

void SplashForm::Timer2_Timer() {
    for (int corner = 0; corner < 4; ++corner) {
        QLabel* first = m_images[static_cast<std::size_t>(corner * 2)];
        QLabel* second = m_images[static_cast<std::size_t>(corner * 2 + 1)];
        // isHidden, not isVisible: the window itself is hidden after start and
        // the sprites go on swapping unseen.
        const bool firstShown = !first->isHidden();
        first->setVisible(!firstShown);
        second->setVisible(firstShown);
    }
}

QLabel* SplashForm::Image(int number) const {
    if (number < 1 || number > static_cast<int>(m_images.size())) {
        return nullptr;
    }
    return m_images[static_cast<std::size_t>(number - 1)];
}

bool SplashForm::ShowsFirstOfPair(int corner) const {
    return !m_images[static_cast<std::size_t>(corner * 2)]->isHidden();
}

void SplashForm::paintEvent(QPaintEvent*) {
    // The picture is larger than the window; it is drawn unscaled from the
    // top-left corner and cut off at the right and bottom edges.
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void SplashForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shownOn != nullptr) {
        QRect placed = geometry();
        placed.moveCenter(shownOn->availableGeometry().center());
        move(placed.topLeft());
    }
}

}  // namespace hexmonger
