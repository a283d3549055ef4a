#pragma once

#include "platform/ui/WindowHandler.h"

namespace quinterra {

class WindowSystem;

// The bar at the top of the screen that shows the foreground window's text.
class TitleBar : public WindowHandler {
public:
    explicit TitleBar(WindowSystem& system) : system_(system) {}
    LRESULT Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                   LPARAM lParam) override;

private:
    WindowSystem& system_;
};

}  // namespace quinterra
