#pragma once

#include "platform/Geometry.h"

#include <optional>
#include <string_view>

namespace quinterra {

class Window;

// What the headless driver, the fuzzer, the page and the test device do to the open dialog, each
// as the control itself would do it, so that the dialog hears the same notification whoever drives
// it. None of them handles the messages it causes: the dialog's loop does.

// Where a stylus click on control id of dialog lands: its centre, in screen coordinates; nothing
// without such a control.
std::optional<Point> ControlCentre(Window* dialog, int id);
// Selects the first item of combo box id that starts with text and tells the dialog
// (CBN_SELCHANGE); false when there is no such control or no item matches.
bool SelectComboString(Window* dialog, int id, std::string_view text);
// Selects item index of combo box id and tells the dialog (CBN_SELCHANGE); false when there is
// no such control or no such item.
bool SelectComboIndex(Window* dialog, int id, int index);
// Selects tab index of tab control id and tells the dialog (TCN_SELCHANGE); false when there is
// no such control or no such tab.
bool SelectTab(Window* dialog, int id, int index);
// Asks dialog to cancel, as its Cancel button does.
void CancelDialog(Window* dialog);
// One step of closing the open dialogs, the top one first, each from its own loop: it is asked to
// cancel, or destroyed when it is ignoredCancel, the one that was asked already and ignored it
// (About closes with its Ok only); destroying ends its loop with nothing chosen. Answers the
// dialog it acted on, for the next step, or null when no dialog is open.
Window* CloseDialogStep(const Window* ignoredCancel);

}  // namespace quinterra
