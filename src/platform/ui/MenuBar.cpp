/*
 * Creates the menu bar window across the bottom of the screen, provided its parent is live on the
 * current desktop.
 */
#include "platform/ui/MenuBar.h"

#include "platform/ui/DesktopAccess.h"
#include "platform/ui/MenuBarWindow.h"

#include <memory>

namespace quinterra {

Window* SHCreateMenuBar(const MenuBarInfo& info) {
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* parent = system != nullptr ? system->Live(info.parent) : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    const Size screen = system->ScreenSize();
    WindowObject* bar = system->CreateHandled(
        "MenuBar", std::make_unique<MenuBarWindow>(info), "", WS_VISIBLE,
        {0, screen.height - kMenuBarHeight, screen.width, screen.height}, nullptr, 0, true);
    // The owner is the parent's top-level window, while commands still go to info.parent itself.
    bar->owner = &parent->TopLevel();
    return bar;
}

}  // namespace quinterra
