#include "platform/backend/sdl/SdlBackend.h"

#include "platform/TickCount.h"
#include "platform/backend/desktop/ConnectRetry.h"
#include "platform/gfx/ScreenBlowUp.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Messages.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quinterra {
namespace {

// The codes of the event that other threads push with their requests.
constexpr Sint32 kRaiseRequest = 1;
constexpr Sint32 kCloseRequest = 2;

int LargestScaleThatFits(Size screen) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 1;
    }
    // Leave room for the window's own frame.
    const int byWidth = (usable.w - 16) / screen.width;
    const int byHeight = (usable.h - 48) / screen.height;
    return std::max(1, std::min(byWidth, byHeight));
}

// SDL 2.26 asks for a frame through the _MOTIF_WM_HINTS atom, and where no client has made that
// atom yet (under twm, or a bare server) it marks the window transient for the root instead, even a
// window meant to be framed: window managers then give it no frame and no title bar, and it cannot
// be moved. Our window is never anyone's transient, so the mark goes before the window is mapped.
void MakeTopLevel([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XDeleteProperty(info.info.x11.display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
    }
#endif
}

// Where a Wayland compositor is found: a socket handed over, a path, or a name in the runtime
// directory.
bool WaylandReachable() {
    if (SDL_getenv("WAYLAND_SOCKET") != nullptr) {
        return true;
    }
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    if (display != nullptr && display[0] == '/') {
        return true;
    }
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0';
}

// SDL's video drivers in its own order, less Wayland where it cannot be reached: libwayland would
// say so on stderr ("XDG_RUNTIME_DIR is invalid or not set") before SDL moved on to the next.
// Empty when SDL may try them all.
std::string DriversToTry() {
    if (WaylandReachable()) {
        return {};
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name != nullptr && std::string_view(name) != "wayland") {
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
        }
    }
    return drivers;
}

int VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_F10:
            return VK_F10;
        default:
            return 0;
    }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(Size screen, int scale, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A whole-factor blow-up of a 240 x 320 screen, redrawn only when it changes, needs no GPU.
    // The window's own framebuffer opens in well under a millisecond, where an OpenGL one costs
    // about 80 ms of driver loading and recreates the window first. The environment
    // (SDL_FRAMEBUFFER_ACCELERATION) can still choose another.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A tap is never lost: SDL drops a press that comes within 10 ms of the window gaining focus
    // (when it was brought forward, say) unless clicks may pass through.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The program takes the signals that end it itself, and closes as at the close button.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL_VIDEODRIVER, where the user sets it, chooses instead.
    if (const std::string drivers = DriversToTry(); !drivers.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // A busy X server can turn a connection away for a moment, as the X11 back end knows.
    const bool started = ConnectRetry::Connect([] { return SDL_Init(SDL_INIT_VIDEO) == 0; });
    if (!started) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a player would wait for a
    // window that never comes. They serve only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_Quit();
        error = "no display found";
        return nullptr;
    }
    if (scale <= 0) {
        scale = LargestScaleThatFits(screen);
    }
    // Hidden until the first wait for events: a window manager reads the hints when the window
    // is mapped, and by that wait the program has drawn its whole first screen, which is then the
    // first thing the window shows.
    SDL_Window* window = SDL_CreateWindow(
        "Quinterra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width * scale,
        screen.height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window) {
        MakeTopLevel(window);
        // Smaller than one whole screen would crop the title bar, the table and the menu bar.
        SDL_SetWindowMinimumSize(window, screen.width, screen.height);
    }
    if (window == nullptr) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, screen));
}

SdlBackend::SdlBackend(SDL_Window* window, Size screen)
    : window_(window), screen_(screen), requestEvent_(SDL_RegisterEvents(1)) {}

SdlBackend::~SdlBackend() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::uint32_t SdlBackend::Now() {
    return static_cast<std::uint32_t>(SDL_GetTicks());
}

bool SdlBackend::WaitForEvents(std::optional<std::uint32_t> dueTick) {
    if (TakeCloseStep()) {
        return true;
    }
    if (!shown_) {
        shown_ = true;
        SDL_ShowWindow(window_);  // its Expose draws the screen
    }
    while (true) {
        const std::uint32_t now = Now();
        const auto remaining = dueTick ? static_cast<std::int32_t>(*dueTick - now) : 0;
        // A drag runs the animation timer: while a tick is near, a movement waits for it, the
        // first tick to show it, so that movements do not wake the program several times a tick.
        const bool tickNear = dueTick && remaining <= static_cast<std::int32_t>(kTickMilliseconds);
        if (heldMotion_ && !tickNear) {
            DeliverHeldMotion();
            return true;
        }
        SDL_Event event;
        const int got =
            !dueTick ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, std::max(0, remaining));
        if (got == 0) {
            DeliverHeldMotion();
            return true;  // the timer is due
        }
        // What that wait gathered, without gathering again for each event.
        bool forProgram = Handle(event);
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            forProgram = Handle(event) || forProgram;
        }
        if (forProgram) {
            return true;
        }
    }
}

bool SdlBackend::Handle(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // Only the latest position matters: the program sees it when it is next woken.
        heldMotion_ = ScreenPointOf(event.motion.x, event.motion.y);
        return false;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
        event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) {
        // Input reaches the program in the order it came, movements first.
        DeliverHeldMotion();
    }
    Dispatch(event);
    return true;
}

