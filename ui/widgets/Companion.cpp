#include "ui/widgets/Companion.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace hexmonger {

void MakeCompanion(QWidget& window, QWidget& owner) {
    window.setWindowIcon(owner.windowIcon());
    // Not a child: a window with a parent is kept above it (a transient
    // window), which would hide the main window behind it.
    QObject::connect(&owner, &QObject::destroyed, &window, [&window] { delete &window; });
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
    const QScreen* screen = anchor.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QRect beside = anchor.frameGeometry();
    // The window's frame adds to its size; a window not yet shown has none,
    // so a few pixels are kept for it.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const int width = window.width() + std::max(frame.width(), 8);
    int left = beside.right() + 1;
    if (left + width > room.right() + 1) {
        left = beside.left() - width >= room.left() ? beside.left() - width
                                                   : std::max(room.left(), room.right() + 1 - width);
    }
    const int top = std::clamp(beside.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - window.height()));
    window.move(left, top);
}

}  // namespace hexmonger
