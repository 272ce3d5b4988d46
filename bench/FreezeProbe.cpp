// The freeze probe: how long the real windows fail to answer while a big or
// odd input is pasted and typed into them. A 5 ms timer on the window's
// thread notes the longest gap between its ticks while a script, run from
// the event loop as a user's actions would be, pastes the input, waits for
// the window to have taken it, chooses a row, types twenty keys and leaves
// the window idle for two seconds (where a blinking cursor may cost; its
// longest freeze is also given apart). It
// also notes the process's peak memory above the idle window (open, drawn
// and at rest, the input already on the clipboard).
//
// With --bare the same input goes into a bare Qt widget of the kind the
// window holds it in (a QPlainTextEdit, a QLineEdit without a length limit),
// with nothing explained: what Qt's own text box alone takes, the floor
// under the window's figures.
//
// Usage: bench_freeze [--bare] <input>     (bench_freeze --list names the inputs)
// Prints one line: the input, its size, the longest freeze beside its target
// with, of it, the time the window's thread worked and the time it was
// ready but waited for a CPU (a busy machine's share, not the program's),
// the peak memory beside its target, and what the window kept of the input.

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ProgramLike.h"
#include "bench/MadeUpScript.h"
#include "core/block/CodeBlock.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/explain/ExplainWindow.h"
#include "ui/widgets/LongLines.h"
#include "ui/widgets/MessageBox.h"

