#pragma once

#include "platform/ui/Window.h"

#include <string>
#include <vector>

namespace quinterra {

struct MenuItem {
    std::string text;
    int commandId = 0;
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

// One button of the menu bar that opens a pop-up menu.
struct MenuBarDescription {
    int buttonCommandId = 0;
    std::string caption;
    Menu popup;
};

struct MenuBarInfo {
    Window* parent = nullptr;
    MenuBarDescription description;
};

// The shell's menu bar at the bottom of the screen: its button opens the pop-up, and the chosen
// item is sent to the parent as WM_COMMAND (low word: the item's command id). Answers the menu
// bar's window, or null when the shell refuses.
Window* SHCreateMenuBar(const MenuBarInfo& info);

inline constexpr int kMenuBarHeight = 26;
inline constexpr int kTitleBarHeight = 26;

}  // namespace quinterra
