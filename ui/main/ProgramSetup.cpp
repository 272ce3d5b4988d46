#include "ui/main/ProgramSetup.h"

#include <QApplication>
#include <QFont>
#include <malloc.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace hexmonger {

namespace {

// Qt connects to the user's session bus. Where there is none, the D-Bus
// library would start one for the X display ("autolaunch"): a dbus-launch and
// a dbus-daemon that stay after the program ends. A bus that is there, named
// or at its usual place, is used; where there is none, none is started.
void StartNoSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (runtime != nullptr && runtime[0] == '/' &&
        stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) {
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

void PrepareProcess() {
    // glibc raises its threshold for handing big blocks to the system each
    // time such a block is freed, up to 32 MB; explaining a long text frees
    // lists of tens of megabytes, after which the next text's lists come from
    // the heap and stay there, freed or not, beside the shown ones. A fixed
    // threshold (glibc's starting one) gives every big list back when freed:
    // a quarter off the peak memory of re-explaining a megabyte.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    StartNoSessionBus();
}

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Hexmonger"));
    // The designs are laid out for a small 8-point dialog font.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    // The main window's design has its menu bar in the window. A menu bar
    // of the desktop's own (a global menu) would also cost a question to the
    // session bus, answered before the window can be drawn.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

}  // namespace hexmonger
