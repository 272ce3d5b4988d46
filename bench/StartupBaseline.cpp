// The toolkit's floor for start-up: a bare Qt Widgets main window, shown, and
// quit from a 0 ms timer. Everything Hexmonger adds to start-up is measured
// against this program.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
