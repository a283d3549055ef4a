#pragma once

#include "platform/Geometry.h"
#include "platform/backend/Backend.h"

#include <functional>
#include <string>
#include <utility>

namespace quinterra {

class Window;

// What the desktop asks of a window: the handheld's screen, scaled by a whole factor.
struct DesktopWindowRequest {
    Size screen{240, 320};
    int scale = 0;  // 0: the largest whole factor that fits the display
};

// One step of closing the program from outside its loops, as Ctrl+Q closes it: given the dialog
// the step before acted on (null for the first), answers the dialog this one acted on, or null
// once the main window has been asked to close.
using CloseStep = std::function<Window*(Window* previous)>;

// A back end that shows the screen in a window of the user's desktop. Each kind lives in a module
// of its own, loaded only when a window opens (BackendModule), so that the headless driver and
// the other commands load no window system. Inline throughout: a module takes nothing from the
// program that the program does not use itself.
class DesktopBackend : public Backend {
public:
    // Safe from any thread: asks the window to come to the front on the next wait.
    virtual void RequestBringToFront() = 0;
    // Safe from any thread: asks the program to close, as the window's close button does, on
    // the next wait.
    virtual void RequestClose() = 0;

    void SetCloseStep(CloseStep step) { closeStep_ = std::move(step); }

    // Why the window ended under the program (the display lost, the window destroyed by another
    // program); empty while it has not.
    const std::string& Failure() const { return failure_; }

protected:
    // The program closes through its own steps, one per wait for events, so that each dialog
    // still open closes from its own loop before the main window does.
    void StartClose() {
        if (!closing_) {
            closing_ = true;
            closingDialog_ = nullptr;
        }
    }

    // Takes the next step of a close that has started; false when none is due. The wait that
    // took one returns at once, so that the messages it posted are handled.
    bool TakeCloseStep() {
        if (!closing_) {
            return false;
        }
        closingDialog_ = closeStep_ ? closeStep_(closingDialog_) : nullptr;
        closing_ = closingDialog_ != nullptr;
        return true;
    }

    // The window cannot go on; the first reason is the one reported. The program still closes as
    // it does at a normal close, so that it keeps what a close keeps.
    void Fail(std::string reason) {
        if (failure_.empty()) {
            failure_ = std::move(reason);
        }
        StartClose();
    }

private:
    CloseStep closeStep_;
    Window* closingDialog_ = nullptr;
    bool closing_ = false;
    std::string failure_;
};

// A module's one entry point, exported with C linkage under kOpenDesktopBackendSymbol: the
// opened window's back end (owned by the caller), or null with the reason in error.
using OpenDesktopBackendFunction = DesktopBackend* (*)(const DesktopWindowRequest& request,
                                                       std::string& error);
inline constexpr char kOpenDesktopBackendSymbol[] = "QuinterraOpenDesktopBackend";

}  // namespace quinterra
