// bare_window WIDTH HEIGHT
// The least an Xlib program does to show a picture: opens the display, makes a window of that
// size and a shared-memory image of two colours (a green table, one white card), maps the window
// and puts the image once it is mapped, then waits for events until it is ended. bench/compare.sh
// measures it as it measures the games, as the floor of exec to first frame and of memory.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || width <= 0 || height <= 0 || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "bare_window: no display with MIT-SHM, or no size\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
    XSelectInput(display, window, StructureNotifyMask);
    XShmSegmentInfo shm{};
    XImage* image = XShmCreateImage(
        display, visual, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
        &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr || image->bits_per_pixel != 32) {
        std::fprintf(stderr, "bare_window: the screen is not of 32-bit pixels\n");
        return 1;
    }
    shm.shmid = shmget(
        IPC_PRIVATE,
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height),
        IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shmctl(shm.shmid, IPC_RMID, nullptr);
    shm.readOnly = True;
    XShmAttach(display, &shm);
    const unsigned long green = visual->green_mask & (visual->green_mask >> 1);
    const unsigned long white = visual->red_mask | visual->green_mask | visual->blue_mask;
    // Whole rows at a time, as a program that cares for its start draws them.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) *
                                                                       image->bytes_per_line);
        std::fill_n(row, width, static_cast<std::uint32_t>(green));
        if (y >= height / 3 && y < height / 2) {
            std::fill_n(row + width / 3, width / 2 - width / 3, static_cast<std::uint32_t>(white));
        }
    }
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XMapWindow(display, window);
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            XShmPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), False);
            XFlush(display);
        }
    }
}
