// The toolkit's floor for start-up: a bare Qt Widgets main window, shown, and
// quit as soon as it has been drawn. Everything Hexmonger adds to start-up is
// measured against this program.
//
// Usage: bench_startup_baseline [--text] [--combo]
//   --text   the window shows a label with one line of text, the least any
//            real window shows: its first text sets up the fonts
//   --combo  it also shows one editable drop-down list, as the main window's
//            lists are
// Prints one line: shown_us=<wall clock at the first drawing, microseconds
// since the epoch>, for the script to subtract the time it started the program.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>

#include "bench/BenchSupport.h"

int main(int argc, char* argv[]) {
    bool text = false;
    bool combo = false;
    for (int i = 1; i < argc; ++i) {
        text = text || std::strcmp(argv[i], "--text") == 0;
        combo = combo || std::strcmp(argv[i], "--combo") == 0;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    if (text || combo) {
        auto* content = new QWidget(&window);
        auto* layout = new QVBoxLayout(content);
        if (text) {
            layout->addWidget(
                new QLabel(QStringLiteral("Choose a code to add to the block."), content));
        }
        if (combo) {
            auto* list = new QComboBox(content);
            list->setEditable(true);
            list->addItems(
                {QStringLiteral("None"), QStringLiteral("Cold"), QStringLiteral("Poisoned")});
            layout->addWidget(list);
        }
        window.setCentralWidget(content);
    }
    window.show();
    hexmonger::bench::WhenFirstPainted(&window, [] {
        std::printf("shown_us=%lld\n", hexmonger::bench::EpochMicros());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
