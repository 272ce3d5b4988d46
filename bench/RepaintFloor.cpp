// The floor for a 20 ms marquee: a bare Qt program whose 20 ms timer moves
// one line of text along by a character and draws it into a strip the size of
// Thank You Mode's; with --no-draw the timer only wakes the program up and
// nothing is drawn, which no marquee can undercut.
//
// Usage: bench_repaint_floor [seconds=10] [--no-draw]

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class Strip : public QWidget {
public:
    explicit Strip(QWidget* parent) : QWidget(parent) {
        for (int i = 0; i < 40; ++i) {
            m_text += QStringLiteral("Thanks to everyone who tried it, and good night. ");
        }
    }
    void Tick() {
        m_first = (m_first + 1) % static_cast<int>(m_text.size());
        if (m_draws) {
            update();
        }
    }
    bool m_draws = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        painter.drawText(QPointF(2, fontMetrics().ascent() + 4), m_text.mid(m_first, 120));
    }

private:
    QString m_text;
    int m_first = 0;
};

}  // namespace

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
    auto* strip = new Strip(&window);
    strip->setGeometry(0, 0, 433, 25);  // 6495 x 375 twips
    strip->m_draws = draws;
    window.show();
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, strip, &Strip::Tick);
    timer.start();

    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const double before = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop run;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &run, &QEventLoop::quit);
    run.exec();
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    std::printf("platform=%s 20 ms timer %s: cpu_percent_of_one_core=%.2f\n",
                qPrintable(QGuiApplication::platformName()),
                draws ? "redrawing one line of text" : "waking up only",
                100.0 * (CpuSeconds() - before) / elapsed);
    return 0;
}
