/*
 * Builds dialogs from templates, runs them modally and gives access to their controls by id.
 * DialogBoxParam creates the window and its controls, disables the owner, sends WM_INITDIALOG and
 * then runs its own message loop until EndDialog marks the run as ended, the application quits or
 * input ends. The result travels in a DialogRun on the stack of DialogBoxParam, shared with the
 * DialogWindow. Since handlers may destroy windows at any step, pointers are checked with Live
 * again after messages have been sent.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/ButtonControl.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/GroupBoxControl.h"
#include "platform/ui/IconControl.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TabControl.h"

#include <algorithm>
#include <memory>

namespace quinterra {
namespace {

// 1.5 pixels per horizontal and 1.75 per vertical dialog unit: 151 x 157 units make 226 x 274
// pixels, inside the 240 x 294 work area.
constexpr int kUnitsX = 3;
constexpr int kPixelsPerUnitsX = 2;
constexpr int kUnitsY = 7;
constexpr int kPixelsPerUnitsY = 4;

// The class name alone does not identify a control: group boxes share "Button" with the push
// buttons, and icons share "Static" with the texts. The handler makes the difference.
struct Made {
    const char* className;
    std::unique_ptr<Control> control;
};

Made MakeControl(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
            return {"Static", std::make_unique<StaticControl>()};
        case ControlKind::Edit:
            return {"Edit", std::make_unique<EditControl>()};
        case ControlKind::ComboBox:
            return {"ComboBox", std::make_unique<ComboBoxControl>()};
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            return {"Button", std::make_unique<ButtonControl>(kind)};
        case ControlKind::GroupBox:
            return {"Button", std::make_unique<GroupBoxControl>()};
        case ControlKind::Tab:
            return {"SysTabControl32", std::make_unique<TabControl>()};
        case ControlKind::Icon:
            return {"Static", std::make_unique<IconControl>()};
    }
    // Reached only for a value outside the enumeration, which becomes a static text.
    return {"Static", std::make_unique<StaticControl>()};
}

// Goes by the order of the dialog's children and skips those that are no controls, hidden or
// disabled. Null when none can take the focus.
WindowObject* FirstFocusable(WindowObject& dialog) {
    for (WindowObject* child : dialog.children) {
        const Control* control = Control::Of(*child);
        if (control != nullptr && Control::TakesFocus(control->Kind()) && child->Visible() &&
            child->Enabled()) {
            return child;
        }
    }
    return nullptr;
}

void CreateControl(WindowSystem& system, WindowObject& dialog, const ControlTemplate& item) {
    // The corners are converted rather than the size, so controls that touch in dialog units also
    // touch in pixels. With x 5 and width 5 the edges are 7 and 15, which makes 8 pixels, where
    // the width alone would give 7.
    Rect rect = DialogUnitsToPixels({item.x, item.y, item.x + item.width, item.y + item.height});
    if (item.kind == ControlKind::ComboBox) {
        // The template's height includes the dropped list.
        rect.bottom = rect.top + std::min(rect.Height(), ComboBoxControl::kHeight);
    }
    Made made = MakeControl(item.kind);
    system.CreateHandled(made.className, std::move(made.control), item.text, item.style | WS_CHILD,
                         rect, &dialog, item.id, false);
}

// Null for a window that is gone and for a live one that is no dialog. A result that is not null
// also means that a desktop is current.
WindowObject* Dialog(Window* window) {
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* object = system != nullptr ? system->Live(window) : nullptr;
    return object != nullptr && DialogWindow::Of(*object) != nullptr ? object : nullptr;
}

}  // namespace

Rect DialogUnitsToPixels(const Rect& units) {
    // Multiplying before dividing keeps the half and quarter pixels until the end, where the
    // division drops them.
    return {units.left * kUnitsX / kPixelsPerUnitsX, units.top * kUnitsY / kPixelsPerUnitsY,
            units.right * kUnitsX / kPixelsPerUnitsX, units.bottom * kUnitsY / kPixelsPerUnitsY};
}

// Returns once the dialog is over, with the value given to EndDialog, or 0 when there is no
// desktop, the application quits or input ends.
LPARAM DialogBoxParam(const DialogTemplate& dialogTemplate, Window* owner, DialogProc procedure,
                      LPARAM param) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return 0;
    }
    WindowObject* ownerObject = system->Live(owner);
    if (ownerObject != nullptr) {
        ownerObject = &ownerObject->TopLevel();
    }
    const Rect size = DialogUnitsToPixels({0, 0, dialogTemplate.width, dialogTemplate.height});
    const Rect work = system->WorkArea();
    // A dialog of 226 pixels in a work area 240 wide starts 7 pixels in. One larger than the area
    // starts at its top-left corner instead of outside it.
    const int left = work.left + std::max(0, (work.Width() - size.Width()) / 2);
    const int top = work.top + std::max(0, (work.Height() - size.Height()) / 2);

    DialogRun run;
    WindowObject* dialog = system->CreateHandled(
        "Dialog", std::make_unique<DialogWindow>(std::move(procedure), run), dialogTemplate.caption,
        0, {left, top, left + size.Width(), top + size.Height()}, nullptr, 0, false);
    dialog->owner = ownerObject;
    for (const ControlTemplate& item : dialogTemplate.controls) {
        CreateControl(*system, *dialog, item);
    }
    // An owner that was already disabled, for example by another dialog still running, must stay
    // so when this one closes.
    const bool ownerWasEnabled = ownerObject != nullptr && ownerObject->Enabled();
    if (ownerWasEnabled) {
        system->Enable(*ownerObject, false);
    }
    // Matched by PopDialog after the loop; a return added in between would leave this dialog on
    // the stack.
    system->PushDialog(*dialog);
    WindowObject* first = FirstFocusable(*dialog);
    // A result other than 0 leaves the focus to this code, which still respects a focus already
    // set inside the dialog. The procedure may have destroyed the dialog or the control, so both
    // are checked again.
    if (system->Send(*dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) != 0 &&
        system->Live(dialog) != nullptr) {
        WindowObject* focus = system->Focus();
        if ((focus == nullptr || !focus->IsInside(*dialog)) && first != nullptr &&
            system->Live(first) != nullptr) {
            system->SetFocus(first);
        }
    }
    // A dialog that was ended during WM_INITDIALOG is never shown, and the loop below is skipped.
    if (!run.ended && system->Live(dialog) != nullptr) {
        system->Show(*dialog, true);
    }
    while (!run.ended) {
        Message message;
        // The pointer to run.ended lets a waiting Next return Stopped when the dialog is ended
        // during the wait.
        const auto fetched = system->Next(message, true, &run.ended, WindowSystem::QuitMode::Leave);
        if (fetched == WindowSystem::Fetch::Stopped) {
            break;
        }
        if (fetched != WindowSystem::Fetch::Message) {
            // The quit message stays pending for the outer loop; the end of input ends it too.
            run.result = 0;
            if (fetched == WindowSystem::Fetch::InputEnded) {
                system->PostQuit(0);
            }
            break;
        }
        WindowObject* active = system->Live(dialog);
        // The dialog sees the message first, for its keys; what it does not use is dispatched as
        // usual, including messages for other windows.
        if (active == nullptr || !DialogWindow::HandleKey(*active, message)) {
            system->Dispatch(message);
        }
    }
    system->PopDialog();
    // The owner may have been destroyed while the dialog was running.
    if (ownerWasEnabled && system->Live(ownerObject) != nullptr) {
        system->Enable(*ownerObject, true);
        // The owner comes back to the front before the dialog goes, as on the handheld.
        system->SetForeground(ownerObject);
    }
    if (system->Live(dialog) != nullptr) {
        system->Destroy(dialog);
    }
    return run.result;
}

bool EndDialog(Window* dialog, LPARAM result) {
    WindowObject* object = Dialog(dialog);
    if (object == nullptr) {
        return false;
    }
    DialogWindow::Of(*object)->End(result);
    return true;
}

Window* ActiveDialog() {
    WindowSystem* system = DesktopAccess::Current();
    return system != nullptr ? system->ActiveDialog() : nullptr;
}

// Accepts any live window, not just a dialog, and looks only at direct children. When several
// share an id, the first one is returned.
Window* GetDlgItem(Window* dialog, int id) {
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* object = system != nullptr ? system->Live(dialog) : nullptr;
    if (object == nullptr) {
        return nullptr;
    }
    for (WindowObject* child : object->children) {
        if (child->id == id) {
            return child;
        }
    }
    return nullptr;
}

LRESULT SendDlgItemMessage(Window* dialog, int id, std::uint32_t message, WPARAM wParam,
                           LPARAM lParam) {
    Window* item = GetDlgItem(dialog, id);
    // A missing control gives 0, which the caller cannot tell from a control that answered 0.
    return item != nullptr ? SendMessage(item, message, wParam, lParam) : 0;
}

bool SetDlgItemText(Window* dialog, int id, std::string_view text) {
    Window* item = GetDlgItem(dialog, id);
    return item != nullptr && SetWindowText(item, text);
}

std::string GetDlgItemText(Window* dialog, int id, std::size_t maxChars) {
    std::string text = GetWindowText(GetDlgItem(dialog, id));
    // The limit counts bytes of text without a terminator: "Pear" with a limit of 2 gives "Pe".
    if (text.size() > maxChars) {
        text.resize(maxChars);
    }
    return text;
}

bool CheckDlgButton(Window* dialog, int id, bool checked) {
    Window* item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        return false;
    }
    SendMessage(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return true;
}

bool IsDlgButtonChecked(Window* dialog, int id) {
    return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool CheckRadioButton(Window* dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog)) {
        return false;
    }
    // The ids may be given in either order, and gaps in the range are skipped. With 10 to 12 and
    // 11 to be checked, 10 and 12 are sent the unchecked state; a checkId outside the range sends
    // it to them all.
    for (int id = std::min(firstId, lastId); id <= std::max(firstId, lastId); ++id) {
        CheckDlgButton(dialog, id, id == checkId);
    }
    return true;
}

bool SHInitDialog(Window* dialog, std::uint32_t flags) {
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* object = Dialog(dialog);
    if (object == nullptr) {
        return false;
    }
    Rect area = system->WorkArea();
    // Full screen wins when both flags are set. With neither, the dialog keeps its size and the
    // call still succeeds.
    if ((flags & SHIDIF_SIZEDLGFULLSCREEN) == 0 && (flags & SHIDIF_SIZEDLG) != 0) {
        // Above the menu bar.
        area.bottom -= kMenuBarHeight;
    }
    if ((flags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG)) != 0) {
        system->Move(*object, area);
    }
    // There is no input panel to lower, and the dialog's caption shows in the title bar.
    return true;
}

bool RegisterIcon(int iconId, std::unique_ptr<Bitmap> picture) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr || !picture) {
        return false;
    }
    // The window system takes over the picture; after a false result above, it is freed with the
    // parameter.
    system->SetIcon(iconId, std::move(picture));
    return true;
}

}  // namespace quinterra