namespace {

using namespace hexmonger;
using hexmonger::bench::MadeUpScript;
using hexmonger::bench::RunEventLoopFor;
using hexmonger::bench::StatusKb;

enum class Window { Explain, EnterText, ShowBlock };

struct Input {
    const char* name;
    Window window;
    std::function<std::string()> make;
};

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Bytes of no form at all, the same on every run: mostly no UTF-8 (each such
// byte is one replacement character), with controls, line ends, brackets, and
// letters of many scripts where two or three bytes happen to make one.
std::string RandomBytes(std::size_t size) {
    std::mt19937 random(31);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

const Input kInputs[] = {
    {"enter-text-100k", Window::EnterText, [] { return std::string(100000, 'w'); }},
    {"explain-100k-open-brackets", Window::Explain, [] { return std::string(100000, '['); }},
    {"explain-choice-1mb-unended", Window::Explain,
     [] { return "[19 02]" + Repeated("Letters", 1000000 / 7); }},
    {"explain-100k-1D-one-line", Window::Explain, [] { return Repeated("[1D", 100000); }},
    {"explain-1mb-one-line", Window::Explain, [] { return MadeUpScript(1000000, true); }},
    {"show-block-153k", Window::ShowBlock, [] { return MadeUpScript(153000); }},
    {"explain-random-1mb", Window::Explain, [] { return RandomBytes(1000000); }},
    {"explain-script-10k", Window::Explain, [] { return MadeUpScript(10000); }},
    {"explain-script-1mb", Window::Explain, [] { return MadeUpScript(1000000); }},
    {"explain-script-5mb", Window::Explain, [] { return MadeUpScript(5000000); }},
};

// ---- The probe: the longest gap between ticks of a 5 ms timer.

class Probe {
public:
    Probe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double gap = m_clock.nsecsElapsed() / 1e6;
            const double cpu = ThreadCpuMs();
            const double waited = RunQueueMs();
            if (gap > m_longest) {
                m_longestCpu = cpu - m_cpuAtTick;
                m_longestWaited = waited - m_waitedAtTick;
            }
            m_cpuAtTick = cpu;
            m_waitedAtTick = waited;
            m_longest = std::max(m_longest, gap);
            m_sinceAsked = std::max(m_sinceAsked, gap);
            m_longestIdle = std::max(m_longestIdle, m_idle ? gap : 0.0);
            m_clock.restart();
        });
    }
    /** From now on the window is left idle; its freezes are also counted apart. */
    void Idle() { m_idle = true; }
    double LongestIdleMs() const { return m_longestIdle; }
    void Start() {
        m_clock.start();
        m_cpuAtTick = ThreadCpuMs();
        m_waitedAtTick = RunQueueMs();
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    /** The longest freeze since the last call (or the start). */
    double LongestSinceLastAsked() {
        const double longest = std::max(m_sinceAsked, m_clock.nsecsElapsed() / 1e6);
        m_sinceAsked = 0;
        return longest;
    }
    double LongestMs() const { return m_longest; }
    /**
     * Of the longest freeze, the time the window's thread was working: far
     * less means it waited (for the X server, a lock, or a busy machine's CPU).
     */
    double LongestCpuMs() const { return m_longestCpu; }
    /** Of the longest freeze, the time the window's thread was ready but waited for a CPU. */
    double LongestWaitedMs() const { return m_longestWaited; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    // The time the thread has spent ready to run on a busy machine's run queue.
    static double RunQueueMs() {
        std::ifstream stat("/proc/thread-self/schedstat");
        double running = 0;
        double waiting = 0;
        stat >> running >> waiting;
        return waiting / 1e6;
    }

    double m_longest = 0;
    double m_longestCpu = 0;
    double m_cpuAtTick = 0;
    double m_longestWaited = 0;
    double m_waitedAtTick = 0;
    double m_longestIdle = 0;
    double m_sinceAsked = 0;
    bool m_idle = false;
};

Probe* g_probe = nullptr;

// ---- Memory: the peak above the idle window.

long g_idleKb = -1;

/** The window is open and at rest: memory from here on is the input's; the peak is counted afresh.
 */
void MarkIdle() {
    RunEventLoopFor(300);
    g_idleKb = StatusKb("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
}

/** On standard error: a step's time, its longest freeze and the memory above the idle window. */
void SayStep(const char* what, QElapsedTimer& step) {
    std::fprintf(stderr, "%s %lld ms (longest freeze in it %.0f ms; now %.1f MB, peak %.1f MB)\n",
                 what, step.restart(), g_probe->LongestSinceLastAsked(),
                 (StatusKb("VmRSS") - g_idleKb) / 1024.0, (StatusKb("VmHWM") - g_idleKb) / 1024.0);
}

// ---- What a user does, as events to the widget with the focus.

void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void Paste(QWidget* widget) {
    Press(widget, Qt::Key_V, Qt::ControlModifier);
}

// Twenty keys a little apart, as a fast typist gives them.
void TypeTwentyKeys(QWidget* widget) {
    for (int i = 0; i < 20; ++i) {
        const QChar letter(u'a' + i % 26);
        Press(widget, Qt::Key_A + i % 26, Qt::NoModifier, letter);
        RunEventLoopFor(40);
    }
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        RunEventLoopFor(10);
    }
    return true;
}

bool FitsTheScreen(const QWidget* window) {
    const QRect screen = window->screen()->availableGeometry();
    return window->frameGeometry().width() <= screen.width() &&
           window->frameGeometry().height() <= screen.height();
}

// ---- The scripts, one for each window. Each returns what to say of the result.

std::string ExplainScript(QWidget* owner, qsizetype length) {
    ExplainWindow window([] { return std::string(); }, owner);
    window.show();
    MarkIdle();
    auto* text = window.findChild<LongTextEdit*>(QStringLiteral("ScriptText"));
    auto* table = window.findChild<QTableView*>(QStringLiteral("Pieces"));
    text->setFocus();
    QElapsedTimer step;
    step.start();
    Paste(text);
    SayStep("paste", step);
    const bool explained = WaitUntil([&] { return !window.IsExplaining(); }, 120000);
    // Choosing a row in the middle selects its characters in the text.
    const int rows = table->model()->rowCount();
    table->setFocus();
    step.restart();
    table->selectRow(rows / 2);
    SayStep("select", step);
    RunEventLoopFor(100);
    text->setFocus();
    Press(text, Qt::Key_End, Qt::ControlModifier);
    SayStep("end", step);
    TypeTwentyKeys(text);
    SayStep("typing", step);
    WaitUntil([&] { return !window.IsExplaining(); }, 120000);
    SayStep("explained again", step);
    g_probe->Idle();
    RunEventLoopFor(2000);
    const qsizetype keptLength = text->Text().size();
    const bool kept = keptLength == length + 20;
    return std::string(explained ? "" : "not explained in 2 min; ") +
           "rows=" + std::to_string(rows) +
           (kept ? ", all text kept"
                 : ", TEXT LOST: kept " + std::to_string(keptLength) + " of " +
                       std::to_string(length + 20));
}

std::string EnterTextScript(QWidget* owner, qsizetype length) {
    CodeTags tags;
    DialogHost host(tags, owner);
    QString kept;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->setFocus();
        MarkIdle();
        Paste(box);
        RunEventLoopFor(100);
        TypeTwentyKeys(box);
        g_probe->Idle();
        RunEventLoopFor(2000);
        kept = box->text();
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    host.OpenText();
    return kept.size() == length + 20 ? "all text kept"
                                      : "TEXT LOST: kept " + std::to_string(kept.size());
}

class NoClipboard : public Clipboard {
public:
    bool PutText(const std::string&) override { return true; }
};

std::string ShowBlockScript(QWidget* owner, const std::string& text) {
    NoClipboard clipboard;
    MessageBoxDisplay messages(owner);
    CodeBlock block(clipboard, messages);
    const std::size_t entry = text.size() / CodeBlock::kMaxEntries + 1;
    for (std::size_t at = 0; at < text.size(); at += entry) {
        block.EnterText(text.substr(at, entry));
    }
    bool fits = false;
    bool closedByEnter = false;
    QTimer::singleShot(0, [&] {
        RunEventLoopFor(1000);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        fits = FitsTheScreen(box);
        Press(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Return);
        RunEventLoopFor(200);
        closedByEnter = !box->isVisible();
        if (!closedByEnter) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    block.ShowBlock();
    return std::string(fits ? "fits the screen" : "LARGER THAN THE SCREEN") +
           (closedByEnter ? ", Enter closes it" : ", ENTER DOES NOT CLOSE IT");
}

// ---- The floor: the same paste, typing and rest in a bare Qt widget; for
// Show Block, a message box with a short message and a bare text box in it
// holding the block.

std::string BareScript(QWidget* owner, Window window, const std::string& text, qsizetype length) {
    if (window == Window::ShowBlock) {
        MarkIdle();
        QMessageBox message(QMessageBox::NoIcon, QStringLiteral("Hexmonger"),
                            QStringLiteral("A short message."), QMessageBox::Ok, owner);
        message.show();
        QPlainTextEdit plain(&message);
        plain.setReadOnly(true);
        plain.setPlainText(QString::fromStdString(text));
        plain.show();
        RunEventLoopFor(1000);
        return "shown";
    }
    std::unique_ptr<QWidget> box;
    if (window == Window::EnterText) {
        auto* line = new QLineEdit;
        line->setMaxLength(std::numeric_limits<int>::max());
        box.reset(line);
    } else {
        box.reset(new QPlainTextEdit);
    }
    box->setParent(owner, Qt::Window);
    box->resize(600, 400);
    box->show();
    // Active, as the program's windows are, so that its cursor blinks too.
    box->activateWindow();
    box->setFocus();
    MarkIdle();
    Paste(box.get());
    RunEventLoopFor(1000);
    Press(box.get(), Qt::Key_End, Qt::ControlModifier);
    TypeTwentyKeys(box.get());
    g_probe->Idle();
    RunEventLoopFor(2000);
    const qsizetype kept = window == Window::EnterText
                               ? static_cast<QLineEdit*>(box.get())->text().size()
                               : static_cast<QPlainTextEdit*>(box.get())->toPlainText().size();
    return kept == length + 20 ? "all text kept" : "TEXT LOST: kept " + std::to_string(kept);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_freeze [--bare] <input> | --list\n");
        return 2;
    }
    const bool bare = argc > 2 && std::strcmp(argv[1], "--bare") == 0;
    const char* name = argv[bare ? 2 : 1];
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const Input& input : kInputs) {
            std::printf("%s\n", input.name);
        }
        return 0;
    }
    const Input* input = nullptr;
    for (const Input& candidate : kInputs) {
        if (std::strcmp(candidate.name, name) == 0) {
            input = &candidate;
        }
    }
    if (input == nullptr) {
        std::fprintf(stderr, "no input named %s\n", name);
        return 2;
    }
    QApplication app(argc, argv);
    hexmonger::bench::SetUpLikeTheProgram();
    // Settings of their own, as at a first run: no text kept by an earlier
    // input is in the window, and the user's own settings are left alone.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    // The main window's stand-in, shown as the explain window's owner.
    QWidget owner;
    owner.resize(640, 480);
    owner.show();

    std::string text = input->make();
    const std::size_t size = text.size();
    // A box takes "\r\n" as one line end: the length the text should keep.
    const qsizetype length =
        QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size();
    if (input->window != Window::ShowBlock) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        text = std::string();
    }
    RunEventLoopFor(500);

