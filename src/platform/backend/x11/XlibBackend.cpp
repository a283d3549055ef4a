#include "platform/backend/x11/XlibBackend.h"

#include "platform/TickCount.h"
#include "platform/backend/desktop/ConnectRetry.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ScreenBlowUp.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <unistd.h>

// Last: Xlib's macros must not reach the project's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace quinterra {

// OpenWindow fills this by position from the reply for kAtomNames, so a new field needs a name at
// the same place there and one more element in that assignment.
struct XlibBackend::Atoms {
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom utf8String;
    Atom netWmName;
    Atom netWmIconName;
    Atom netWmPid;
    Atom netWmWindowType;
    Atom netWmWindowTypeNormal;
    Atom netActiveWindow;
    Atom netWorkArea;
};

namespace {

// Every atom the window uses, in the order of Atoms' fields, made in one round trip.
constexpr const char* kAtomNames[] = {
    "WM_PROTOCOLS",       "WM_DELETE_WINDOW", "UTF8_STRING",         "_NET_WM_NAME",
    "_NET_WM_ICON_NAME",  "_NET_WM_PID",      "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_ACTIVE_WINDOW", "_NET_WORKAREA",
};
constexpr int kAtomCount = static_cast<int>(std::size(kAtomNames));

// The class under which desktops file the window, the name of its desktop entry.
constexpr char kWindowClass[] = "quinterra";

// The most window pixels of one put: a band of this many, or one screen row where a row at the
// window's scale holds more. Small enough to stay in the processor's cache; a put of a card's
// place at scale 3 fits whole.
constexpr std::size_t kBandPixels = 16 * 1024;

constexpr long kEventMask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                            ButtonReleaseMask | Button1MotionMask | KeyPressMask |
                            KeyReleaseMask;

// Division that rounds down instead of towards zero. With divisor 3, -1 gives -1 where plain
// division gives 0, so a point just left of the picture does not count as column 0; -3 gives -1
// and 7 gives 2 either way.
int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// What the process-wide handlers saw while the window was open, for the window to act on at its
// next wait: a handler may make no request, and Xlib's own ones end the process, saving nothing.
std::string serverFailure;
bool connectionLost = false;
::Window openWindow = 0;

constexpr char kWindowDestroyed[] = "another program destroyed the window";

int OnServerError(Display* display, XErrorEvent* event) {
    // A request for our window can fail before the server's word that it was destroyed comes.
    if (serverFailure.empty() && openWindow != 0 && event->resourceid == openWindow &&
        (event->error_code == BadWindow || event->error_code == BadDrawable)) {
        serverFailure = kWindowDestroyed;
    }
    if (serverFailure.empty()) {
        char text[256] = "";
        XGetErrorText(display, event->error_code, text, sizeof(text));
        serverFailure = "the X server refused a request of the window: " + std::string(text) +
                        " (request " + std::to_string(event->request_code) + "." +
                        std::to_string(event->minor_code) + ")";
    }
    return 0;
}

int OnConnectionLost(Display*) {
    connectionLost = true;
    return 0;
}

// Returning, where Xlib's own handler exits, lets the program close as usual: the calls made on
// the broken connection from here on return at once.
void AfterConnectionLost(Display*, void*) {}

// Our pixels are 0x00RRGGBB words; the server must take them as they are.
bool TakesOurPixels(Display* display) {
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const int depth = DefaultDepth(display, DefaultScreen(display));
    if (visual->c_class != TrueColor || visual->red_mask != 0xff0000 ||
        visual->green_mask != 0x00ff00 || visual->blue_mask != 0x0000ff ||
        ImageByteOrder(display) != LSBFirst) {
        return false;
    }
    // Depth does not tell how pixels are stored: a depth of 24 may use 24 or 32 bits for each
    // pixel. The frame is written as 32-bit words, so the default depth must have a 32-bit format.
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool wordPerPixel = false;
    for (int i = 0; i < count; ++i) {
        wordPerPixel |= formats[i].depth == depth && formats[i].bits_per_pixel == 32;
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return wordPerPixel;
}

// The desktop's work area (the screen less its panels) where the desktop names one.
Rect WorkArea(Display* display, Atom netWorkArea) {
    const int screen = DefaultScreen(display);
    Rect area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for four items from the start of the property, which holds four for each virtual
    // desktop, so the first desktop's area is the one used. If the property is absent or has
    // another shape, the whole screen stands.
    if (XGetWindowProperty(display, RootWindow(display, screen), netWorkArea, 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        // Xlib hands out format 32 data as an array of long, also where long has 64 bits. The
        // values are left, top, width and height: 0, 30, 1920, 1050 becomes the rectangle 0, 30,
        // 1920, 1080.
        const auto* values = reinterpret_cast<const long*>(data);
        area = {static_cast<int>(values[0]), static_cast<int>(values[1]),
                static_cast<int>(values[0] + values[2]), static_cast<int>(values[1] + values[3])};
    }
    if (data != nullptr) {
        XFree(data);
    }
    return area;
}

// For a 240 x 320 screen and a usable area of 1920 x 1050, the width allows 1904 / 240 = 7 and the
// height 1002 / 320 = 3, so the scale is 3. An area too small for even one screen still gives 1.
int LargestScaleThatFits(Size screen, const Rect& usable) {
    // Leave room for the window's own frame.
    const int byWidth = (usable.Width() - 16) / screen.width;
    const int byHeight = (usable.Height() - 48) / screen.height;
    return std::max(1, std::min(byWidth, byHeight));
}

int VirtualKeyOf(KeySym key) {
    if (key >= XK_a && key <= XK_z) {
        return 'A' + static_cast<int>(key - XK_a);
    }
    if (key >= XK_A && key <= XK_Z) {
        return 'A' + static_cast<int>(key - XK_A);
    }
    if (key >= XK_0 && key <= XK_9) {
        return '0' + static_cast<int>(key - XK_0);
    }
    switch (key) {
        case XK_Return:
        case XK_KP_Enter:
            return VK_RETURN;
        case XK_Escape:
            return VK_ESCAPE;
        case XK_BackSpace:
            return VK_BACK;
        case XK_Delete:
        case XK_KP_Delete:
            return VK_DELETE;
        case XK_Tab:
        case XK_ISO_Left_Tab:  // Tab with Shift held
            return VK_TAB;
        case XK_space:
            return VK_SPACE;
        case XK_Left:
        case XK_KP_Left:
            return VK_LEFT;
        case XK_Right:
        case XK_KP_Right:
            return VK_RIGHT;
        case XK_Up:
        case XK_KP_Up:
            return VK_UP;
        case XK_Down:
        case XK_KP_Down:
            return VK_DOWN;
        case XK_Home:
        case XK_KP_Home:
            return VK_HOME;
        case XK_Page_Up:
        case XK_KP_Page_Up:
            return VK_PRIOR;
        case XK_Page_Down:
        case XK_KP_Page_Down:
            return VK_NEXT;
        case XK_F10:
            return VK_F10;
        default:
            return 0;
    }
}

// The printable characters of a key's Latin-1 text, as UTF-8.
std::string TypedText(const char* latin1, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(latin1[i]);
        // Control characters are dropped in both ranges, so Return, Backspace and Escape reach the
        // program as keys only and not a second time as text.
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0)) {
            continue;
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Latin-1 codes equal the Unicode ones and need two bytes from 0x80 on: 0xe9 gives
            // 0xc0 | 3 = 0xc3, then 0x80 | 0x29 = 0xa9.
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return text;
}

}  // namespace

std::unique_ptr<XlibBackend> XlibBackend::Create(const DesktopWindowRequest& request,
                                                 std::string& error) {
    const char* name = XDisplayName(nullptr);
    if (name == nullptr || *name == '\0') {
        error = "DISPLAY names no X display";
        return nullptr;
    }
    Display* display = nullptr;
    ConnectRetry::Connect([&display] { return (display = XOpenDisplay(nullptr)) != nullptr; });
    if (display == nullptr) {
        error = std::string("cannot reach the X display \"") + name + "\"";
        return nullptr;
    }
    if (!TakesOurPixels(display)) {
        XCloseDisplay(display);
        error = "the X display is not 24-bit true colour";
        return nullptr;
    }
    std::unique_ptr<XlibBackend> backend(new XlibBackend(display, request.screen));
    if (!backend->OpenWindow(request.scale, error)) {
        return nullptr;
    }
    return backend;
}

XlibBackend::XlibBackend(Display* display, Size screen)
    : display_(display),
      connection_([display] {
          XCloseDisplay(display);
          openWindow = 0;
          XSetErrorHandler(nullptr);
          XSetIOErrorHandler(nullptr);
      }),
      screen_(screen),
      started_(std::chrono::steady_clock::now()),
      atoms_(std::make_unique<Atoms>()) {
    serverFailure.clear();
    connectionLost = false;
    XSetErrorHandler(OnServerError);
    XSetIOErrorHandler(OnConnectionLost);
    XSetIOErrorExitHandler(display_, AfterConnectionLost, nullptr);
}

bool XlibBackend::OpenWindow(int scale, std::string& error) {
    Atom atoms[kAtomCount] = {};
    if (XInternAtoms(display_, const_cast<char**>(kAtomNames), kAtomCount, False, atoms) == 0) {
        error = "the X server made no atoms";
        return false;
    }
    *atoms_ = {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],
               atoms[5], atoms[6], atoms[7], atoms[8], atoms[9]};
    static_assert(kAtomCount == 10, "one field of Atoms for each name");
    if (pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "no pipe to wake the window";
        return false;
    }
    wakeOwner_.Own([this] {
        close(wakeFds_[0]);
        close(wakeFds_[1]);
    });
    const int screenNumber = DefaultScreen(display_);
    const Rect usable = WorkArea(display_, atoms_->netWorkArea);
    const int wanted = scale > 0 ? scale : LargestScaleThatFits(screen_, usable);
    const int fitting = ScaleFor({screen_.width * wanted, screen_.height * wanted});
    windowSize_ = {screen_.width * fitting, screen_.height * fitting};
    const Point at{(DisplayWidth(display_, screenNumber) - windowSize_.width) / 2,
                   (DisplayHeight(display_, screenNumber) - windowSize_.height) / 2};

