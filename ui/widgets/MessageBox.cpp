#include "ui/widgets/MessageBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>

namespace hexmonger {

namespace {

// A message longer than this shows in a scrolling box, not in lines of its own.
constexpr qsizetype kLongMessage = 1500;
constexpr int kLongMessageLines = 20;

bool IsLong(const QString& text) {
    return text.size() > kLongMessage || text.count(QLatin1Char('\n')) >= kLongMessageLines;
}

// Puts a long text in a read-only box with a scroll bar where the message box
// has its label, so that the box stays within the screen however long the
// text. The label keeps the text, hidden, so the box's text() is still it;
// its button and Enter work as in any message.
void ScrollTheText(QMessageBox& box, const QString& text, const QWidget* parent) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (label == nullptr || grid == nullptr) {
        return;  // another Qt: the plain box, as tall as it comes
    }
    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("MessageText"));
    view->setAccessibleName(QStringLiteral("Message"));
    view->setReadOnly(true);
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    view->setPlainText(text);
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    const QFontMetrics metrics = view->fontMetrics();
    view->setFixedSize(std::min(room.width() / 2, 60 * metrics.averageCharWidth()),
                       std::min(room.height() / 2, 20 * metrics.lineSpacing()));
    delete grid->replaceWidget(label, view);  // the label's old place in the grid, now ours
    label->hide();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
    // A message that comes while its window is not yet drawn (the record
    // file's at start) has nothing to stand over: it stands alone, centred on
    // the screen, rather than over where the window is not.
    QWidget* owner = parent != nullptr && parent->isVisible() ? parent : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramCaption), text,
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("HexmongerMessage"));
    if (IsLong(text)) {
        ScrollTheText(box, text, parent);
        box.setDefaultButton(QMessageBox::Ok);
    }
    box.exec();
}

void MessageBoxDisplay::ShowMessage(const std::string& text) {
    hexmonger::ShowMessage(m_parent, QString::fromStdString(text));
}

}  // namespace hexmonger
