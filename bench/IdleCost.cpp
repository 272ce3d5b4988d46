// The idle cost of the main window: the window open, the teleport page's
// caption animation running, Thank You Mode on (its 20 ms marquee running)
// and the music playing on the real FluidSynth player (into the null sink
// where there is no sound device). Measures the CPU time the whole process
// uses over a stretch of idling.
//
// Usage: bench_idle [seconds=30] [--restore-text] [--silent] [--no-thanks] [--no-caption]
//                   [--floor-strip]
//   --restore-text  switches Thank You Mode on, off and on again, so that the
//                   marquee runs the restore text (one line of 3,985
//                   characters) instead of the initial text of 41 lines
//   --silent, --no-thanks, --no-caption leave out the music, the marquee or
//                   the caption animation, to tell their costs apart
//   --floor-strip   Thank You Mode on, but its marquee stopped and covered by
//                   the floor's own strip (bench_repaint_floor's), ticking
//                   every 20 ms in its place: what that drawing costs in the
//                   main window rather than in a bare one
// Run it in a working folder seeded with the program's files (bench/idle.sh does).

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench/BenchPlayer.h"
#include "bench/BenchSupport.h"
#include "bench/ProgramLike.h"
#include "secrets/Secrets.h"
#include "ui/main/MainForm.h"
#include "music/FluidSynthPlayer.h"
#include "music/MusicPlayer.h"

namespace {

using namespace hexmonger;

// CPU seconds of each thread of this process, by thread name (from /proc).
std::map<std::string, double> ThreadCpu() {
    std::map<std::string, double> byName;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        const std::string folder = "/proc/self/task/" + task.toStdString();
        std::ifstream statFile(folder + "/stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)),
                         std::istreambuf_iterator<char>());
        // The fields after the name (which is in parentheses and may hold spaces).
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        double utime = 0;
        double stime = 0;
        for (int index = 3; fields >> field; ++index) {
            if (index == 14) {
                utime = std::stod(field);
            } else if (index == 15) {
                stime = std::stod(field);
                break;
            }
        }
        std::ifstream commFile(folder + "/comm");
        std::string name;
        std::getline(commFile, name);
        byName[name + " (" + task.toStdString() + ")"] += (utime + stime) / ticksPerSecond;
    }
    return byName;
}

void Fail(const char* why) {
    std::fprintf(stderr, "bench_idle: %s\n", why);
    std::exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bench::SetUpLikeTheProgram();
    int seconds = 30;
    bool restoreText = false;
    bool silent = false;
    bool thanksOn = true;
    bool captionOn = true;
    bool floorStrip = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--restore-text") {
            restoreText = true;
        } else if (arg == "--silent") {
            silent = true;
        } else if (arg == "--no-thanks") {
            thanksOn = false;
        } else if (arg == "--no-caption") {
            captionOn = false;
        } else if (arg == "--floor-strip") {
            floorStrip = true;
        } else {
            seconds = std::atoi(argv[i]);
        }
    }
    if (seconds <= 0) {
        Fail("the number of seconds must be positive");
    }

    // Thank You Mode unlocked, as the fifth copy of an earlier run leaves it.
    if (Secrets(kSecretsFileName).WriteAward()) {
        Fail("Secrets.ini could not be written in the working folder");
    }
    FluidSynthPlayer* music = nullptr;
    MainForm form(".", bench::MusicPlayerFor(silent, music));
    form.Form_Load();
    form.show();

    auto* thanks = form.findChild<QAction*>(QStringLiteral("Thanks"));
    auto* strip = form.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* captionTimer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    if (thanks == nullptr || !thanks->isVisible() || strip == nullptr || captionTimer == nullptr) {
        Fail("Thank You Mode, its strip or the caption timer is missing");
    }
    if (thanksOn) {
        // As the menu item does; switched off and on again, the strip holds the restore text.
        thanks->trigger();
        if (restoreText) {
            thanks->trigger();
            thanks->trigger();
        }
        if (!thanks->isChecked()) {
            Fail("Thank You Mode did not switch on");
        }
    }
    if (!captionOn) {
        captionTimer->stop();
    }
    if (floorStrip && thanksOn) {
        for (QTimer* timer : form.findChildren<QTimer*>()) {
            if (timer->interval() == 20) {
                timer->stop();  // the marquee's
            }
        }
        auto* floor = new bench::FloorStrip(strip->parentWidget());
        floor->setGeometry(strip->geometry());
        floor->raise();
        floor->show();
        auto* floorTimer = new QTimer(&form);
        floorTimer->setInterval(20);
        QObject::connect(floorTimer, &QTimer::timeout, floor, &bench::FloorStrip::Tick);
        floorTimer->start();
    }
    long captionTicks = 0;
    QObject::connect(captionTimer, &QTimer::timeout, [&captionTicks] { ++captionTicks; });
    // The marquee's timer is the one of 20 ms.
    long marqueeTicks = 0;
    for (QTimer* timer : form.findChildren<QTimer*>()) {
        if (timer->interval() == 20) {
            QObject::connect(timer, &QTimer::timeout, [&marqueeTicks] { ++marqueeTicks; });
        }
    }

    // The sound font loads in the background; idling starts once the music plays.
    QElapsedTimer waited;
    waited.start();
    while (music != nullptr && !music->IsPlaying() && waited.elapsed() < 20000) {
        bench::RunEventLoopFor(50);
    }
    if (music != nullptr && !music->IsPlaying()) {
        Fail("the music did not start within 20 s");
    }
    bench::RunEventLoopFor(1000);  // let start-up work settle

    const QString stripBefore = strip->toPlainText();
    const long marqueeBefore = marqueeTicks;
    const int positionBefore = music != nullptr ? music->Position() : 0;
    const long ticksBefore = captionTicks;
    const std::map<std::string, double> threadsBefore = ThreadCpu();
    const double processBefore = bench::ProcessCpuSeconds();
    const double uiBefore = bench::ThreadCpuSeconds();
    QElapsedTimer wall;
    wall.start();

    bench::RunEventLoopFor(seconds * 1000);

    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double process = bench::ProcessCpuSeconds() - processBefore;
    const double ui = bench::ThreadCpuSeconds() - uiBefore;
    const std::map<std::string, double> threadsAfter = ThreadCpu();
    const bool stripMoved = strip->toPlainText() != stripBefore;

    std::printf("platform=%s music=%s marquee=%s caption=%s\n",
                qPrintable(QGuiApplication::platformName()), silent ? "off" : "on",
                !thanksOn     ? "off"
                : floorStrip  ? "floor-strip"
                : restoreText ? "restore-text"
                              : "initial-text",
                captionOn ? "on" : "off");
    std::printf("wall_s=%.2f cpu_s=%.3f cpu_percent_of_one_core=%.2f\n", elapsed, process,
                100.0 * process / elapsed);
    std::printf("ui_thread_cpu_s=%.3f other_threads_cpu_s=%.3f\n", ui, process - ui);
    std::printf(
        "marquee_ticks=%ld strip_moved=%d caption_ticks=%ld music_ticks_advanced=%d "
        "playing=%d\n",
        marqueeTicks - marqueeBefore, stripMoved ? 1 : 0, captionTicks - ticksBefore,
        music != nullptr ? music->Position() - positionBefore : 0,
        music != nullptr && music->IsPlaying() ? 1 : 0);
    for (const auto& [name, after] : threadsAfter) {
        const auto before = threadsBefore.find(name);
        const double used = after - (before != threadsBefore.end() ? before->second : 0.0);
        std::printf("thread %-28s cpu_s=%.2f\n", name.c_str(), used);
    }
    return 0;
}
