#pragma once

#include "platform/Geometry.h"
#include "platform/backend/Backend.h"
#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace quinterra {

// The handheld's screen and window system: the screen bitmap with its title bar, the windows,
// the message queue, timers, capture and focus. One Desktop is current at a time; the window
// functions of Window.h act on it. Tests make one per test on a HeadlessBackend.
class Desktop {
public:
    explicit Desktop(Backend& backend, Size screenSize = {240, 320});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    static Desktop* Current();

    Backend& GetBackend();
    const Bitmap& Screen() const;
    Size ScreenSize() const;

    // Input from the back end, in screen pixels. The stylus goes to the captured window, else to
    // the window under it; a second tap of a double tap arrives as WM_LBUTTONDBLCLK at windows
    // whose class has CS_DBLCLKS.
    void InjectStylusDown(Point screen, bool doubleTap = false);
    void InjectStylusMove(Point screen);
    void InjectStylusUp(Point screen);
    // A key press (with the control and shift keys held or not) and typed text, for the focused
    // window; keys go to an open pop-up list first.
    void InjectKey(int virtualKey, bool control, bool shift = false);
    void InjectText(std::string_view text);

    // Fires due timers and dispatches every queued message without waiting; a modal loop started
    // meanwhile waits for input through the back end. For tests and the headless driver.
    void PumpMessages();

    // The next tick at which a timer is due, if any timer runs.
    std::optional<std::uint32_t> NextTimerDue() const;

    // A message loop is waiting for input in the back end: the caller runs inside that wait
    // (a step of a script or test), and queued input is handled once the step returns.
    bool Waiting() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    friend struct DesktopAccess;
};

}  // namespace quinterra
