#include "ui/main/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hexmonger {

bool QtClipboard::PutText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    const QString wanted = QString::fromStdString(text);
    clipboard->clear();
    clipboard->setText(wanted);
    // The window system may refuse to give us the clipboard; reading back tells.
    return clipboard->text() == wanted;
}

}  // namespace hexmonger