    // No background: every pixel of the window is drawn by Redraw, the letterbox as the picture,
    // so the server paints nothing before it (no black flash when the window is mapped or grows).
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = kEventMask;
    window_ = XCreateWindow(display_, RootWindow(display_, screenNumber), at.x, at.y,
                            static_cast<unsigned>(windowSize_.width),
                            static_cast<unsigned>(windowSize_.height), 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    openWindow = window_;
    windowOwner_.Own([this] {
        if (!windowDestroyed_) {
            XDestroyWindow(display_, window_);
        }
    });
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    gcOwner_.Own([this] {
        if (gc_ != nullptr) {
            XFreeGC(display_, gc_);
        }
    });
    XSetForeground(display_, gc_, BlackPixel(display_, screenNumber));

    // The hints a window manager reads when the window is mapped: a normal top-level window,
    // transient for no one, resizable but no smaller than one screen, placed where we put it.
    XSizeHints sizeHints{};
    sizeHints.flags = USPosition | PMinSize;
    sizeHints.x = at.x;
    sizeHints.y = at.y;
    sizeHints.min_width = screen_.width;
    sizeHints.min_height = screen_.height;
    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XClassHint classHint{const_cast<char*>(kWindowClass), const_cast<char*>(kWindowClass)};
    XSetWMProperties(display_, window_, nullptr, nullptr, nullptr, 0, &sizeHints, &wmHints,
                     &classHint);
    SetTitle("Quinterra");
    XSetWMProtocols(display_, window_, &atoms_->wmDeleteWindow, 1);
    const long pid = getpid();
    XChangeProperty(display_, window_, atoms_->netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XChangeProperty(display_, window_, atoms_->netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms_->netWmWindowTypeNormal), 1);
    if (!MakeBands(fitting)) {
        error = "no memory for the window's picture";
        return false;
    }
    PlacePicture();
    // Mapped at the first wait for events, once the first screen is drawn (MapOnce); the server
    // makes the window meanwhile.
    XFlush(display_);
    return true;
}

XlibBackend::~XlibBackend() = default;

// Milliseconds since the backend was made, wrapping to 0 after about 49.7 days. Compare ticks by
// their signed difference, as WaitForEvents does.
std::uint32_t XlibBackend::Now() {
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Only queues the requests; OpenWindow and TitleChanged flush them.
void XlibBackend::SetTitle(std::string_view title) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
    const int length = static_cast<int>(title.size());
    // The old names for older window managers, the UTF-8 ones for the rest.
    XChangeProperty(display_, window_, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
    XChangeProperty(display_, window_, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace, bytes,
                    length);
    XChangeProperty(display_, window_, atoms_->netWmName, atoms_->utf8String, 8, PropModeReplace,
                    bytes, length);
    XChangeProperty(display_, window_, atoms_->netWmIconName, atoms_->utf8String, 8,
                    PropModeReplace, bytes, length);
}

int XlibBackend::ScaleFor(Size window) const {
    // A window larger than the display shows no more of the picture than the display can: the
    // scale stops there, so that no window size makes the picture sent at each redraw larger
    // than the display.
    const int screenNumber = DefaultScreen(display_);
    const int width = std::min(window.width, DisplayWidth(display_, screenNumber));
    const int height = std::min(window.height, DisplayHeight(display_, screenNumber));
    return std::max(1, std::min(width / screen_.width, height / screen_.height));
}

void XlibBackend::PlacePicture() {
    origin_ = {(windowSize_.width - screen_.width * scale_) / 2,
               (windowSize_.height - screen_.height * scale_) / 2};
}

bool XlibBackend::MakeBands(int scale) {
    const std::size_t rowPixels = static_cast<std::size_t>(screen_.width) * scale * scale;
    const std::size_t pixels = std::max(kBandPixels, rowPixels);
    std::unique_ptr<std::uint32_t[]> bands(new (std::nothrow) std::uint32_t[pixels]);
    if (!bands) {
        return false;
    }
    bands_ = std::move(bands);
    bandPixels_ = pixels;
    scale_ = scale;
    return true;
}

bool XlibBackend::Broken() const {
    return connectionLost || windowDestroyed_ || !serverFailure.empty();
}

void XlibBackend::PutPicture(const Bitmap& screen, std::span<const Rect> areas) {
    const Rect whole{0, 0, screen_.width, screen_.height};
    // The picture alone, at the window's scale: the letterbox is drawn around it.
    const ScreenBlowUp blowUp(screen_, {screen_.width * scale_, screen_.height * scale_});
    Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    XImage band{};
    band.format = ZPixmap;
    band.data = reinterpret_cast<char*>(bands_.get());
    band.byte_order = LSBFirst;
    band.bitmap_unit = 32;
    band.bitmap_bit_order = LSBFirst;
    band.bitmap_pad = 32;
    band.depth = DefaultDepth(display_, DefaultScreen(display_));
    band.bits_per_pixel = 32;
    band.red_mask = visual->red_mask;
    band.green_mask = visual->green_mask;
    band.blue_mask = visual->blue_mask;
    for (const Rect& changed : areas) {
        Rect area;
        if (!IntersectRect(area, changed, whole)) {
            continue;
        }
        // Whole screen rows in each band; the buffer holds at least one.
        const std::size_t rowPixels = static_cast<std::size_t>(area.Width()) * scale_ * scale_;
        const int rows = static_cast<int>(bandPixels_ / rowPixels);
        for (int top = area.top; top < area.bottom; top += rows) {
            const Rect part{area.left, top, area.right, std::min(area.bottom, top + rows)};
            const Point at{part.left * scale_, part.top * scale_};
            band.width = part.Width() * scale_;
            band.height = part.Height() * scale_;
            band.bytes_per_line = band.width * static_cast<int>(sizeof(std::uint32_t));
            XInitImage(&band);
            blowUp.Copy(screen, part, bands_.get(), band.bytes_per_line, at);
            // Xlib has sent the pixels, or copied them, when it returns: the buffer is free.
            XPutImage(display_, window_, gc_, &band, 0, 0, origin_.x + at.x, origin_.y + at.y,
                      static_cast<unsigned>(band.width), static_cast<unsigned>(band.height));
        }
    }
    XFlush(display_);
}

void XlibBackend::Present(const Bitmap& screen, std::span<const Rect> changed) {
    lastScreen_ = &screen;
    if (Broken()) {
        return;  // the program is closing; nothing reaches the window any more
    }
    PutPicture(screen, changed);
}

void XlibBackend::Redraw() {
    if (Broken()) {
        return;
    }
    const Rect picture{origin_.x, origin_.y, origin_.x + screen_.width * scale_,
                       origin_.y + screen_.height * scale_};
    // The letterbox: the window around the picture.
    const XRectangle bars[] = {
        {0, 0, static_cast<unsigned short>(std::max(0, windowSize_.width)),
         static_cast<unsigned short>(std::max(0, picture.top))},
        {0, static_cast<short>(picture.bottom),
         static_cast<unsigned short>(std::max(0, windowSize_.width)),
         static_cast<unsigned short>(std::max(0, windowSize_.height - picture.bottom))},
        {0, static_cast<short>(picture.top), static_cast<unsigned short>(std::max(0, picture.left)),
         static_cast<unsigned short>(picture.Height())},
        {static_cast<short>(picture.right), static_cast<short>(picture.top),
         static_cast<unsigned short>(std::max(0, windowSize_.width - picture.right)),
         static_cast<unsigned short>(picture.Height())},
    };
    XFillRectangles(display_, window_, gc_, const_cast<XRectangle*>(bars),
                    static_cast<int>(std::size(bars)));
    const Desktop* desktop = Desktop::Current();
    const Bitmap* screen = lastScreen_ != nullptr ? lastScreen_
                           : desktop != nullptr   ? &desktop->Screen()
                                                  : nullptr;
    if (screen == nullptr) {
        XFlush(display_);
        return;
    }
    const Rect whole{0, 0, screen_.width, screen_.height};
    PutPicture(*screen, {&whole, 1});
}

void XlibBackend::NoteServerTrouble() {
    if (connectionLost) {
        Fail("the connection to the X display was lost");
    } else if (!serverFailure.empty()) {
        Fail(serverFailure);
    }
}

void XlibBackend::MapOnce() {
    if (mapped_) {
        return;
    }
    mapped_ = true;
    // The picture follows the map in bands, which the server may read apart, letting another
    // client see the window between them; holding the server for those few requests shows it
    // whole from its map on where no window manager stands between. Under one, the window is
    // shown later and its Expose draws it.
    XGrabServer(display_);
    XMapWindow(display_, window_);
    drawnFrom_ = NextRequest(display_);
    Redraw();
    XUngrabServer(display_);
    XFlush(display_);
}

bool XlibBackend::WaitForEvents(std::optional<std::uint32_t> dueTick) {
    NoteServerTrouble();
    if (TakeCloseStep()) {
        return true;
    }
    if (Broken()) {
        return false;  // no input can come from a window that is gone
    }
    MapOnce();
    std::uint32_t now = Now();
    const auto tickNear = [&] {
        return dueTick && static_cast<std::int32_t>(*dueTick - now) <=
                              static_cast<std::int32_t>(kTickMilliseconds);
    };
    // A drag runs the animation timer: while the stylus is down and a tick is near, what the
    // server sends waits for that tick, which is the first to show a movement. The connection is
    // not watched meanwhile, so that the pointer's movements wake the program once a tick, not
    // once each; a release or a key waits no longer than a tick, and so does a request not yet
    // sent (every picture is sent as it is presented).
    const bool holding = stylus_.IsDown() && tickNear();
    if (!holding) {
        // Sends what the program asked for and reads what has come, once for the whole wait.
        XEventsQueued(display_, QueuedAfterFlush);
    }
    while (true) {
        if (DispatchQueued() || Broken()) {
            return true;
        }
        if (heldMotion_ && !tickNear()) {
            DeliverHeldMotion();
            return true;
        }
        int timeout = -1;
        if (dueTick) {
            timeout = std::max(0, static_cast<int>(static_cast<std::int32_t>(*dueTick - now)));
        }
        pollfd sources[] = {{wakeFds_[0], POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
        const int ready = timeout == 0 ? 0 : poll(sources, holding ? 1 : 2, timeout);
        if (ready == 0) {
            // The tick is due, with what came while the stylus was held.
            if (holding) {
                XEventsQueued(display_, QueuedAfterFlush);
                DispatchQueued();
            }
            DeliverHeldMotion();
            return true;
        }
        if (ready < 0) {
            return true;  // a signal: the loop looks again
        }
        if ((sources[0].revents & POLLIN) != 0) {
            char drained[16];
            while (read(wakeFds_[0], drained, sizeof(drained)) > 0) {
            }
            if (raiseRequested_.exchange(false)) {
                BringToFront();
            }
            if (closeRequested_.exchange(false)) {
                StartClose();
            }
            return true;  // a close's first step comes with the next wait
        }
        XEventsQueued(display_, QueuedAfterReading);
        now = Now();
    }
}

bool XlibBackend::DispatchQueued() {
    bool forProgram = false;
    while (!Broken() && XEventsQueued(display_, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MotionNotify) {
            Dispatch(event);
            continue;
        }
        if (event.type == ButtonPress || event.type == ButtonRelease || event.type == KeyPress) {
            // Input reaches the program in the order it came, movements first.
            DeliverHeldMotion();
        }
        Dispatch(event);
        forProgram = true;
        if (event.type == ButtonPress || event.type == ButtonRelease) {
            // The program takes each press and release before the next: a drag's release and a
            // tap read at one tick are a drop and then a tap, not a tap lost in the drop. What
            // is left stays queued for the next wait, which takes it at once.
            break;
        }
    }
    return forProgram;
}

void XlibBackend::DeliverHeldMotion() {
    if (heldMotion_) {
        const Point at = *heldMotion_;
        heldMotion_.reset();
        stylus_.Moved(at);
    }
}

// With the origin 160, 30 and scale 2, window point 161, 35 is screen point 0, 2, and 159, 30 is
// -1, 0. Points outside the picture are passed on as such, not clamped.
Point XlibBackend::ScreenPointOf(int windowX, int windowY) const {
    return {FloorDiv(windowX - origin_.x, scale_), FloorDiv(windowY - origin_.y, scale_)};
}

void XlibBackend::Dispatch(const XEvent& event) {
    Desktop* desktop = Desktop::Current();
    if (desktop == nullptr) {
        return;
    }
    switch (event.type) {
        case ButtonPress:
            loneAlt_.OtherInput();
            if (event.xbutton.button == Button1) {
                // The server keeps sending the pointer to us while the button is held, also
                // outside the window: a drag that leaves the window goes on.
                const bool doubleTap =
                    doubleClick_.Press(Now(), {event.xbutton.x, event.xbutton.y});
                stylus_.Down(ScreenPointOf(event.xbutton.x, event.xbutton.y), doubleTap);
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1) {
                stylus_.Up(ScreenPointOf(event.xbutton.x, event.xbutton.y));
            }
            break;
        case MotionNotify:
            // Only the latest position matters: the program sees it when it is next woken.
            heldMotion_ = ScreenPointOf(event.xmotion.x, event.xmotion.y);
            break;
        case KeyPress: {
            XKeyEvent key = event.xkey;
            char latin1[16];
            KeySym symbol = NoSymbol;
            const int length = XLookupString(&key, latin1, sizeof(latin1), &symbol, nullptr);
            const bool control = (key.state & ControlMask) != 0;
            if (symbol == XK_Alt_L || symbol == XK_Alt_R) {
                loneAlt_.AltPressed();
                break;
            }
            loneAlt_.OtherInput();
            if (const int virtualKey = VirtualKeyOf(symbol); virtualKey != 0) {
                desktop->InjectKey(virtualKey, control, (key.state & ShiftMask) != 0);
            }
            if (!control) {
                if (const std::string text = TypedText(latin1, length); !text.empty()) {
                    desktop->InjectText(text);
                }
            }
            break;
        }
        case KeyRelease: {
            XKeyEvent key = event.xkey;
            const KeySym symbol = XLookupKeysym(&key, 0);
            if ((symbol == XK_Alt_L || symbol == XK_Alt_R) && loneAlt_.AltReleased()) {
                desktop->InjectKey(VK_MENU, false);
            }
            break;
        }
        case ConfigureNotify: {
            const Size size{event.xconfigure.width, event.xconfigure.height};
            if (size.width == windowSize_.width && size.height == windowSize_.height) {
                break;
            }
            windowSize_ = size;
            // A buffer that cannot be had leaves the picture at the scale it has, letterboxed.
            if (const int scale = ScaleFor(size); scale != scale_) {
                MakeBands(scale);
            }
            PlacePicture();
            break;  // the Expose that follows shows it
        }
        case DestroyNotify:
            if (event.xdestroywindow.window == window_) {
                windowDestroyed_ = true;
                Fail(kWindowDestroyed);
            }
            break;
        case Expose:
            if (event.xexpose.count == 0 && event.xexpose.serial >= drawnFrom_) {
                Redraw();
            }
            break;
        case ClientMessage:
            if (event.xclient.message_type == atoms_->wmProtocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == atoms_->wmDeleteWindow) {
                // The close button ends the program as Ctrl+Q does, a dialog still open first.
                StartClose();
            }
            break;
        default:
            break;
    }
}

void XlibBackend::TitleChanged(std::string_view title) {
    if (Broken()) {
        return;
    }
    SetTitle(title);
    XFlush(display_);
}

void XlibBackend::BringToFront() {
    if (Broken()) {
        return;
    }
    // Mapping again restores an iconified window; the request to the window manager makes it
    // the active one where a manager runs, and the raise puts it in front where none does.
    XMapRaised(display_, window_);
    XEvent activate{};
    activate.xclient.type = ClientMessage;
    activate.xclient.window = window_;
    activate.xclient.message_type = atoms_->netActiveWindow;
    activate.xclient.format = 32;
    activate.xclient.data.l[0] = 1;  // from an application
    activate.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &activate);
    XFlush(display_);
}

void XlibBackend::RequestBringToFront() {
    raiseRequested_ = true;
    Wake();
}

void XlibBackend::RequestClose() {
    closeRequested_ = true;
    Wake();
}

void XlibBackend::Wake() {
    const char wake = 'W';
    // A full pipe wakes the wait already.
    [[maybe_unused]] const ssize_t written = write(wakeFds_[1], &wake, 1);
}

}  // namespace quinterra
