#pragma once

// The main window as the program shows it, for window tests.

#include <QString>
#include <memory>

namespace hexmonger {
class MainForm;
}

namespace hexmonger::testkit {

/**
 * Makes the main window for the working folder `folder` with a silent music
 * player, loads it and shows it. Returns null (after a warning) when the
 * window never came up.
 */
std::unique_ptr<MainForm> ShowMainForm(const QString& folder);

}  // namespace hexmonger::testkit
