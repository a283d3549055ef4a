// first_map TIMEOUT_MS PROGRAM [ARGS...]
// Starts PROGRAM and prints, once the X server maps its first top-level window:
//   MILLISECONDS PID WINDOW
// the time from just before the program's exec to the MapNotify event, the program's process id
// and the window's id; the program goes on running. The map is seen as the server reports it,
// through SubstructureNotify on the root window, not by polling. Windows the program maps and
// that no player sees (override-redirect pop-ups, probes smaller than 64 x 64) are passed over.
// The program's standard output goes to first_map's standard error, so that a reader of the line
// above is not kept waiting for the program to end.
// Exits 1 when the program ends or TIMEOUT_MS passes first.
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kSmallestPlayerWindow = 64;

bool IsPlayerWindow(Display* display, const XMapEvent& map) {
    if (map.override_redirect) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, map.window, &attributes) == 0) {
        return false;  // destroyed already
    }
    return attributes.width >= kSmallestPlayerWindow && attributes.height >= kSmallestPlayerWindow;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_map TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[1]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_map: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    posix_spawn_file_actions_t outputToStderr;
    posix_spawn_file_actions_init(&outputToStderr);
    posix_spawn_file_actions_adddup2(&outputToStderr, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[2], &outputToStderr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "first_map: cannot start %s\n", argv[2]);
        return 1;
    }
    const Clock::time_point deadline = started + timeout;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && IsPlayerWindow(display, event.xmap)) {
                const Clock::time_point mapped = Clock::now();
                const double ms =
                    std::chrono::duration<double, std::milli>(mapped - started).count();
                std::printf("%.2f %d 0x%lx\n", ms, static_cast<int>(pid), event.xmap.window);
                return 0;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_map: %s ended before mapping a window\n", argv[2]);
            return 1;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "first_map: no window of %s within %s ms\n", argv[2], argv[1]);
            return 1;
        }
        // Wake at least every 50 ms to notice a program that ended without a window.
        poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 50)));
    }
}
