#pragma once

#include "platform/Geometry.h"
#include "platform/RectList.h"
#include "platform/backend/Backend.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowObject.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// The state behind the window functions: windows and classes, the message queue, timers,
// capture, focus, the foreground window, painting and the screen, the modal dialogs.
class WindowSystem {
public:
    WindowSystem(Backend& backend, Size screenSize);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    Backend& GetBackend() { return backend_; }
    const Bitmap& Screen() const { return *screen_; }
    Size ScreenSize() const { return screenSize_; }
    Rect WorkArea() const;

    // Windows.
    bool RegisterClass(const WindowClass& windowClass);
    WindowObject* Create(std::string_view className, std::string_view title, std::uint32_t style,
                         const Rect& rect, WindowObject* parent, int id, LPARAM createParam);
    // A window of the system's own making whose messages go to handler.
    WindowObject* CreateHandled(std::string_view className, std::unique_ptr<WindowHandler> handler,
                                std::string_view title, std::uint32_t style, const Rect& rect,
                                WindowObject* parent, int id, bool shell);
    bool Destroy(WindowObject* window);
    WindowObject* Live(Window* window) const;
    WindowObject* Find(std::string_view className) const;
    bool SetForeground(WindowObject* window);
    WindowObject* Foreground() const { return foreground_; }
    bool Move(WindowObject& window, const Rect& rect);
    bool Show(WindowObject& window, bool show);
    bool Enable(WindowObject& window, bool enable);
    WindowObject* SetFocus(WindowObject* window);
    WindowObject* Focus() const { return focus_; }
    WindowObject* SetCapture(WindowObject* window);
    WindowObject* Capture() const { return capture_; }
    // The foreground window's text changed, or another window came to the foreground.
    void TitleChanged();

    // Messages.
    void Post(WindowObject& window, std::uint32_t message, WPARAM wParam, LPARAM lParam,
              bool control = false, bool shift = false);
    LRESULT Send(WindowObject& window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(const Message& message);
    void PostQuit(int exitCode);

    enum class Fetch { Message, Quit, Stopped, Empty, InputEnded };
    // What a fetch does with a pending quit message: answers it and clears it, answers it and
    // leaves it for an outer loop, or passes over it.
    enum class QuitMode { Take, Leave, Ignore };
    // The next message: queued ones first, then the quit message, then painting of invalid
    // windows (done here), then due timers; with wait, the back end is asked for input until stop
    // becomes true or input ends.
    Fetch Next(Message& message, bool wait, const bool* stop, QuitMode quit);
    // Whether the control key was held for the key message fetched last.
    bool ControlHeld() const { return controlHeld_; }
    // Whether the shift key was held for it.
    bool ShiftHeld() const { return shiftHeld_; }
    // A message loop is waiting in the back end (the caller runs inside that wait).
    bool Waiting() const { return waitDepth_ > 0; }

    // Timers.
    bool SetTimer(WindowObject& window, std::uintptr_t id, std::uint32_t periodMs);
    bool KillTimer(WindowObject& window, std::uintptr_t id);
    std::optional<std::uint32_t> NextTimerDue() const;

    // Painting.
    void Invalidate(WindowObject& window);
    // Only clientRect of a top-level window without children repaints; anything else repaints
    // as Invalidate(window) does.
    void Invalidate(WindowObject& window, const Rect& clientRect);
    void Validate(WindowObject& window) {
        window.invalid = false;
        window.updateArea.Clear();
    }
    // Sends WM_PAINT to every invalid window of the top-level window's tree, parents first and
    // siblings from the bottom up, then shows the result.
    void PaintTree(WindowObject& topLevel);
    // The surface of a top-level window changed inside these rectangles (screen coordinates).
    void SurfaceChanged(const Rect& screenRect);
    void SurfaceChanged(const RectList& screenRects);

    // Input, in screen pixels.
    void StylusDown(Point screen, bool doubleTap);
    void StylusMove(Point screen);
    void StylusUp(Point screen);
    // To the open pop-up while there is one, else to the focused window.
    void Key(int virtualKey, bool control, bool shift = false);
    void Text(std::string_view text);
    WindowObject* WindowAt(Point screen) const;

    // The open pop-up list (menu or drop-down); a press elsewhere closes it.
    void SetPopup(WindowObject* popup) { popup_ = popup; }
    WindowObject* Popup() const { return popup_; }

    // Modal dialogs, innermost last.
    void PushDialog(WindowObject& dialog) { dialogs_.push_back(&dialog); }
    void PopDialog() { dialogs_.pop_back(); }
    WindowObject* ActiveDialog() const { return dialogs_.empty() ? nullptr : dialogs_.back(); }

    // Pictures for icon controls.
    void SetIcon(int iconId, std::unique_ptr<Bitmap> picture);
    const Bitmap* Icon(int iconId) const;

private:
    struct QueuedMessage {
        Message message;
        bool control = false;
        bool shift = false;
    };
    struct Timer {
        WindowObject* window;
        std::uintptr_t id;
        std::uint32_t period;
        // When it was set or last fired.
        std::uint32_t start;
        // The milliseconds until it is due at now; 0 when it is.
        std::uint32_t Left(std::uint32_t now) const;
    };

    WindowObject* Insert(std::unique_ptr<WindowObject> window);
    void DestroyTree(WindowObject& window);
    void Forget(WindowObject& window);
    void FreeGraveyard();
    bool PaintSomething();
    bool FireTimer(Message& message);
    // Composes the screen inside screenRect from the windows' surfaces; answers the part that
    // may look different (all of it where windows overlap there).
    Rect Compose(const Rect& screenRect);
    // Composes each rectangle and hands the back end what looks different.
    void Present(const RectList& screenRects);
    void MakeSurface(WindowObject& window);
    void Raise(WindowObject& window);
    void PickForeground();
    // The captured window, else the window under the point if it may get input.
    WindowObject* StylusTarget(Point screen) const;
    void StylusMessage(WindowObject* target, std::uint32_t message, Point screen, WPARAM keys);
    void ScreenAreaChanged(WindowObject& window, const Rect& oldScreenRect);

    Backend& backend_;
    Size screenSize_;
    std::unique_ptr<Bitmap> screen_;
    std::map<std::string, WindowClass> classes_;  // by lower-case name
    std::vector<std::unique_ptr<WindowObject>> windows_;
    std::vector<std::unique_ptr<WindowObject>> graveyard_;
    std::vector<WindowObject*> zOrder_;  // top-level windows, bottom first
    std::deque<QueuedMessage> queue_;
    std::vector<Timer> timers_;
    std::vector<WindowObject*> dialogs_;
    std::map<int, std::unique_ptr<Bitmap>> icons_;
    WindowObject* foreground_ = nullptr;
    WindowObject* focus_ = nullptr;
    WindowObject* capture_ = nullptr;
    WindowObject* popup_ = nullptr;
    WindowObject* titleBar_ = nullptr;
    bool quitPosted_ = false;
    int quitCode_ = 0;
    bool controlHeld_ = false;
    bool shiftHeld_ = false;
    bool stylusDown_ = false;
    int waitDepth_ = 0;
    int paintDepth_ = 0;
    RectList pendingPresent_;  // what the paint in progress changed on the screen
};

}  // namespace quinterra
