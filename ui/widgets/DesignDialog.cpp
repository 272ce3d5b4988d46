#include "ui/widgets/DesignDialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QShowEvent>
#include <algorithm>

#include "ui/widgets/FocusOrder.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

DesignDialog::DesignDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setSizeGripEnabled(false);
}

bool DesignDialog::ShowModal() {
    m_discarded = false;
    exec();
    return !m_discarded;
}

void DesignDialog::SetClientSizeTwips(int width, int height, bool fixed) {
    const QSize size = TwipsSize(width, height);
    m_fixed = fixed;
    m_designWidth = size.width();
    if (fixed) {
        setFixedSize(size);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
    }
}

int WidthForCaption(const QString& caption) {
    // Title bars mostly show the desktop's general font in bold (Qt's own title
    // font is a size larger than most window managers use).
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and the buttons of a title bar are about as wide as its
    // height, some one and a half lines of its font; with their margins,
    // seven lines leave room for them all.
    constexpr int kDecorationLines = 7;
    return metrics.horizontalAdvance(caption) + kDecorationLines * metrics.height();
}

void DesignDialog::FitCaption() {
    const int wanted = std::max(m_designWidth, WidthForCaption(windowTitle()));
    const int shift = (wanted - m_designWidth) / 2;
    if (shift != m_shift) {
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow()) {
                control->move(control->x() + shift - m_shift, control->y());
            }
        }
        m_shift = shift;
    }
    if (m_fixed) {
        setFixedWidth(wanted);
    } else if (width() < wanted) {
        resize(wanted, height());
    }
}

void DesignDialog::SetBackground(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void DesignDialog::reject() {
    // The close box and Escape both end here: nothing is written.
    m_discarded = true;
    QDialog::reject();
}

void DesignDialog::Confirm() { hide(); }

void DesignDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FitCaption();  // the opener may have changed the caption
    }
    QDialog::showEvent(event);
    // A window restored by the window system is no new showing: the user's
    // place in it stays.
    if (!event->spontaneous()) {
        // The opener may have moved, shown or hidden controls.
        OrderTabsByReading(*this);
        FocusFirstInput(*this);
    }
}

}  // namespace hexmonger
