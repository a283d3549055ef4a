/*
 * Gives a dialog window its message handling and its keyboard rules. Handle offers each message to
 * the dialog's procedure and falls back to defaults for what it leaves, while HandleKey turns key
 * presses inside the dialog into commands, focus moves or tab changes. Both send IDOK, IDCANCEL
 * and button ids as WM_COMMAND, so the procedure decides what they do. The outcome goes through
 * End into the DialogRun shared with the modal loop, which must outlive the link that WM_DESTROY
 * cuts.
 */
#include "platform/ui/DialogWindow.h"

#include "platform/ui/ButtonControl.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/WindowObject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quinterra {
namespace {

WindowObject* DefaultButton(WindowObject& dialog) {
    for (WindowObject* child : dialog.children) {
        const Control* control = Control::Of(*child);
        // The kind is tested before the style because the low style bits are per kind: 0x0001 is
        // BS_DEFPUSHBUTTON on a push button but SS_CENTER on a static text.
        if (control != nullptr && control->Kind() == ControlKind::PushButton &&
            (child->style & BS_DEFPUSHBUTTON) != 0) {
            return child;
        }
    }
    // Without a marked button, the first child with id IDOK stands in, whatever its kind.
    for (WindowObject* child : dialog.children) {
        if (child->id == IDOK) {
            return child;
        }
    }
    return nullptr;
}

bool CanTakeFocus(WindowObject& child) {
    const Control* control = Control::Of(child);
    return control != nullptr && Control::TakesFocus(control->Kind()) && child.Visible() &&
           child.Enabled();
}

bool IsRadio(WindowObject& child) {
    const Control* control = Control::Of(child);
    return control != nullptr && control->Kind() == ControlKind::RadioButton;
}

// The one radio button of its group that Tab stops at: the focused one, else the checked one,
// else the first.
bool IsGroupStop(WindowObject& radio, const WindowObject* focus) {
    std::vector<WindowObject*> group = ButtonControl::Group(radio);
    // Radio buttons that cannot take the focus are dropped first. If B is checked but disabled in
    // a group A, B, C, the stop becomes A, and the group stays reachable by Tab.
    std::erase_if(group, [](WindowObject* sibling) { return !IsRadio(*sibling) || !CanTakeFocus(*sibling); });
    if (std::find(group.begin(), group.end(), focus) != group.end()) {
        return &radio == focus;
    }
    const auto checked = std::find_if(group.begin(), group.end(), [](WindowObject* sibling) {
        return Control::Of(*sibling)->Checked();
    });
    // front() needs a group that is not empty. TabStops asks only about radio buttons that can
    // take the focus, so the one asked about passes the filter above.
    return &radio == (checked != group.end() ? *checked : group.front());
}

// The controls Tab stops at, in the template's order.
std::vector<WindowObject*> TabStops(WindowObject& dialog, const WindowObject* focus) {
    std::vector<WindowObject*> stops;
    for (WindowObject* child : dialog.children) {
        // The order of the tests matters: IsGroupStop relies on CanTakeFocus having accepted the
        // child already.
        if (CanTakeFocus(*child) && (!IsRadio(*child) || IsGroupStop(*child, focus))) {
            stops.push_back(child);
        }
    }
    return stops;
}

void MoveFocus(WindowSystem& system, WindowObject& dialog, int step) {
    WindowObject* focus = system.Focus();
    const std::vector<WindowObject*> stops = TabStops(dialog, focus);
    if (stops.empty()) {
        return;
    }
    // The count is signed so that stepping back stays correct, and adding it keeps the dividend
    // from going negative. With 4 stops, Shift+Tab from the first gives (0 - 1 + 4) % 4 = 3, and
    // Tab from the last gives (3 + 1 + 4) % 4 = 0.
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), focus);
    // From no stop, Tab goes to the first and Shift+Tab to the last.
    const std::ptrdiff_t next =
        at == stops.end() ? (step > 0 ? 0 : count - 1) : ((at - stops.begin()) + step + count) % count;
    system.SetFocus(stops[static_cast<std::size_t>(next)]);
}

// Only the first visible and enabled tab control among the direct children is stepped; without
// one, nothing happens.
void StepTabs(WindowObject& dialog, int step) {
    for (WindowObject* child : dialog.children) {
        Control* control = Control::Of(*child);
        if (auto* tabs = dynamic_cast<TabControl*>(control); tabs != nullptr && child->Visible() &&
                                                          child->Enabled()) {
            tabs->Step(*child, step);
            return;
        }
    }
}

