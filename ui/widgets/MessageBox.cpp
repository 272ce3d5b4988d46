#include "ui/widgets/MessageBox.h"

#include <QMessageBox>

namespace hexmonger {

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramCaption), text,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("HexmongerMessage"));
    box.exec();
}

void MessageBoxDisplay::ShowMessage(const std::string& text) {
    hexmonger::ShowMessage(m_parent, QString::fromStdString(text));
}

}  // namespace hexmonger
