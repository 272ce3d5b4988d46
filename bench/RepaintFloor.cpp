// The floor for a 20 ms marquee: a bare Qt program whose 20 ms timer moves
// one line of text along by a character and draws it into a strip the size of
// Thank You Mode's; with --no-draw the timer only wakes the program up and
// nothing is drawn, which no marquee can undercut.
//
// Usage: bench_repaint_floor [seconds=10] [--no-draw]

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/BenchSupport.h"

using hexmonger::bench::FloorStrip;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int seconds = 10;
    bool draws = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-draw") == 0) {
            draws = false;
        } else {
            seconds = std::atoi(argv[i]);
        }
    }
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QWidget window;
    window.resize(436, 60);
    auto* strip = new FloorStrip(&window);
    strip->setGeometry(0, 0, 433, 25);  // 6495 x 375 twips
    strip->SetDraws(draws);
    window.show();
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, strip, &FloorStrip::Tick);
    timer.start();

    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double before = hexmonger::bench::ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop run;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &run, &QEventLoop::quit);
    run.exec();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    std::printf("platform=%s 20 ms timer %s: cpu_percent_of_one_core=%.2f\n",
                qPrintable(QGuiApplication::platformName()),
                draws ? "redrawing one line of text" : "waking up only",
                100.0 * (hexmonger::bench::ProcessCpuSeconds() - before) / elapsed);
    return 0;
}
