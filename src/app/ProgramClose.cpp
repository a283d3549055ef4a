/*
 * Unwinds the open windows one call at a time; the commands are posted, not sent, so the message
 * loops must run between calls for them to take effect.
 */
#include "app/ProgramClose.h"

#include "app/ShellResources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

namespace quinterra {

Window* CloseProgramStep(Window* ignoredCancel) {
    if (Window* dialog = ActiveDialog()) {
        if (dialog == ignoredCancel) {
            // Destroying it ends its loop with nothing chosen.
            DestroyWindow(dialog);
        } else {
            PostMessage(dialog, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
        }
        return dialog;
    }
    if (Window* window = FindWindow(LoadString(IDS_CLASS_NAME))) {
        // Without a main window nothing is posted, and the null answer still ends the steps.
        PostMessage(window, WM_COMMAND, MakeWParam(IDOK, 0), 0);
    }
    return nullptr;
}

}  // namespace quinterra
