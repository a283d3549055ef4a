/*
 * Closes dialogs ahead of the main window, which is asked last by a posted WM_COMMAND with IDOK;
 * without such a window nothing is posted.
 */
#include "app/ProgramClose.h"

#include "app/ShellResources.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

namespace quinterra {

Window* CloseProgramStep(Window* ignoredCancel) {
    if (Window* dialog = CloseDialogStep(ignoredCancel)) {
        return dialog;
    }
    if (Window* window = FindWindow(LoadString(IDS_CLASS_NAME))) {
        PostMessage(window, WM_COMMAND, MakeWParam(IDOK, 0), 0);
    }
    return nullptr;
}

}  // namespace quinterra
