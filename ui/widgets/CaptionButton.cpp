#include "ui/widgets/CaptionButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace hexmonger {

namespace {
constexpr int kTextMargin = 3;
// Pictures are drawn at most this high, so that three lines of caption fit below.
constexpr int kMaxPictureHeight = 24;
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setAccessibleName(caption);
}

void CaptionButton::SetPicture(const QPixmap& picture) {
    // Pixel art scales with whole pixels, never smoothed.
    m_picture = picture.height() > kMaxPictureHeight
                    ? picture.scaledToHeight(kMaxPictureHeight, Qt::FastTransformation)
                    : picture;
    update();
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();  // the caption is drawn below, wrapped
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = rect().adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin);
    if (isDown()) {
        area.translate(1, 1);
    }
    if (!m_picture.isNull()) {
        const QRect pictureRect(area.left() + (area.width() - m_picture.width()) / 2, area.top(),
                                m_picture.width(), m_picture.height());
        painter.drawPixmap(pictureRect.topLeft(), m_picture);
        area.setTop(pictureRect.bottom() + 1);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace hexmonger
