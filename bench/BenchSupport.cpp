#include "bench/BenchSupport.h"

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <fstream>

namespace hexmonger::bench {

namespace {

double Seconds(const rusage& usage) {
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

void SetUpLikeTheProgram() {
    QApplication::setApplicationName(QStringLiteral("Hexmonger"));
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

MessageAnswerer::MessageAnswerer(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool MessageAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            ++m_answered;
            // Pressed once the box's own modal loop runs, like a person would.
            QPointer<QMessageBox> shown(box);
            QTimer::singleShot(0, box, [shown] {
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

void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace hexmonger::bench
