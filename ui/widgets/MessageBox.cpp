#include "ui/widgets/MessageBox.h"

#include <QMessageBox>

namespace hexmonger {

void ShowMessage(QWidget* parent, const QString& text) {
    // A message that comes while its window is not yet drawn (the record
    // file's at start) has nothing to stand over: it stands alone, centred on
    // the screen, rather than over where the window is not.
    QWidget* owner = parent != nullptr && parent->isVisible() ? parent : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramCaption), text,
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("HexmongerMessage"));
    box.exec();
}

void MessageBoxDisplay::ShowMessage(const std::string& text) {
    hexmonger::ShowMessage(m_parent, QString::fromStdString(text));
}

}  // namespace hexmonger
