/*
 * Drives a desktop by script in place of a person. Input enters through the Inject calls of
 * desktop_, with stylus points converted to screen coordinates where a window is given, and Settle
 * then pumps the messages so that their effect can be seen. The dialog helpers work on whichever
 * dialog is active at the call, while DescribeDialog and MenuOpen only read the state and pump
 * nothing.
 */
#include "platform/backend/headless/HeadlessDevice.h"

#include "platform/TickCount.h"
#include "platform/gfx/PngWriter.h"
#include "platform/ui/Control.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/MenuBarWindow.h"
#include "platform/ui/PopupList.h"
#include "platform/ui/TabControl.h"

namespace quinterra {
namespace {

// Halves round down: a rectangle with left 10 and width 25 gives x = 10 + 12 = 22.
Point Centre(const Rect& rect) {
    return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

}  // namespace

// desktop_ is built on backend_, so backend_ must stay declared before it; that order also
// destroys the desktop first.
HeadlessDevice::HeadlessDevice(Size screen) : desktop_(backend_, screen) {}

void HeadlessDevice::Settle(bool keys) {
    // Pumping here would take the key messages away from the loop that is waiting for them, and
    // they would miss its accelerators or dialog keys.
    if (keys && desktop_.Waiting()) {
        return;
    }
    desktop_.PumpMessages();
}

// Adds the window's top left corner: client (5, 5) in a window at (10, 30) becomes (15, 35). A
// window without a rectangle leaves the point as it is, so it then counts as a screen position.
Point HeadlessDevice::ToScreen(Window* window, Point client) const {
    Rect rect;
    if (!GetWindowRect(window, rect)) {
        return client;
    }
    return {rect.left + client.x, rect.top + client.y};
}

void HeadlessDevice::Tick(int count) {
    // Settling after each tick lets timers run at their own time; one large advance would show
    // them only the final clock value.
    for (int i = 0; i < count; ++i) {
        backend_.Advance(kTickMilliseconds);
        Settle();
    }
}

void HeadlessDevice::Down(Window* window, Point client) {
    desktop_.InjectStylusDown(ToScreen(window, client));
    Settle();
}

void HeadlessDevice::Move(Window* window, Point client) {
    desktop_.InjectStylusMove(ToScreen(window, client));
    Settle();
}

void HeadlessDevice::Up(Window* window, Point client) {
    desktop_.InjectStylusUp(ToScreen(window, client));
    Settle();
}

void HeadlessDevice::Tap(Window* window, Point client) {
    Down(window, client);
    Up(window, client);
}

void HeadlessDevice::DoubleTap(Window* window, Point client) {
    Tap(window, client);
    // The flag marks this press as the second of a double tap; the clock does not move between the
    // taps.
    desktop_.InjectStylusDown(ToScreen(window, client), true);
    Settle();
    Up(window, client);
}

void HeadlessDevice::Key(int virtualKey, bool control, bool shift) {
    desktop_.InjectKey(virtualKey, control, shift);
    Settle(true);
}

void HeadlessDevice::Type(std::string_view text) {
    desktop_.InjectText(text);
    Settle(true);
}

bool HeadlessDevice::ChooseMenu(int commandId) {
    WindowSystem& system = DesktopAccess::Of(desktop_);
    WindowObject* bar = system.Find("MenuBar");
    Rect button;
    if (bar == nullptr || !MenuBarWindow::ButtonRect(*bar, button)) {
        return false;
    }
    // Looked up before the button is pressed, so that an unknown command returns false without
    // opening the menu.
    const int index = MenuBarWindow::ItemIndex(*bar, commandId);
    if (index < 0) {
        return false;
    }
    const Point press = Centre(button);
    desktop_.InjectStylusDown(press);
    desktop_.InjectStylusUp(press);
    Settle();
    Rect item;
    // The pop-up exists only once the press has been handled, hence the Settle before this; its
    // item rectangle is used directly as screen coordinates.
    WindowObject* popup = system.Popup();
    if (popup == nullptr || !PopupList::ItemRect(*popup, index, item)) {
        return false;
    }
    desktop_.InjectStylusDown(Centre(item));
    desktop_.InjectStylusUp(Centre(item));
    Settle();
    return true;
}

// True means that the click was injected, not that the control acted on it.
bool HeadlessDevice::ClickControl(int id) {
    const std::optional<Point> centre = ControlCentre(Dialog(), id);
    if (!centre) {
        return false;
    }
    desktop_.InjectStylusDown(*centre);
    desktop_.InjectStylusUp(*centre);
    Settle();
    return true;
}

bool HeadlessDevice::SetControlText(int id, std::string_view text) {
    Window* control = GetDlgItem(Dialog(), id);
    if (control == nullptr) {
        return false;
    }
    SetWindowText(control, text);
    Settle();
    return true;
}

bool HeadlessDevice::SelectComboString(int id, std::string_view text) {
    // The qualified name is needed because the member of the same name hides the free function;
    // SelectTab below does likewise.
    if (!quinterra::SelectComboString(Dialog(), id, text)) {
        return false;
    }
    Settle();
    return true;
}

bool HeadlessDevice::SelectTab(int id, int index) {
    if (!quinterra::SelectTab(Dialog(), id, index)) {
        return false;
    }
    Settle();
    return true;
}

std::optional<HeadlessDevice::DialogState> HeadlessDevice::DescribeDialog() const {
    const WindowSystem& system = DesktopAccess::Of(desktop_);
    // Live has the last word on the active dialog: when it yields null, the answer is the same as
    // with no dialog open.
    WindowObject* dialog = system.Live(ActiveDialog());
    if (dialog == nullptr) {
        return std::nullopt;
    }
    DialogState state;
    state.caption = dialog->text;
    for (WindowObject* child : dialog->children) {
        // Children that are not controls are left out, so controls can be shorter than the
        // dialog's list of children.
        Control* control = Control::Of(*child);
        if (control == nullptr) {
            continue;
        }
        ControlState item;
        item.id = child->id;
        item.kind = control->Kind();
        if (const auto* tab = dynamic_cast<const TabControl*>(control)) {
            item.text = tab->SelectedText();
        } else {
            item.text = GetWindowText(child);
        }
        item.checked = control->Checked();
        item.enabled = child->Enabled();
        item.visible = child->Visible();
        state.controls.push_back(std::move(item));
    }
    return state;
}

bool HeadlessDevice::MenuOpen() const {
    const WindowSystem& system = DesktopAccess::Of(desktop_);
    const WindowObject* popup = system.Live(system.Popup());
    // Any pop-up may be the current one; the class of its owner tells the menu's from the others.
    return popup != nullptr && popup->owner != nullptr && popup->owner->className == "MenuBar";
}

std::string_view HeadlessDevice::KindName(ControlKind kind) {
    // Without a default case a compiler can warn about a kind that has no name; the return after
    // the switch serves values outside the enumeration.
    switch (kind) {
        case ControlKind::Static:
            return "static";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::ComboBox:
            return "combobox";
        case ControlKind::PushButton:
            return "button";
        case ControlKind::CheckBox:
            return "checkbox";
        case ControlKind::RadioButton:
            return "radio";
        case ControlKind::GroupBox:
            return "groupbox";
        case ControlKind::Tab:
            return "tab";
        case ControlKind::Icon:
            return "icon";
    }
    return "static";
}

std::error_code HeadlessDevice::Screenshot(const std::string& path) {
    // Called without the keys flag, so it pumps even while a loop is waiting and the picture
    // includes pending changes.
    Settle();
    return WritePng(desktop_.Screen(), path);
}

}  // namespace quinterra