    Probe probe;
    g_probe = &probe;
    probe.Start();
    std::string result;
    if (bare) {
        result = BareScript(&owner, input->window, text, length);
    } else
        switch (input->window) {
            case Window::Explain:
                result = ExplainScript(&owner, length);
                break;
            case Window::EnterText:
                result = EnterTextScript(&owner, length);
                break;
            case Window::ShowBlock:
                MarkIdle();  // the box that shows the block is the input's
                result = ShowBlockScript(&owner, text);
                break;
        }
    probe.Stop();
    const double peakMb = (StatusKb("VmHWM") - g_idleKb) / 1024.0;
    const int freezeTarget = size > 1000000 ? 250 : 100;
    const double memoryTarget = 4.0 * static_cast<double>(size) / (1024.0 * 1024.0);
    std::printf(
        "%-27s%s %7zu bytes  longest freeze %7.1f ms (target %d; of it working %.1f, waiting "
        "for a CPU %.1f; idle %.1f)  peak above idle %6.1f MB (target %.2f)  %s\n",
        input->name, bare ? " (bare Qt)" : "", size, probe.LongestMs(), freezeTarget,
        probe.LongestCpuMs(), probe.LongestWaitedMs(), probe.LongestIdleMs(), peakMb, memoryTarget,
        result.c_str());
    return 0;
}
