/*
 * Helpers that drive a shown dialog. Drive registers its interaction with WhenModalShows before it
 * calls the opener, because a modal opener returns only once its dialog is gone. The other helpers
 * type into, click or close a dialog inside such an interaction.
 */
#include "DialogDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ModalDriver.h"
#include "ui/dialogs/CodeTags.h"

namespace hexmonger::testkit {

// Converts the store's std::string entry to a QString, so that QCOMPARE prints both sides
// readably.
QString Tag(const CodeTags& tags, const char* control) {
    return QString::fromStdString(tags.Get(control));
}

Shown Drive(const std::function<void()>& open, std::function<void(QDialog&)> interact) {
    // The driver may outlive this call when no dialog shows: share the result.
    auto shown = std::make_shared<Shown>();
    WhenModalShows([shown, interact = std::move(interact)](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        // A modal window that is not a QDialog is ignored.
        if (dialog == nullptr) {
            return;  // left to the timeout, which counts the miss
        }
        shown->dialog = dialog;
        shown->address = dialog;
        interact(*dialog);
        shown->visibleAfterInteraction = dialog->isVisible();
    });
    open();
    return *shown;
}

void TypeInto(QDialog& dialog, const char* box, const QString& text) {
    auto* edit = Find<QLineEdit>(dialog, box);
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty string would type nothing. Delete removes the selected text instead,
    // which empties the box.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void Click(QDialog& dialog, const char* button) {
    Find<QPushButton>(dialog, button)->click();
}

void CloseBox(QDialog& dialog) {
    dialog.close();
}

}  // namespace hexmonger::testkit
