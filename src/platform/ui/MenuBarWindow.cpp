/*
 * Draws the menu bar and opens its pop-up menu, from a tap on the button or from a key. The
 * button's rectangle is computed from the caption whenever it is needed, so painting, hit testing
 * and ButtonRect agree on it. Open hands the item texts to PopupList with a callback that turns
 * the chosen index into a WM_COMMAND for the parent.
 */
#include "platform/ui/MenuBarWindow.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/PopupList.h"

#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr int kButtonPadding = 12;
constexpr int kPopupMinWidth = 110;

const std::string& Caption(const MenuBarInfo& info) {
    return info.description.caption.empty() ? info.description.popup.title
                                            : info.description.caption;
}

}  // namespace

Rect MenuBarWindow::Button() const {
    // In the bar's own coordinates: a caption 40 pixels wide gives a button of 40 + 2 * 12 = 64.
    return {0, 0, Font::TextWidth(Caption(info_)) + 2 * kButtonPadding, kMenuBarHeight};
}

bool MenuBarWindow::ButtonRect(WindowObject& bar, Rect& rect) {
    const auto* menuBar = dynamic_cast<MenuBarWindow*>(bar.handler.get());
    if (menuBar == nullptr) {
        return false;
    }
    rect = menuBar->Button();
    // Moves the button from the bar's coordinates to those of the bar's rectangle. When the window
    // is no menu bar, rect is left untouched.
    OffsetRect(rect, bar.rect.left, bar.rect.top);
    return true;
}

int MenuBarWindow::ItemIndex(WindowObject& bar, int commandId) {
    const auto* menuBar = dynamic_cast<MenuBarWindow*>(bar.handler.get());
    if (menuBar == nullptr) {
        return -1;
    }
    const auto& items = menuBar->info_.description.popup.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // If two items share a command id, the first one is found.
        if (items[i].commandId == commandId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

LRESULT MenuBarWindow::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            auto dc = BeginPaint(&window);
            const Rect client{0, 0, window.rect.Width(), window.rect.Height()};
            ControlLook::Fill(dc, client, ControlLook::kFace);
            ControlLook::Fill(dc, {0, 0, client.right, 1}, ControlLook::kFrame);
            const Rect button = Button();
            ControlLook::Fill(dc, {button.right - 1, 4, button.right, button.bottom - 4},
                              ControlLook::kFrame);
            ControlLook::Text(dc, Caption(info_), button, DT_CENTER, ControlLook::kText);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // Taps beside the button are used up without any effect. A tap opens the pop-up with
            // -1 as the highlighted index, a key with 0, the first item.
            if (PtInRect(Button(), {PointX(lParam), PointY(lParam)})) {
                Open(window, -1);
            }
            return 0;
        default:
            return DefWindowProc(&window, message, wParam, lParam);
    }
}

void MenuBarWindow::OpenByKey(WindowObject& bar) {
    if (auto* menuBar = dynamic_cast<MenuBarWindow*>(bar.handler.get())) {
        menuBar->Open(bar, 0);
    }
}

void MenuBarWindow::Open(WindowObject& window, int highlighted) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return;
    }
    std::vector<std::string> texts;
    // Filled in step with texts, so that the index of a chosen text also finds its command.
    std::vector<int> commands;
    for (const MenuItem& item : info_.description.popup.items) {
        texts.push_back(item.text);
        commands.push_back(item.commandId);
    }
    // Copied to a local so that the callback holds the parent and the commands by value and does
    // not depend on this object when an item is chosen.
    Window* parent = info_.parent;
    PopupList::Open(
        *system, window, std::move(texts), {window.rect.left, -1}, window.rect.top, kPopupMinWidth,
        highlighted, [parent, commands](int index) {
            // The index is used unchecked and must be that of an item. Command ids have to fit in
            // 16 bits: 65537 would arrive as 1.
            SendMessage(
                parent, WM_COMMAND,
                MakeWParam(static_cast<std::uint16_t>(commands[static_cast<std::size_t>(index)]),
                           0),
                0);
        });
}

}  // namespace quinterra
