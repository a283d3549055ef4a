#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/WindowHandler.h"

namespace quinterra {

// Where a modal loop learns that its dialog has ended, and with what result.
struct DialogRun {
    bool ended = false;
    LPARAM result = 0;
};

// A dialog window: its procedure sees every message first; what it leaves unhandled gets the
// dialog's defaults (background painting, WM_CLOSE as IDCANCEL).
class DialogWindow : public WindowHandler {
public:
    DialogWindow(DialogProc procedure, DialogRun& run);
    LRESULT Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                   LPARAM lParam) override;

    static DialogWindow* Of(WindowObject& window);
    void End(LPARAM result);
    // Enter clicks the default button and Escape cancels; answers whether message was one of
    // them for this dialog.
    static bool HandleKey(WindowObject& dialog, const Message& message);

private:
    DialogProc procedure_;
    DialogRun* run_;  // cleared when the window is destroyed
};

}  // namespace quinterra
