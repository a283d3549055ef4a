/*
 * Gives programs a Win32-style set of free functions over the current desktop's WindowSystem. A
 * call first looks up the system and, where it takes a window, checks through Live that the handle
 * is still a live one; failing that, it answers false, null, 0 or an empty value. The real work is
 * then passed to the system, while DefWindowProc supplies the behaviour for messages a handler
 * does not take itself. WindowDC ties drawing to this: it draws on the top-level window's surface
 * and reports the changed area when it goes away.
 */
#include "platform/ui/Window.h"

#include "platform/ui/DesktopAccess.h"
#include "platform/ui/MenuBarWindow.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>
#include <cstring>

namespace quinterra {
namespace {

// The live window behind handle on the current desktop, with its system; both null otherwise.
struct Target {
    WindowSystem* system = nullptr;
    WindowObject* window = nullptr;
    // Tests window alone: Resolve fills in system whenever there is a desktop, even when the
    // handle is not live.
    explicit operator bool() const { return window != nullptr; }
};

// The answer holds only until code that can destroy windows runs; after that the handle has to be
// resolved again.
Target Resolve(Window* handle) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return {};
    }
    return {system, system->Live(handle)};
}

// Returns the rectangle by value so that a WindowDC constructor can use it while delegating.
Rect ClientRectOf(Window* window) {
    Rect client;
    GetClientRect(window, client);
    return client;
}

}  // namespace

bool RegisterClass(const WindowClass& windowClass) {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr && system->RegisterClass(windowClass);
}

Window* CreateWindow(std::string_view className, std::string_view title, std::uint32_t style, int x,
                     int y, int width, int height, Window* parent, int id, LPARAM createParam) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return nullptr;
    }
    WindowObject* parentObject = system->Live(parent);
    // A null parent is allowed and passed on, but a parent handle that is no longer live refuses
    // the creation instead of quietly making a window without a parent.
    if (parent != nullptr && parentObject == nullptr) {
        return nullptr;
    }
    // Rectangles hold edges, not sizes: x 10 with width 100 becomes left 10 and right 110.
    return system->Create(className, title, style, {x, y, x + width, y + height}, parentObject, id,
                          createParam);
}

bool DestroyWindow(Window* window) {
    const Target target = Resolve(window);
    return target && target.system->Destroy(target.window);
}

bool IsWindow(Window* window) {
    return static_cast<bool>(Resolve(window));
}

Window* FindWindow(std::string_view className) {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->Find(className) : nullptr;
}

bool SetForegroundWindow(Window* window) {
    const Target target = Resolve(window);
    // The back end is asked to come to the front only once the system has accepted the window as
    // foreground.
    if (!target || !target.system->SetForeground(target.window)) {
        return false;
    }
    target.system->GetBackend().BringToFront();
    return true;
}

Window* GetForegroundWindow() {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->Foreground() : nullptr;
}

Window* GetParent(Window* window) {
    const Target target = Resolve(window);
    if (!target) {
        return nullptr;
    }
    // A window without a parent answers its owner, which is how a top-level pop-up leads back to
    // the window it belongs to; with neither, the result is null.
    return target.window->parent != nullptr ? target.window->parent : target.window->owner;
}

int GetDlgCtrlID(Window* window) {
    const Target target = Resolve(window);
    return target ? target.window->id : 0;
}

Rect GetWorkArea() {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->WorkArea() : Rect{};
}

bool MoveWindow(Window* window, int x, int y, int width, int height, bool repaint) {
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    target.system->Move(*target.window, {x, y, x + width, y + height});
    // Checks the handle afresh after the move, so a window that is gone by then is not painted;
    // the move still counts as done.
    if (repaint && IsWindow(window)) {
        UpdateWindow(window);
    }
    return true;
}

bool GetClientRect(Window* window, Rect& rect) {
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    // The client area is the whole window moved to 0, 0: no border or caption is taken off, so a
    // window 100 by 50 answers {0, 0, 100, 50}.
    rect = {0, 0, target.window->rect.Width(), target.window->rect.Height()};
    return true;
}

bool GetWindowRect(Window* window, Rect& rect) {
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    rect = target.window->ScreenRect();
    return true;
}

bool ShowWindow(Window* window, bool show) {
    const Target target = Resolve(window);
    return target && target.system->Show(*target.window, show);
}

bool IsWindowVisible(Window* window) {
    const Target target = Resolve(window);
    return target && target.window->Shown();
}

bool EnableWindow(Window* window, bool enable) {
    const Target target = Resolve(window);
    return target && target.system->Enable(*target.window, enable);
}

