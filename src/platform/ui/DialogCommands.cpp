/*
 * Operates the controls of an open dialog on behalf of a caller. The Select functions first send
 * the control the message that changes its selection, then send the dialog the matching
 * notification, and a failure at the control means the dialog hears nothing. Cancelling is posted
 * instead, so it waits for the dialog's message loop.
 */
#include "platform/ui/DialogCommands.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

namespace quinterra {
namespace {

void NotifySelectionChange(Window* dialog, Window* combo, int id) {
    SendMessage(dialog, WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(combo));
}

}  // namespace

std::optional<Point> ControlCentre(Window* dialog, int id) {
    Rect rect;
    if (!GetWindowRect(GetDlgItem(dialog, id), rect)) {
        return std::nullopt;
    }
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool SelectComboString(Window* dialog, int id, std::string_view text) {
    Window* combo = GetDlgItem(dialog, id);
    // The view need not end in a null character, so a copy supplies the C string that lParam
    // carries.
    const std::string wanted(text);
    if (combo == nullptr || SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(wanted.c_str())) == CB_ERR) {
        return false;
    }
    NotifySelectionChange(dialog, combo, id);
    return true;
}

bool SelectComboIndex(Window* dialog, int id, int index) {
    Window* combo = GetDlgItem(dialog, id);
    // Win32 uses index -1 to clear the selection, which is not choosing an item, so negative
    // values are refused before anything is sent.
    if (combo == nullptr || index < 0 ||
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) {
        return false;
    }
    NotifySelectionChange(dialog, combo, id);
    return true;
}

bool SelectTab(Window* dialog, int id, int index) {
    Window* tab = GetDlgItem(dialog, id);
    if (tab == nullptr || index < 0 ||
        SendMessage(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0) < 0) {
        return false;
    }
    // The header lives on this stack frame, so the dialog must not keep the pointer after
    // WM_NOTIFY returns.
    NotifyHeader header{
        .from = tab, .idFrom = static_cast<std::uintptr_t>(id), .code = TCN_SELCHANGE};
    SendMessage(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
    return true;
}

void CancelDialog(Window* dialog) {
    PostMessage(dialog, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
}

Window* CloseDialogStep(const Window* ignoredCancel) {
    Window* dialog = ActiveDialog();
    if (dialog == nullptr) {
        return nullptr;
    }
    // ignoredCancel is only compared, never dereferenced, so the caller can pass back the previous
    // step's answer even after that dialog is gone.
    if (dialog == ignoredCancel) {
        DestroyWindow(dialog);
    } else {
        CancelDialog(dialog);
    }
    return dialog;
}

}  // namespace quinterra
