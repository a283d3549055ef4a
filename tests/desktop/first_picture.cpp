// first_picture OUTPUT.ppm PROGRAM [ARGS...]
// Starts PROGRAM and, the moment the X server maps its first top-level window, copies what that
// window shows into OUTPUT.ppm (binary PPM), then ends the program with SIGTERM. The map is seen
// as the server reports it, through SubstructureNotify on the root window, and the picture is
// asked for as soon as that report arrives, so a window mapped before it is drawn shows as such.
// Exits 1 when the program ends, or 10 s pass, before a window is mapped.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

bool WritePicture(Display* display, Window window, const char* path) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr;
    if (written) {
        std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned char rgb[] = {static_cast<unsigned char>(pixel >> 16),
                                             static_cast<unsigned char>(pixel >> 8),
                                             static_cast<unsigned char>(pixel)};
                written = std::fwrite(rgb, 1, 3, file) == 3 && written;
            }
        }
        written = std::fclose(file) == 0 && written;
    }
    XDestroyImage(image);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_picture OUTPUT.ppm PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_picture: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "first_picture: cannot start %s\n", argv[2]);
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int result = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (result < 0) {
        while (result < 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                result = WritePicture(display, event.xmap.window, argv[1]) ? 0 : 1;
            }
        }
        int status = 0;
        if (result < 0 && waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_picture: %s ended before mapping a window\n", argv[2]);
            return 1;
        }
        if (result < 0 && std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "first_picture: no window of %s within 10 s\n", argv[2]);
            result = 1;
        }
        if (result < 0) {
            poll(&connection, 1, 50);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}
