// Hexmonger starts with its splash screen; the splash screen loads and shows
// the main window.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui/main/MainForm.h"
#include "ui/media/SplashForm.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char* argv[]) {
    int exitCode = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Hexmonger"));
        QApplication::setApplicationVersion(QStringLiteral(HEXMONGER_VERSION));
        // Lets the desktop match the windows to the installed menu entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(HEXMONGER_APP_ID));
        // The designs are laid out for a small 8-point dialog font.
        QFont font = QApplication::font();
        font.setPointSize(8);
        QApplication::setFont(font);

        // --project DIR: the game preview's fonts and windows come from this
        // project folder for this run, whatever folder the settings keep.
        const QStringList arguments = QApplication::arguments();
        const qsizetype project = arguments.indexOf(QStringLiteral("--project"));
        const QString projectFolder =
            project >= 0 && project + 1 < arguments.size() ? arguments[project + 1] : QString();

        std::unique_ptr<hexmonger::MainForm> mainForm;
        hexmonger::SplashForm splash([&mainForm, &projectFolder] {
            mainForm = std::make_unique<hexmonger::MainForm>();
            if (!projectFolder.isEmpty()) {
                mainForm->UseProjectFolder(projectFolder, false);
            }
            mainForm->Form_Load();
            mainForm->show();
        });
        splash.show();
        exitCode = QApplication::exec();
    }
    // Quit has put the music files at rest, "Secrets.ini" is written whenever
    // it changes, and the windows and the application are gone (a block still
    // on the clipboard handed to the clipboard manager). What may be left is
    // the music player's thread, perhaps still loading the synthesizer: the
    // process ends at once rather than wait for it.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // the exit handlers that would check are skipped
#endif
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
