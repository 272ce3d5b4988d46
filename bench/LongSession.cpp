// The memory of a long session: New Code, a code button, End Code, Copy Block
// to Clipboard and Clear Entire Block, over and over, through the main
// window's own menu items and buttons. Every message box of the session comes
// up for real and is answered with its OK button; from the fifth copy on each
// copy also records the award in Secrets.ini, as in the program.
//
// Usage: bench_session [cycles=10000] [--silent]
//   --silent plays no music (for valgrind, where the synthesizer would only
//   slow the run); by default the real FluidSynth player plays.
// Prints the memory at checkpoints; exits 1 if the block did not do its work.
// Run it in a working folder seeded with the program's files (bench/session.sh does).

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "bench/BenchSupport.h"
#include "bench/ProgramLike.h"
#include "core/codetext/Catalogue.h"
#include "tests/ui/support/SilentPlayer.h"
#include "ui/main/MainForm.h"
#include "music/MusicPlayer.h"

namespace {

using namespace hexmonger;

// Buttons of the first page whose fragment is fixed: they open no dialog.
constexpr std::array<std::string_view, 7> kButtons = {
    "Command4", "Command5", "Command6", "Command7", "Command8", "Command20", "Command21"};

bool IsCheckpoint(long cycle) {
    return cycle == 0 || cycle == 10 || cycle == 100 || (cycle % 1000 == 0);
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "bench_session: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bench::SetUpLikeTheProgram();
    long cycles = 10000;
    bool silent = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--silent") == 0) {
            silent = true;
        } else {
            cycles = std::atol(argv[i]);
        }
    }

    bench::MessageAnswerer answerer;
    MainForm form(".", silent ? std::make_unique<hexmonger::testkit::SilentPlayer>() : nullptr);
    form.Form_Load();
    form.show();
    bench::RunEventLoopFor(200);

    auto action = [&form](const char* name) {
        auto* found = form.findChild<QAction*>(QString::fromLatin1(name));
        if (found == nullptr) {
            std::fprintf(stderr, "bench_session: no menu item %s\n", name);
            std::exit(1);
        }
        return found;
    };
    QAction* newCode = action("Comman3");
    QAction* endCode = action("Comman17");
    QAction* copy = action("Comman12");
    QAction* clear = action("Comman18");
    std::array<QPushButton*, kButtons.size()> buttons{};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        buttons[i] = form.findChild<QPushButton*>(
            QString::fromLatin1(kButtons[i].data(), static_cast<int>(kButtons[i].size())));
        if (buttons[i] == nullptr) {
            return Fail("a code button is missing");
        }
    }
    const long answeredAtStart = answerer.Answered();

    std::printf("%8s %10s %10s %9s\n", "cycles", "rss_kb", "hwm_kb", "seconds");
    QElapsedTimer clock;
    clock.start();
    std::string expected;
    for (long cycle = 0; cycle <= cycles; ++cycle) {
        if (IsCheckpoint(cycle) || cycle == cycles) {
            std::printf("%8ld %10ld %10ld %9.2f\n", cycle, bench::StatusKb("VmRSS"),
                        bench::StatusKb("VmHWM"), static_cast<double>(clock.elapsed()) / 1000.0);
            std::fflush(stdout);
        }
        if (cycle == cycles) {
            break;
        }
        const std::size_t which = static_cast<std::size_t>(cycle) % kButtons.size();
        newCode->trigger();
        buttons[which]->click();
        endCode->trigger();
        copy->trigger();
        clear->trigger();
        std::string fragment(FindCodeButton(kButtons[which])->fixedFragment);
        expected = "[" + fragment.substr(0, fragment.find_last_not_of(' ') + 1) + "]";
    }

    // The session did its work: each cycle copied its one code and showed one message.
    const long answered = answerer.Answered() - answeredAtStart;
    if (cycles > 0 && QGuiApplication::clipboard()->text().toStdString() != expected) {
        return Fail("the clipboard does not hold the last code " + expected);
    }
    if (answered != cycles) {
        return Fail("answered " + std::to_string(answered) + " messages for " +
                    std::to_string(cycles) + " copies");
    }
    if (form.Block().CurrentEntry() != 0) {
        return Fail("the block was not cleared");
    }
    std::printf("messages_answered=%ld copy_count=%d\n", answered, form.Block().CopyCount());
    return 0;
}
