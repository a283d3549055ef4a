#pragma once

#include "platform/backend/desktop/DesktopBackend.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// The desktop back ends, each a module installed beside the program: "x11" talks to the X server
// itself (a window in a few milliseconds), "sdl" goes through SDL2 (any session SDL2 knows,
// Wayland among them, at the cost of loading SDL2 and the libraries it links).
class BackendModule {
public:
    // The modules to try, in order, for a session with this environment: QUINTERRA_BACKEND names
    // one alone; else x11 first wherever an X display is given and SDL2 is not asked for another
    // video driver, then sdl.
    static std::vector<std::string> Choose(const char* backendVariable, const char* display,
                                           const char* sdlVideoDriver);

    // Loads module name from the program's module folder and opens its window: the back end, or
    // null with the reason in error. A loaded module stays loaded until the program ends.
    static std::unique_ptr<DesktopBackend> Open(std::string_view name,
                                                const DesktopWindowRequest& request,
                                                std::string& error);
};

}  // namespace quinterra
