// Hexmonger starts with its splash screen; the splash screen loads and shows
// the main window. "hexmonger check PATH..." checks script files instead and
// ends, before anything of the user interface is made: no display, no music.
// "hexmonger preview PATH" draws a text's pages into picture files, off
// screen, and ends.

#include <QApplication>
#include <QCommandLineParser>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/Check.h"

#include "ui/main/MainForm.h"
#include "ui/media/SplashForm.h"
#include "ui/preview/PreviewCommand.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char* argv[]) {
    // glibc raises its threshold for handing big blocks to the system each
    // time such a block is freed, up to 32 MB; explaining a long text frees
    // lists of tens of megabytes, after which the next text's lists come from
    // the heap and stay there, freed or not, beside the shown ones. A fixed
    // threshold (glibc's starting one) gives every big list back when freed:
    // a quarter off the peak memory of re-explaining a megabyte.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (argc >= 2 && std::string_view(argv[1]) == "check") {
        const std::vector<std::string_view> arguments(argv + 2, argv + argc);
        return hexmonger::cli::RunCheck(arguments, std::cin, std::cout, std::cerr);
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
        options.setApplicationDescription(
            QStringLiteral("Builds and explains EarthBound's text control codes."));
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
        QApplication::setApplicationName(QStringLiteral("Hexmonger"));
        QApplication::setApplicationVersion(QStringLiteral(HEXMONGER_VERSION));
        // Lets the desktop match the windows to the installed menu entry and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(HEXMONGER_APP_ID));
        // The designs are laid out for a small 8-point dialog font.
        QFont font = QApplication::font();
        font.setPointSize(8);
        QApplication::setFont(font);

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