void SdlBackend::DeliverHeldMotion() {
    if (heldMotion_) {
        const Point at = *heldMotion_;
        heldMotion_.reset();
        stylus_.Moved(at);
    }
}

Point SdlBackend::ScreenPointOf(int windowX, int windowY) const {
    // The picture lies where Draw puts it.
    Size window;
    SDL_GetWindowSize(window_, &window.width, &window.height);
    return ScreenBlowUp(screen_, window).ScreenPoint({windowX, windowY});
}

void SdlBackend::Dispatch(const SDL_Event& event) {
    Desktop* desktop = Desktop::Current();
    if (desktop == nullptr) {
        return;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            loneAlt_.OtherInput();
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Keep the stylus when a drag leaves the window.
                SDL_CaptureMouse(SDL_TRUE);
                stylus_.Down(ScreenPointOf(event.button.x, event.button.y),
                             event.button.clicks >= 2);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT &&
                stylus_.Up(ScreenPointOf(event.button.x, event.button.y))) {
                SDL_CaptureMouse(SDL_FALSE);
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode symbol = event.key.keysym.sym;
            if (symbol == SDLK_LALT || symbol == SDLK_RALT) {
                // Held down, a key repeats: only its first press starts a lone Alt.
                if (event.key.repeat == 0) {
                    loneAlt_.AltPressed();
                }
                break;
            }
            loneAlt_.OtherInput();
            const int key = VirtualKeyOf(symbol);
            if (key != 0) {
                desktop->InjectKey(key, (event.key.keysym.mod & KMOD_CTRL) != 0,
                                   (event.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            break;
        }
        case SDL_KEYUP:
            if ((event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT) &&
                loneAlt_.AltReleased()) {
                desktop->InjectKey(VK_MENU, false);
            }
            break;
        case SDL_TEXTINPUT:
            if ((SDL_GetModState() & KMOD_CTRL) == 0) {
                desktop->InjectText(event.text.text);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Redraw(desktop->Screen());
            }
            break;
        case SDL_QUIT:
            // The close button ends the program as Ctrl+Q does, a dialog still open first.
            StartClose();
            break;
        default:
            if (event.type == requestEvent_ && event.user.code == kRaiseRequest) {
                BringToFront();
            } else if (event.type == requestEvent_ && event.user.code == kCloseRequest) {
                StartClose();
            }
            break;
    }
}

void SdlBackend::Present(const Bitmap& screen, std::span<const Rect> changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    // A surface that Redraw has not filled holds nothing of the rest of the screen yet.
    if (surface != drawnSurface_ || surface->w != drawnSize_.width ||
        surface->h != drawnSize_.height) {
        Redraw(screen);
        return;
    }
    const std::span<const SDL_Rect> written = Draw(*surface, screen, changed);
    if (!written.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, written.data(), static_cast<int>(written.size()));
    }
}

void SdlBackend::Redraw(const Bitmap& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const Rect whole{0, 0, screen.Width(), screen.Height()};
    Draw(*surface, screen, {&whole, 1});
    SDL_UpdateWindowSurface(window_);
    drawnSurface_ = surface;
    drawnSize_ = {surface->w, surface->h};
}

std::span<const SDL_Rect> SdlBackend::Draw(SDL_Surface& surface, const Bitmap& screen,
                                           std::span<const Rect> changed) {
    written_.clear();
    const ScreenBlowUp blowUp(screen_, {surface.w, surface.h});
    if (SDL_LockSurface(&surface) != 0) {
        return {};
    }
    // The screen's own pixel format is written in place, another one converted from a copy.
    const bool inPlace = surface.format->format == SDL_PIXELFORMAT_RGB888;
    const int pitch = inPlace ? surface.pitch : surface.w * static_cast<int>(sizeof(std::uint32_t));
    if (!inPlace) {
        converted_.resize(static_cast<std::size_t>(surface.w) *
                          static_cast<std::size_t>(surface.h));
    }
    std::uint32_t* pixels =
        inPlace ? static_cast<std::uint32_t*>(surface.pixels) : converted_.data();
    for (const Rect& part : changed) {
        const Rect written = blowUp.Copy(screen, part, pixels, pitch);
        if (IsRectEmpty(written)) {
            continue;
        }
        if (!inPlace) {
            const auto at =
                static_cast<std::size_t>(written.top) * static_cast<std::size_t>(surface.w) +
                static_cast<std::size_t>(written.left);
            SDL_ConvertPixels(written.Width(), written.Height(), SDL_PIXELFORMAT_RGB888,
                              converted_.data() + at, pitch, surface.format->format,
                              static_cast<std::uint8_t*>(surface.pixels) +
                                  written.top * surface.pitch +
                                  written.left * surface.format->BytesPerPixel,
                              surface.pitch);
        }
        written_.push_back({written.left, written.top, written.Width(), written.Height()});
    }
    SDL_UnlockSurface(&surface);
    return written_;
}

void SdlBackend::TitleChanged(std::string_view title) {
    SDL_SetWindowTitle(window_, std::string(title).c_str());
}

void SdlBackend::BringToFront() {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlBackend::RequestBringToFront() {
    SDL_Event event{};
    event.type = requestEvent_;
    event.user.code = kRaiseRequest;
    SDL_PushEvent(&event);
}

void SdlBackend::RequestClose() {
    SDL_Event event{};
    event.type = requestEvent_;
    event.user.code = kCloseRequest;
    SDL_PushEvent(&event);
}

}  // namespace quinterra
