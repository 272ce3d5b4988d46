#include "ui/widgets/CaptionButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/widgets/TextFit.h"

namespace hexmonger {

namespace {
// Kept clear between the caption and the button's bevel.
constexpr int kTextMargin = 1;
// Pictures are drawn at most this high, so that three lines of caption fit below.
constexpr int kMaxPictureHeight = 24;
}  // namespace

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

QRect CaptionButton::ContentsArea() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin);
}

QRect CaptionButton::PictureRect() const {
    if (m_picture.isNull()) {
        return {};
    }
    const QRect area = ContentsArea();
    return {area.left() + (area.width() - m_picture.width()) / 2, area.top(), m_picture.width(),
            m_picture.height()};
}

QRect CaptionButton::CaptionArea() const {
    QRect area = ContentsArea();
    if (!m_picture.isNull()) {
        area.setTop(PictureRect().bottom() + 1);
    }
    return area;
}

QFont CaptionButton::CaptionFont() const {
    if (m_fittedFor != text() || m_fittedSize != size() || m_fittedFrom != font()) {
        m_fittedFor = text();
        m_fittedSize = size();
        m_fittedFrom = font();
        m_fitted = FontToFit(font(), CaptionArea(), kCaptionFlags, text());
    }
    return m_fitted;
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();  // the caption is drawn below, wrapped
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // A pressed button shows its face a pixel down and to the right.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    if (!m_picture.isNull()) {
        painter.drawPixmap(PictureRect().topLeft() + shift, m_picture);
    }
    painter.setFont(CaptionFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.drawText(CaptionArea().translated(shift), kCaptionFlags, text());
}

}  // namespace hexmonger
