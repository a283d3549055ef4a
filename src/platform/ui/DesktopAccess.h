#pragma once

#include "platform/ui/WindowSystem.h"

namespace quinterra {

class Desktop;

// The window system behind the current Desktop, for the window functions and the back ends.
struct DesktopAccess {
    // Null when no Desktop is current.
    static WindowSystem* Current();
    static WindowSystem& Of(Desktop& desktop);
    static const WindowSystem& Of(const Desktop& desktop);
};

}  // namespace quinterra
