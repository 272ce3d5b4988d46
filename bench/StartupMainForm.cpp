// Start-up and quit of Hexmonger's main window, as the program has them done:
// the application set up as the program sets it up, the main window created,
// loaded (secrets start-up, music start, lists) and shown as the splash screen
// has it done, then "&Quit this Silly Program" chosen and the process ended
// the way the program's own main ends it. Run it in a working folder seeded
// with the program's files (bench/startup.sh and bench/quit.sh do).
//
// Usage: bench_startup_mainform [--silent] [--quit-while-loading | --quit-when-playing]
//   --silent             a player that plays nothing, to tell the music's share
//                        of start-up from the window's own
//   --quit-while-loading Quit is chosen as soon as the player's thread has
//                        begun loading FluidSynth (mapped, nothing playing yet)
//   --quit-when-playing  Quit is chosen once the music has played for a
//                        second
// Without either, Quit is chosen as soon as the window is drawn.
// Prints one line:
//   shown_us=<first drawing> quit_us=<Quit chosen> playing=<0|1> fluidsynth_mapped=<0|1>
// the times as wall clock in microseconds since the epoch; playing and
// fluidsynth_mapped tell what the synthesizer was doing when Quit was chosen.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchPlayer.h"
#include "bench/BenchSupport.h"
#include "bench/ProgramLike.h"
#include "ui/main/MainForm.h"
#include "music/FluidSynthPlayer.h"

namespace {

using namespace hexmonger;

bool FluidSynthMapped() {
    // Read from the memory map rather than asked of the dynamic linker, which
    // would wait for a load under way.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libfluidsynth") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool silent = false;
    bool whileLoading = false;
    bool whenPlaying = false;
    for (int i = 1; i < argc; ++i) {
        silent = silent || std::strcmp(argv[i], "--silent") == 0;
        whileLoading = whileLoading || std::strcmp(argv[i], "--quit-while-loading") == 0;
        whenPlaying = whenPlaying || std::strcmp(argv[i], "--quit-when-playing") == 0;
    }
    int exitCode = 0;
    PrepareProcess();  // before the application object, as app/main.cpp
    {
        QApplication app(argc, argv);
        bench::SetUpLikeTheProgram();

        FluidSynthPlayer* music = nullptr;
        MainForm mainForm(".", bench::MusicPlayerFor(silent, music));
        mainForm.Form_Load();
        mainForm.show();

        long long shownUs = 0;
        const auto quit = [&] {
            const bool playing = music != nullptr && music->IsPlaying();
            const bool mapped = FluidSynthMapped();
            const long long quitUs = bench::EpochMicros();
            std::printf("shown_us=%lld quit_us=%lld playing=%d fluidsynth_mapped=%d\n", shownUs,
                        quitUs, playing ? 1 : 0, mapped ? 1 : 0);
            std::fflush(stdout);
            mainForm.findChild<QAction*>(QStringLiteral("Quit"))->trigger();
        };
        bench::WhenFirstPainted(&mainForm, [&] {
            shownUs = bench::EpochMicros();
            QElapsedTimer waited;
            waited.start();
            if (music != nullptr && whileLoading) {
                while (!FluidSynthMapped() && waited.elapsed() < 20000) {
                    bench::RunEventLoopFor(1);
                }
            } else if (music != nullptr && whenPlaying) {
                while (!music->IsPlaying() && waited.elapsed() < 20000) {
                    bench::RunEventLoopFor(10);
                }
                bench::RunEventLoopFor(1000);
            }
            quit();
        });
        exitCode = QApplication::exec();
    }
    // As the program's main: the process ends without waiting for the synthesizer's thread.
    std::_Exit(exitCode);
}