bool IsNavigationKey(WPARAM key) {
    switch (key) {
        case VK_TAB:
        case VK_SPACE:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool DialogWindow::ShowsFocus(WindowObject& dialog) {
    const DialogWindow* handler = Of(dialog);
    return handler != nullptr && handler->showsFocus_;
}

// The run is borrowed, not owned: it has to stay alive until the window has received WM_DESTROY.
DialogWindow::DialogWindow(DialogProc procedure, DialogRun& run)
    : procedure_(std::move(procedure)), run_(&run) {}

DialogWindow* DialogWindow::Of(WindowObject& window) {
    return dynamic_cast<DialogWindow*>(window.handler.get());
}

void DialogWindow::End(LPARAM result) {
    // After WM_DESTROY this does nothing. Before that, a second call replaces the result of the
    // first.
    if (run_ != nullptr) {
        run_->ended = true;
        run_->result = result;
    }
}

LRESULT DialogWindow::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                             LPARAM lParam) {
    if (message == WM_DESTROY && run_ != nullptr) {
        // A dialog destroyed while its loop runs ends that loop.
        if (!run_->ended) {
            // A result stored earlier by End is kept; only a dialog that had not ended gets 0.
            End(0);
        }
        // Cleared before the procedure sees WM_DESTROY, so a call to End from there can no longer
        // touch the loop's DialogRun.
        run_ = nullptr;
    }
    const bool handled = procedure_ && procedure_(&window, message, wParam, lParam);
    // Here the procedure's own answer is passed on as 1 or 0, and the defaults below are skipped
    // even when it answers false.
    if (message == WM_INITDIALOG) {
        return handled ? 1 : 0;
    }
    if (handled) {
        // A handled message answers 0, as if the procedure had left no result of its own.
        return 0;
    }
    switch (message) {
        case WM_PAINT: {
            auto dc = BeginPaint(&window);
            const Rect client{0, 0, window.rect.Width(), window.rect.Height()};
            ControlLook::Fill(dc, client, ControlLook::kBack);
            // A dialog smaller than the work area (a message box) stands out by its frame.
            WindowSystem* system = DesktopAccess::Current();
            if (system != nullptr && window.rect != system->WorkArea()) {
                ControlLook::Frame(dc, client, ControlLook::kFrame);
            }
            return 0;
        }
        case WM_CLOSE:
            // Closing does not destroy the window by itself: the procedure receives the same
            // command as for Escape and may ignore it.
            SendMessage(&window, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
            return 0;
        default:
            return DefWindowProc(&window, message, wParam, lParam);
    }
}

bool DialogWindow::HandleKey(WindowObject& dialog, const Message& message) {
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* target = system != nullptr ? system->Live(message.window) : nullptr;
    // A target that was found implies a current desktop, so system is not null from here on. Keys
    // for windows outside this dialog are left alone.
    if (message.message != WM_KEYDOWN || target == nullptr || !target->IsInside(dialog)) {
        return false;
    }
    if (message.wParam == VK_RETURN) {
        WindowObject* button = DefaultButton(dialog);
        // A default button that is disabled or hidden swallows Enter: no command is sent, and the
        // key counts as used.
        if (button != nullptr && (!button->Enabled() || !button->Visible())) {
            return true;
        }
        const int id = button != nullptr ? button->id : IDOK;
        SendMessage(&dialog, WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
        return true;
    }
    if (message.wParam == VK_ESCAPE) {
        SendMessage(&dialog, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    // The focus rectangle is switched on once and stays on, so only the first navigation key
    // repaints the whole dialog. The key is not used up by this and goes on to the tests below.
    if (DialogWindow* handler = Of(dialog);
        handler != nullptr && !handler->showsFocus_ && IsNavigationKey(message.wParam)) {
        handler->showsFocus_ = true;
        system->Invalidate(dialog);
    }
    const bool control = system->ControlHeld();
    const bool shift = system->ShiftHeld();
    // The Ctrl combinations must be tested before plain Tab, which would otherwise take Ctrl+Tab
    // as a focus move. They count as used even when the dialog has no tab control.
    if (message.wParam == VK_TAB && control) {
        StepTabs(dialog, shift ? -1 : 1);
        return true;
    }
    if ((message.wParam == VK_NEXT || message.wParam == VK_PRIOR) && control) {
        StepTabs(dialog, message.wParam == VK_NEXT ? 1 : -1);
        return true;
    }
    if (message.wParam == VK_TAB) {
        MoveFocus(*system, dialog, shift ? -1 : 1);
        return true;
    }
    return false;
}

}  // namespace quinterra
