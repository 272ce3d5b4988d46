/*
 * Builds the main window with a SilentPlayer, runs Form_Load before showing it, and waits until it
 * is exposed, giving null otherwise.
 */
#include "ShownMainForm.h"

#include <QTest>

#include "SilentPlayer.h"
#include "ui/main/MainForm.h"

namespace hexmonger::testkit {

std::unique_ptr<MainForm> ShowMainForm(const QString& folder) {
    auto form = std::make_unique<MainForm>(folder.toStdString(), std::make_unique<SilentPlayer>());
    form->Form_Load();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        qWarning("the main window never came up");
        return nullptr;
    }
    return form;
}

}  // namespace hexmonger::testkit
