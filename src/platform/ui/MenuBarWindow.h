#pragma once

#include "platform/Geometry.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/WindowHandler.h"

namespace quinterra {

// The shell's menu bar: one button whose press opens the pop-up menu above the bar; the item
// chosen there reaches the parent window as WM_COMMAND.
class MenuBarWindow : public WindowHandler {
public:
    explicit MenuBarWindow(MenuBarInfo info) : info_(std::move(info)) {}
    LRESULT Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                   LPARAM lParam) override;

    // The bar's button, in screen coordinates.
    static bool ButtonRect(WindowObject& bar, Rect& rect);
    // Which item of the pop-up carries commandId, or -1.
    static int ItemIndex(WindowObject& bar, int commandId);
    // Opens the pop-up from the keyboard, its first item lit for the arrows and Enter.
    static void OpenByKey(WindowObject& bar);

private:
    Rect Button() const;
    // highlighted: the item lit as it opens, -1 for none.
    void Open(WindowObject& window, int highlighted);

    MenuBarInfo info_;
};

}  // namespace quinterra
