#pragma once

#include "platform/Geometry.h"
#include "platform/RectList.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quinterra {

class Window;

using WindowProc = std::function<LRESULT(Window* window, std::uint32_t message, WPARAM, LPARAM)>;

// Class styles.
inline constexpr std::uint32_t CS_VREDRAW = 0x0001;
inline constexpr std::uint32_t CS_HREDRAW = 0x0002;
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;

// Window styles.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;

struct WindowClass {
    std::string name;
    WindowProc procedure;
    std::uint32_t style = 0;
    int icon = 0;
};

// A window of the screen: top-level windows lie on the screen, children inside their parent.
// Windows are owned by the window system; a Window* stays valid until DestroyWindow, and the
// system never hands a destroyed window to a procedure.
class Window {
public:
    virtual ~Window() = default;
};

bool RegisterClass(const WindowClass& windowClass);
// Sends WM_CREATE (lParam = createParam) before answering; null when the class is unknown or
// WM_CREATE answered -1.
Window* CreateWindow(std::string_view className, std::string_view title, std::uint32_t style, int x,
                     int y, int width, int height, Window* parent = nullptr, int id = 0,
                     LPARAM createParam = 0);
// Sends WM_DESTROY to the window and then to its children; the windows it owns (its menu bar,
// its dialogs) go first.
bool DestroyWindow(Window* window);
bool IsWindow(Window* window);
Window* FindWindow(std::string_view className);
bool SetForegroundWindow(Window* window);
Window* GetForegroundWindow();
Window* GetParent(Window* window);
int GetDlgCtrlID(Window* window);

// Screen minus the title bar (the main window then gives up the menu bar's height).
Rect GetWorkArea();
bool MoveWindow(Window* window, int x, int y, int width, int height, bool repaint);
bool GetClientRect(Window* window, Rect& rect);
// In screen coordinates.
bool GetWindowRect(Window* window, Rect& rect);
// Answers whether the window was visible before.
bool ShowWindow(Window* window, bool show);
bool IsWindowVisible(Window* window);
// Answers whether the window was disabled before.
bool EnableWindow(Window* window, bool enable);
bool IsWindowEnabled(Window* window);
bool SetWindowText(Window* window, std::string_view text);
std::string GetWindowText(Window* window);
Window* SetFocus(Window* window);
Window* GetFocus();

bool PostMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Waits (through the back end) for the next message of any window; false for WM_QUIT, with the
// exit code in wParam.
bool GetMessage(Message& message);
// Answers the next message without waiting, or false when none is ready.
bool PeekMessage(Message& message);
LRESULT DispatchMessage(const Message& message);

// WM_TIMER (wParam = id) to the window every periodMs, also while a modal loop runs.
bool SetTimer(Window* window, std::uintptr_t id, std::uint32_t periodMs);
bool KillTimer(Window* window, std::uintptr_t id);

// While captured, every stylus message goes to this window, in its client coordinates.
Window* SetCapture(Window* window);
bool ReleaseCapture();
Window* GetCapture();

// Painting is synchronous: UpdateWindow sends WM_PAINT at once when something is invalid.
// A rectangle (client coordinates) adds to what the next WM_PAINT repaints, and only that part
// is shown anew; null, or a window with child windows, repaints the whole top-level window.
bool InvalidateRect(Window* window, const Rect* rect, bool erase);
bool UpdateWindow(Window* window);

// A drawing context on the window's client area of the screen: logical (0, 0) is the client's
// top-left corner and drawing is clipped to the client area, or to the part of it given.
class WindowDC {
public:
    explicit WindowDC(Window* window);
    WindowDC(Window* window, const Rect& clientPart);
    // Drawing only inside these parts of the client area.
    WindowDC(Window* window, const RectList& clientParts);
    ~WindowDC();
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    DrawingContext& Context() { return context_; }
    operator DrawingContext&() { return context_; }

private:
    Window* window_;
    DrawingContext context_;
    RectList area_;  // what may be painted, in the top-level window's surface
};
WindowDC GetDC(Window* window);
// Validates the window; drawing is clipped to the parts that were invalid (the whole client area
// when nothing was), and only those are shown anew.
WindowDC BeginPaint(Window* window);

}  // namespace quinterra
