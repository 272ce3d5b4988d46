// Hexmonger starts with its splash screen; the splash screen loads and shows
// the main window. "hexmonger check PATH..." checks script files instead and
// ends, before anything of the user interface is made: no display, no music;
// "hexmonger lsp" serves an editor as a language server the same way.
// "hexmonger preview PATH" draws a text's pages into picture files, off
// screen, and ends.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/Commands.h"

#include "ui/main/MainForm.h"
#include "ui/main/ProgramSetup.h"
#include "ui/media/SplashForm.h"
#include "ui/preview/PreviewCommand.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char* argv[]) {
    hexmonger::PrepareProcess();
    // "check" and "lsp", as the command-line program without Qt runs them.
    if (const std::optional<int> status = hexmonger::cli::RunCommand(argc, argv)) {
        return *status;
    }
    if (argc >= 2 && std::string_view(argv[1]) == "preview") {
        return hexmonger::RunPreviewCommand(argc, argv);
    }
    // The options are read before any window system is reached, so that
    // --help, --version and a wrong option answer in a terminal without a
    // display too; process() ends the program for those.
    bool musicOffThisRun = false;
    QString projectFolder;
    {
        QCoreApplication reader(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Hexmonger"));
        QCoreApplication::setApplicationVersion(QStringLiteral(HEXMONGER_VERSION));
        QCommandLineParser options;
        options.setApplicationDescription(QStringLiteral(
            "Builds and explains EarthBound's text control codes.\n\n"
            "hexmonger check [--notes] [--format text|json] [--project DIR] [--print-code] PATH...\n"
            "checks script files instead, opens no window and ends\n"
            "(see hexmonger check --help)."));
        options.addHelpOption();
        options.addVersionOption();
        const QCommandLineOption noMusic(QStringLiteral("no-music"),
                                         QStringLiteral("Plays no music in this run."));
        options.addOption(noMusic);
        // The game preview's fonts and windows come from this project folder
        // for this run, whatever folder the settings keep.
        const QCommandLineOption project(
            QStringLiteral("project"),
            QStringLiteral("Takes the game preview's fonts and window sizes from this CoilSnake "
                           "project folder for this run."),
            QStringLiteral("DIR"));
        options.addOption(project);
        options.process(reader);
        musicOffThisRun = options.isSet(noMusic);
        projectFolder = options.value(project);
    }

    int exitCode = 0;
    {
        QApplication app(argc, argv);
        hexmonger::SetUpApplication();
        QApplication::setApplicationVersion(QStringLiteral(HEXMONGER_VERSION));
        // Lets the desktop match the windows to the installed menu entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(HEXMONGER_APP_ID));

        std::unique_ptr<hexmonger::MainForm> mainForm;
        hexmonger::SplashForm splash([&mainForm, musicOffThisRun, &projectFolder] {
            mainForm = std::make_unique<hexmonger::MainForm>();
            if (musicOffThisRun) {
                mainForm->KeepMusicOffThisRun();
            }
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
    // it changes, and the windows, the music's helper and the application are
    // gone (a block still on the clipboard handed to the clipboard manager):
    // the process ends at once.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // the exit handlers that would check are skipped
#endif
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
