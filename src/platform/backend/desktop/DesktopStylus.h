#pragma once

#include "platform/Geometry.h"
#include "platform/backend/StylusPress.h"
#include "platform/ui/Desktop.h"

namespace quinterra {

// The stylus of a desktop window as both window back ends hand it to the program: the button's
// press and release, and movements only while it is down; positions are screen points. A release
// without a press (the press was on another window) is dropped. Each call reaches the current
// Desktop, none when there is none. Inline, as DoubleClick is, for the back end modules.
class DesktopStylus {
public:
    void Down(Point at, bool doubleTap) {
        down_ = true;
        press_.Down(at);
        if (Desktop* desktop = Desktop::Current()) {
            desktop->InjectStylusDown(at, doubleTap);
        }
    }

    void Moved(Point at) {
        if (!down_) {
            return;
        }
        Desktop* desktop = Desktop::Current();
        press_.Moved(at, [desktop](Point point) {
            if (desktop != nullptr) {
                desktop->InjectStylusMove(point);
            }
        });
    }

    // False when the stylus was not down, so nothing was let go.
    bool Up(Point at) {
        if (!down_) {
            return false;
        }
        down_ = false;
        press_.Up();
        if (Desktop* desktop = Desktop::Current()) {
            desktop->InjectStylusUp(at);
        }
        return true;
    }

    bool IsDown() const { return down_; }

private:
    bool down_ = false;
    StylusPress press_;
};

}  // namespace quinterra
