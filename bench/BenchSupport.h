#pragma once

// What the in-process benchmarks of the main window share: the application
// set up as the program sets it up, answers for the message boxes, and the
// process's own memory and CPU figures.

#include <QObject>
#include <string>

class QApplication;

namespace hexmonger::bench {

/** The application's name and its 8-point dialog font, as the program sets them. */
void SetUpLikeTheProgram();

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

/** Runs the event loop for `ms` milliseconds. */
void RunEventLoopFor(int ms);

}  // namespace hexmonger::bench
