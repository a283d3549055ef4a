#pragma once

#include "platform/ui/Messages.h"

#include <cstdint>

namespace quinterra {

class WindowObject;

// The behaviour of a window that the window system makes itself (controls, dialogs, the shell's
// bars and pop-ups): its procedure, with the window's own data kept in the handler.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    virtual LRESULT Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                           LPARAM lParam) = 0;
    // Labels, frames and pictures let the stylus through to what lies below them.
    virtual bool TakesStylus() const { return true; }
};

}  // namespace quinterra