bool IsWindowEnabled(Window* window) {
    const Target target = Resolve(window);
    return target && target.window->Enabled();
}

bool SetWindowText(Window* window, std::string_view text) {
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    // A string_view need not end in a zero, but WM_SETTEXT carries a plain C string; the copy
    // supplies the zero and lives until Send returns.
    const std::string copy(text);
    return target.system->Send(*target.window, WM_SETTEXT, 0,
                               reinterpret_cast<LPARAM>(copy.c_str())) != 0;
}

std::string GetWindowText(Window* window) {
    const Target target = Resolve(window);
    if (!target) {
        return {};
    }
    // Asks for the length, then for the text, through messages, so a handler that keeps its own
    // text can answer. For "Menu" the length is 4, the buffer 5 with room for the ending zero, and
    // the resize drops that zero again.
    const auto length = target.system->Send(*target.window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    const auto copied = target.system->Send(*target.window, WM_GETTEXT, text.size(),
                                            reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

Window* SetFocus(Window* window) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return nullptr;
    }
    WindowObject* object = system->Live(window);
    // Null is a valid request and goes on to the system; a handle that is no longer live is
    // refused and leaves the focus alone.
    if (window != nullptr && object == nullptr) {
        return nullptr;
    }
    return system->SetFocus(object);
}

Window* GetFocus() {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->Focus() : nullptr;
}

bool PostMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    // True only says that the message was handed over; unlike with SendMessage, the handler's
    // result does not come back.
    target.system->Post(*target.window, message, wParam, lParam);
    return true;
}

LRESULT SendMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    const Target target = Resolve(window);
    return target ? target.system->Send(*target.window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    const Target target = Resolve(window);
    if (!target) {
        return 0;
    }
    WindowObject& object = *target.window;
    switch (message) {
        case WM_CLOSE:
            target.system->Destroy(&object);
            return 0;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // A null pointer sets an empty text, since a std::string must not be assigned from
            // null.
            object.text = text != nullptr ? text : "";
            // A child shows its text itself and needs repainting; a top-level window's text
            // appears in the title bar, which matters only while that window is in the foreground.
            if (object.IsChild()) {
                target.system->Invalidate(object);
            } else if (target.system->Foreground() == &object) {
                target.system->TitleChanged();
            }
            return 1;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(object.text.size());
        case WM_GETTEXT: {
            // wParam is the buffer's size including the ending zero: ten characters into a buffer
            // of 5 copies 4 and then the zero, and answers 4. A size of 0 has to be turned away
            // first, as wParam - 1 would wrap round to a huge number.
            char* buffer = reinterpret_cast<char*>(lParam);
            if (buffer == nullptr || wParam == 0) {
                return 0;
            }
            const std::size_t copied = std::min<std::size_t>(object.text.size(), wParam - 1);
            std::memcpy(buffer, object.text.data(), copied);
            buffer[copied] = '\0';
            return static_cast<LRESULT>(copied);
        }
        case WM_PAINT:
            // Nothing is drawn here, but the update area still has to be settled, or the window
            // would go on counting as in need of painting.
            target.system->Validate(object);
            return 0;
        case WM_KEYDOWN:
            // F10, or Alt alone, opens the menu of the window's menu bar, as on a desktop.
            if ((wParam == VK_F10 || wParam == VK_MENU) && !object.IsChild()) {
                // Find goes by class name alone, so the owner check makes sure that the bar found
                // belongs to this window and not to another.
                WindowObject* bar = target.system->Find("MenuBar");
                if (bar != nullptr && bar->owner == &object) {
                    MenuBarWindow::OpenByKey(*bar);
                }
            }
            return 0;
        default:
            return 0;
    }
}

void PostQuitMessage(int exitCode) {
    if (WindowSystem* system = DesktopAccess::Current()) {
        system->PostQuit(exitCode);
    }
}

bool GetMessage(Message& message) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        message = {nullptr, WM_QUIT, 0, 0};
        return false;
    }
    // The two reasons to stop look alike to a message loop: a quit request and the end of input
    // both answer false. For the end of input the message is filled in here as WM_QUIT with exit
    // code 0.
    switch (system->Next(message, true, nullptr, WindowSystem::QuitMode::Take)) {
        case WindowSystem::Fetch::Message:
            return true;
        case WindowSystem::Fetch::InputEnded:
            message = {nullptr, WM_QUIT, 0, 0};
            return false;
        default:
            return false;
    }
}

