// Hexmonger starts with its splash screen; the splash screen loads and shows
// the main window.

#include <QApplication>
#include <memory>

#include "ui/main/MainForm.h"
#include "ui/media/SplashForm.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hexmonger"));
    QApplication::setApplicationVersion(QStringLiteral(HEXMONGER_VERSION));
    // Lets the desktop match the windows to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(HEXMONGER_APP_ID));
    // The designs are laid out for a small 8-point dialog font.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);

    std::unique_ptr<hexmonger::MainForm> mainForm;
    hexmonger::SplashForm splash([&mainForm] {
        mainForm = std::make_unique<hexmonger::MainForm>();
        mainForm->Form_Load();
        mainForm->show();
    });
    splash.show();
    return QApplication::exec();
}
