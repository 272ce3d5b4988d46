#pragma once

// What the in-process benchmarks of the main window share: the application
// set up as the program sets it up, answers for the message boxes, and the
// process's own memory and CPU figures.

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QApplication;

namespace hexmonger::bench {

/**
 * Presses OK on every message box as soon as it shows, through the box's own
 * button, so that modal messages run their real course without a person.
 */
class MessageAnswerer : public QObject {
public:
    explicit MessageAnswerer(QObject* parent = nullptr);
    /** How many message boxes have been answered. */
    long Answered() const { return m_answered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long m_answered = 0;
};

/** A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 if it cannot be read. */
long StatusKb(const std::string& field);

/** CPU time (user + system) in seconds: of the whole process, and of the calling thread. */
double ProcessCpuSeconds();
double ThreadCpuSeconds();

/**
 * The floor of a marquee: a strip whose Tick moves one line of text along by
 * a character and has it drawn again (fill, then one drawText); with
 * SetDraws(false) a tick changes nothing on screen.
 */
class FloorStrip : public QWidget {
public:
    explicit FloorStrip(QWidget* parent);
    void Tick();
    void SetDraws(bool draws) { m_draws = draws; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_first = 0;
    bool m_draws = true;
};

/** Runs the event loop for `ms` milliseconds. */
void RunEventLoopFor(int ms);

/**
 * The wall clock in microseconds since the epoch: comparable with the time a
 * shell script took (bash's EPOCHREALTIME) before it started the program.
 */
long long EpochMicros();

/**
 * Calls `then` once, from the event loop, as soon as `window` has been drawn
 * for the first time: its first paint pass, children included, is over and
 * handed to the window system. Under X11 that is after the server exposed it.
 */
void WhenFirstPainted(QWidget* window, std::function<void()> then);

}  // namespace hexmonger::bench
