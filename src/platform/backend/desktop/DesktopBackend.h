#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/backend/Backend.h"

namespace quinterra {

// What the desktop asks of a window: the handheld's screen, scaled by a whole factor.
struct DesktopWindowRequest {
    Size screen{240, 320};
    int scale = 0;  // 0: the largest whole factor that fits the display
};

// A back end that shows the screen in a window of the user's desktop. Each kind lives in a module
// of its own, loaded only when a window opens (BackendModule), so that the headless driver and
// the other commands load no window system.
class DesktopBackend : public Backend {
public:
    // Safe from any thread: asks the window to come to the front on the next wait.
    virtual void RequestBringToFront() = 0;
};

// A module's one entry point, exported with C linkage under kOpenDesktopBackendSymbol: the
// opened window's back end (owned by the caller), or null with the reason in error.
using OpenDesktopBackendFunction = DesktopBackend* (*)(const DesktopWindowRequest& request,
                                                       std::string& error);
inline constexpr char kOpenDesktopBackendSymbol[] = "QuinterraOpenDesktopBackend";

}  // namespace quinterra
