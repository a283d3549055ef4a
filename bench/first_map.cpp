// first_map TIMEOUT_MS PROGRAM [ARGS...]
// Starts PROGRAM and prints, once its first top-level window is mapped and holds a drawn frame:
//   MAP_MS FRAME_MS PID WINDOW
// the times from just before the program's exec to the X server's MapNotify of that window and
// to its first drawn frame, the program's process id and the window's id; the program goes on
// running. Windows the program maps and that no player sees (override-redirect pop-ups, probes
// smaller than 64 x 64) are passed over.
// The first drawn frame is the first damage to the window, or to a window inside it, after which
// the window holds more than one colour: the background the server paints at the map is not a
// frame, a table with its cards is. Both are seen as the server reports them (SubstructureNotify
// on the root window and each window, and DAMAGE objects on every window), not by polling; after
// each damage the window's pixels are read back through shared memory, which costs the server a
// copy of the window and no transfer through the socket.
// The program's standard output goes to first_map's standard error, so that a reader of the line
// above is not kept waiting for the program to end.
// Exits 1 when the program ends or TIMEOUT_MS passes first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmallestPlayerWindow = 64;

// Windows come and go under the listener: a request about one destroyed meanwhile is answered
// with an error, which only means that window is no longer of interest.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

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

// The window's pixels, read through a shared-memory image of its size.
class WindowPixels {
public:
    WindowPixels(Display* display, Window window, const XWindowAttributes& attributes)
        : display_(display), window_(window), width_(attributes.width), height_(attributes.height) {
        image_ =
            XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &shm_, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height));
        if (image_ == nullptr) {
            return;
        }
        shm_.shmid = shmget(IPC_PRIVATE,
                            static_cast<std::size_t>(image_->bytes_per_line) *
                                static_cast<std::size_t>(image_->height),
                            IPC_CREAT | 0600);
        if (shm_.shmid < 0) {
            return;
        }
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides have let go
        if (shm_.shmaddr == reinterpret_cast<char*>(-1)) {
            shm_.shmaddr = image_->data = nullptr;
            return;
        }
        shm_.readOnly = False;
        attached_ = XShmAttach(display, &shm_) != 0;
        mask_ = attributes.visual->red_mask | attributes.visual->green_mask |
                attributes.visual->blue_mask;
    }
    ~WindowPixels() {
        if (attached_) {
            XShmDetach(display_, &shm_);
            XSync(display_, False);
        }
        if (shm_.shmaddr != nullptr) {
            shmdt(shm_.shmaddr);
        }
        if (image_ != nullptr) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
    }
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    bool Fits(const XWindowAttributes& attributes) const {
        return attributes.width == width_ && attributes.height == height_;
    }

    // Whether the window now holds more than one colour.
    bool HoldsAFrame() {
        if (!attached_ || XShmGetImage(display_, window_, image_, 0, 0, AllPlanes) == 0) {
            return false;
        }
        const auto first = XGetPixel(image_, 0, 0) & mask_;
        for (int y = 0; y < image_->height; ++y) {
            if (image_->bits_per_pixel == 32) {
                const char* row =
                    image_->data + static_cast<std::ptrdiff_t>(y) * image_->bytes_per_line;
                for (int x = 0; x < image_->width; ++x) {
                    std::uint32_t pixel = 0;
                    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                    if ((pixel & mask_) != first) {
                        return true;
                    }
                }
            } else {
                for (int x = 0; x < image_->width; ++x) {
                    if ((XGetPixel(image_, x, y) & mask_) != first) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    Display* display_;
    Window window_;
    int width_;
    int height_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool attached_ = false;
    unsigned long mask_ = 0;
};

class Listener {
public:
    Listener(Display* display, int damageEvent) : display_(display), damageEvent_(damageEvent) {}

    // Follows a window and everything inside it: its damage, and its children's birth (those born
    // before the listener heard of their parent are asked for).
    void Follow(Window window, Window topLevel) {
        XSelectInput(display_, window, SubstructureNotifyMask);
        XDamageCreate(display_, window, XDamageReportNonEmpty);
        topLevelOf_[window] = topLevel;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count; ++i) {
                Follow(children[i], topLevel);
            }
            XFree(children);
        }
    }

    // Handles one event; answers the moment the program's first frame was seen, if it was.
    std::optional<Clock::time_point> Handle(const XEvent& event, Clock::time_point at) {
        if (event.type == CreateNotify) {
            const XCreateWindowEvent& created = event.xcreatewindow;
            const auto parent = topLevelOf_.find(created.parent);
            Follow(created.window, parent == topLevelOf_.end() ? created.window : parent->second);
        } else if (event.type == DestroyNotify) {
            topLevelOf_.erase(event.xdestroywindow.window);
        } else if (event.type == MapNotify && !mapped_ &&
                   event.xmap.event == DefaultRootWindow(display_) &&
                   IsPlayerWindow(display_, event.xmap)) {
            mapped_ = at;
            window_ = event.xmap.window;
            // Drawn before the listener's damage object took note, perhaps.
            if (HoldsAFrame()) {
                return at;
            }
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display_, damage.damage, None, None);
            const auto topLevel = topLevelOf_.find(damage.drawable);
            if (mapped_ && topLevel != topLevelOf_.end() && topLevel->second == window_ &&
                HoldsAFrame()) {
                return at;
            }
        }
        return std::nullopt;
    }

    // Whether the player's window holds more than one colour, at its size now.
    bool HoldsAFrame() {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window_, &attributes) == 0) {
            return false;
        }
        if (!pixels_ || !pixels_->Fits(attributes)) {
            pixels_.reset();
            pixels_.emplace(display_, window_, attributes);
        }
        return pixels_->HoldsAFrame();
    }

    std::optional<Clock::time_point> Mapped() const { return mapped_; }
    Window PlayerWindow() const { return window_; }

private:
    Display* display_;
    int damageEvent_;
    std::map<Window, Window> topLevelOf_;
    std::optional<Clock::time_point> mapped_;
    Window window_ = None;
    std::optional<WindowPixels> pixels_;
};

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
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XShmQueryExtension(display)) {
        std::fprintf(stderr, "first_map: the X server has no DAMAGE or MIT-SHM extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    Listener listener(display, damageEvent);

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
    const auto since = [started](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - started).count();
    };
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (const auto frame = listener.Handle(event, Clock::now())) {
                std::printf("%.2f %.2f %d 0x%lx\n", since(*listener.Mapped()), since(*frame),
                            static_cast<int>(pid), listener.PlayerWindow());
                return 0;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_map: %s ended before drawing a window\n", argv[2]);
            return 1;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            std::fprintf(stderr, "first_map: no %s of %s within %s ms\n",
                         listener.Mapped() ? "drawn frame" : "window", argv[2], argv[1]);
            return 1;
        }
        // Wake at least every 50 ms to notice a program that ended without a window.
        poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 50)));
    }
}
