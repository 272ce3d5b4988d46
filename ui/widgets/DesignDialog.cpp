#include "ui/widgets/DesignDialog.h"

#include <QShowEvent>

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
    if (fixed) {
        setFixedSize(size);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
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