bool PeekMessage(Message& message) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return false;
    }
    const auto fetched = system->Next(message, false, nullptr, WindowSystem::QuitMode::Take);
    // A quit message also counts as fetched, so a polling caller gets true for it and has to look
    // for WM_QUIT itself.
    return fetched == WindowSystem::Fetch::Message || fetched == WindowSystem::Fetch::Quit;
}

LRESULT DispatchMessage(const Message& message) {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->Dispatch(message) : 0;
}

bool SetTimer(Window* window, std::uintptr_t id, std::uint32_t periodMs) {
    const Target target = Resolve(window);
    return target && target.system->SetTimer(*target.window, id, periodMs);
}

bool KillTimer(Window* window, std::uintptr_t id) {
    const Target target = Resolve(window);
    return target && target.system->KillTimer(*target.window, id);
}

Window* SetCapture(Window* window) {
    const Target target = Resolve(window);
    // A handle that is not live leaves the capture as it is; giving it up goes through
    // ReleaseCapture.
    return target ? target.system->SetCapture(target.window) : nullptr;
}

bool ReleaseCapture() {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return false;
    }
    system->SetCapture(nullptr);
    return true;
}

Window* GetCapture() {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->Capture() : nullptr;
}

bool InvalidateRect(Window* window, const Rect* rect, bool erase) {
    (void)erase;
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    // Without a rectangle the whole window is marked for repainting.
    if (rect != nullptr) {
        target.system->Invalidate(*target.window, *rect);
    } else {
        target.system->Invalidate(*target.window);
    }
    return true;
}

bool UpdateWindow(Window* window) {
    const Target target = Resolve(window);
    if (!target) {
        return false;
    }
    // Paints the whole tree of the top-level window, not just the window named, because they share
    // one surface. A hidden window is left unpainted, yet the answer is still true.
    if (target.window->Shown()) {
        target.system->PaintTree(target.window->TopLevel());
    }
    return true;
}

WindowDC::WindowDC(Window* window) : WindowDC(window, ClientRectOf(window)) {}

WindowDC::WindowDC(Window* window, const Rect& clientPart)
    : WindowDC(window, RectList(clientPart)) {}

// The other constructors end up here. For a window that is not live, no surface is selected and
// area_ is left alone, which the destructor's check of Target() relies on.
WindowDC::WindowDC(Window* window, const RectList& clientParts) : window_(window) {
    const Target target = Resolve(window);
    if (!target) {
        return;
    }
    WindowObject& top = target.window->TopLevel();
    const Point origin = target.window->OriginInTopLevel();
    // The parts come in client coordinates and are moved to the top-level window's: for a child at
    // 10, 40 the part {0, 0, 20, 20} becomes {10, 40, 30, 60}. The clip is in those coordinates
    // too, so it can be applied only after the shift, while the viewport origin lets the caller go
    // on drawing from 0, 0.
    RectList parts = clientParts;
    parts.Offset(origin.x, origin.y);
    area_ = parts.Clipped(target.window->ClipInTopLevel());
    context_.SelectBitmap(top.surface.get());
    context_.SetViewportOrigin(origin);
    context_.SetClipRects(area_);
}

WindowDC::~WindowDC() {
    // Resolves again, because the window may have been destroyed or hidden while it was being
    // drawn on.
    const Target target = Resolve(window_);
    if (target && target.window->Shown() && context_.Target() != nullptr) {
        RectList changed = area_;
        const Rect& top = target.window->TopLevel().rect;
        // From the top-level window's coordinates to the screen's: {10, 40, 30, 60} in a window at
        // 0, 26 is reported as {10, 66, 30, 86}. The whole area is reported, however little of it
        // was drawn on.
        changed.Offset(top.left, top.top);
        target.system->SurfaceChanged(changed);
    }
}

WindowDC GetDC(Window* window) {
    // Built straight in the caller's variable, so the destructor reports the change once, when the
    // caller is done drawing.
    return WindowDC(window);
}

WindowDC BeginPaint(Window* window) {
    const Target target = Resolve(window);
    // With nothing waiting to be painted, the caller gets the whole client area instead of an
    // empty one.
    if (!target || target.window->updateArea.IsEmpty()) {
        return WindowDC(window);
    }
    // The area is copied before Validate settles it, since it becomes the clip for this painting.
    // Settling it before the drawing starts also means that an InvalidateRect made while painting
    // is kept for the next round.
    const RectList parts = target.window->updateArea;
    target.system->Validate(*target.window);
    return WindowDC(window, parts);
}

}  // namespace quinterra
