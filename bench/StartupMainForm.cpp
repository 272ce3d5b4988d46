// Start-up of Hexmonger's main window: the application set up as the program
// sets it up, then the main window created, loaded (secrets start-up, music
// start, lists) and shown exactly as the splash screen has it done, and quit
// from a 0 ms timer once shown. Run it in a working folder seeded with the
// program's files (bench/startup.sh does).
//
// Usage: bench_startup_mainform [--silent]
//   --silent gives the window a player that plays nothing, to tell the music's
//   share of start-up from the window's own.

#include <QApplication>
#include <QTimer>
#include <cstring>
#include <memory>
#include <string>

#include "ui/main/MainForm.h"
#include "ui/media/MusicPlayer.h"

namespace {

class SilentPlayer : public hexmonger::MusicPlayer {
public:
    void SetFileName(const std::string& name) override { m_fileName = name; }
    std::string FileName() const override { return m_fileName; }
    void Play() override {}
    void Stop() override {}

private:
    std::string m_fileName;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hexmonger"));
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    const bool silent = argc > 1 && std::strcmp(argv[1], "--silent") == 0;

    auto mainForm = std::make_unique<hexmonger::MainForm>(
        ".", silent ? std::make_unique<SilentPlayer>() : nullptr);
    mainForm->Form_Load();
    mainForm->show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
