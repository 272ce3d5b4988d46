// The toolkit's floor for start-up: a bare Qt Widgets main window, shown, and
// quit as soon as it has been drawn. Everything Hexmonger adds to start-up is
// measured against this program.
//
// Prints one line: shown_us=<wall clock at the first drawing, microseconds
// since the epoch>, for the script to subtract the time it started the program.

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "bench/BenchSupport.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    hexmonger::bench::WhenFirstPainted(&window, [] {
        std::printf("shown_us=%lld\n", hexmonger::bench::EpochMicros());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
