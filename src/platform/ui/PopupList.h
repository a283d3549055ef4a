#pragma once

#include "platform/Geometry.h"
#include "platform/ui/WindowHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace quinterra {

class WindowObject;
class WindowSystem;

// A list on top of everything (the menu's pop-up, a combo box's drop-down list): a tap on an
// item closes it and reports the item's index; a press anywhere else just closes it. By keys:
// Up and Down move the lit item, Enter or Space chooses it, Escape (or F10, or Alt) closes it.
class PopupList : public WindowHandler {
public:
    using Chosen = std::function<void(int index)>;

    static constexpr int kRowHeight = 18;

    // Opens the list over owner (it closes with it) with its top-left corner at topLeft, or with
    // its bottom edge at bottom when topLeft.y is negative; answers its window.
    static WindowObject* Open(WindowSystem& system, WindowObject& owner,
                              std::vector<std::string> items, Point topLeft, int bottom,
                              int minWidth, int selected, Chosen chosen);
    // The screen rectangle of item index of the open pop-up.
    static bool ItemRect(WindowObject& popup, int index, Rect& rect);

    PopupList(std::vector<std::string> items, int selected, Chosen chosen);
    LRESULT Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                   LPARAM lParam) override;

private:
    int IndexAt(const WindowObject& window, LPARAM point) const;
    // Closes the list, then reports index when it is an item.
    void Choose(WindowObject& window, int index);
    void HandleKey(WindowObject& window, WPARAM key);
    void Paint(WindowObject& window);

    std::vector<std::string> items_;
    int highlighted_;
    Chosen chosen_;
};

}  // namespace quinterra
