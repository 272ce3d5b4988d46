// Times a program from its start until a window of its is mapped on the X
// display named by DISPLAY, then ends it. Used to time the real Hexmonger
// binary until its splash screen is up, and until its main window is up (the
// second window it maps), under a virtual X server.
//
// Usage: bench_map_time [--window N] <program> [arguments...]
//   --window N  waits for the N-th window the program maps (default 1)
// Prints one line: map_ms=<ms> width=<px> height=<px> rss_kb=<kB> hwm_kb=<kB>
// (the window's size tells which window came up; the memory is the program's
// at that moment). Exits 1 if the program ends or 30 s pass without that window.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A field of /proc/<pid>/status in kB, or -1.
long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

void EndChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    int wanted = 1;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--window") {
        wanted = std::atoi(argv[2]);
        first = 3;
    }
    if (argc <= first || wanted < 1) {
        std::fprintf(stderr, "usage: %s [--window N] <program> [arguments...]\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    // Every top-level window's mapping is reported to whoever listens on the root.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip makes sure the server has taken the mask before the program starts.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("exec");
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::seconds(30);
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY || --wanted > 0) {
                continue;
            }
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const long rss = StatusKb(child, "VmRSS");
            const long hwm = StatusKb(child, "VmHWM");
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
                connection, xcb_get_geometry(connection, mapped->window), nullptr);
            std::printf("map_ms=%.1f width=%d height=%d rss_kb=%ld hwm_kb=%ld\n", ms,
                        geometry != nullptr ? geometry->width : -1,
                        geometry != nullptr ? geometry->height : -1, rss, hwm);
            free(geometry);
            EndChild(child);
            xcb_disconnect(connection);
            return 0;
        }
        if (xcb_connection_has_error(connection) != 0) {
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before the window was mapped\n");
            xcb_disconnect(connection);
            return 1;
        }
        poll(&watch, 1, 100);
    }
    std::fprintf(stderr, "the window was not mapped within 30 s\n");
    EndChild(child);
    xcb_disconnect(connection);
    return 1;
}
