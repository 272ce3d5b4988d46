/*
 * Helpers for the in-process benchmarks, with no shared state between them. An answerer filters
 * every event of the application to press OK on each message box shown. A one-time watcher waits
 * for a window's first paint. CPU and memory figures come from getrusage and /proc/self/status. A
 * marquee strip moves its text by one character per tick, and a nested event loop waits for a
 * given time.
 */
#include "bench/BenchSupport.h"

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace hexmonger::bench {

namespace {

// Watches a window for its first paint event; the window paints itself
// before its children in the same pass, so the pass is over at the next turn
// of the event loop.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then)) {
        // The watcher is the window's child, so if the window is destroyed first, the watcher and
        // its pending callback go with it.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The filter comes off at the first paint, so `then` runs at most once even though the
            // window paints again.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                // The callback is moved out before deleteLater so the call does not rest on a
                // member of an object already marked for deletion.
                const std::function<void()> then = std::move(m_then);
                deleteLater();
                then();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

double Seconds(const rusage& usage) {
    auto seconds = [](const timeval& t) {
        // For example, 1 s 500000 µs of user time plus 0 s 250000 µs of system time gives 1.75.
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

MessageAnswerer::MessageAnswerer(QObject* parent) : QObject(parent) {
    // Filtering on the application sees the Show event of every box, wherever it was opened.
    qApp->installEventFilter(this);
}

bool MessageAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            ++m_answered;
            // Pressed once the box's own modal loop runs, like a person would.
            QPointer<QMessageBox> shown(box);
            QTimer::singleShot(0, box, [shown] {
                // The QPointer drops the press if the box is already gone; a box without an OK
                // button is counted but left open.
                if (shown != nullptr && shown->button(QMessageBox::Ok) != nullptr) {
                    shown->button(QMessageBox::Ok)->click();
                }
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            // The prefix test needs the colon, so "VmRSS" never matches a longer field name.
            // strtol skips the spaces and stops before " kB".
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage);
}

double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return Seconds(usage);
}

FloorStrip::FloorStrip(QWidget* parent) : QWidget(parent) {
    // Forty copies of a 49-character sentence make 1960 characters.
    for (int i = 0; i < 40; ++i) {
        m_text += QStringLiteral("Thanks to everyone who tried it, and good night. ");
    }
}

void FloorStrip::Tick() {
    // Near the end mid returns fewer than 120 characters; from position 1900 only 60 are drawn.
    m_first = (m_first + 1) % static_cast<int>(m_text.size());
    if (m_draws) {
        update();
    }
}

void FloorStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.drawText(QPointF(2, fontMetrics().ascent() + 4), m_text.mid(m_first, 120));
}

void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

long long EpochMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WhenFirstPainted(QWidget* window, std::function<void()> then) {
    new FirstPaintWatcher(window, std::move(then));
}

}  // namespace hexmonger::bench
