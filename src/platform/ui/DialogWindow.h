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
    // The dialog's own keys: Enter clicks the default button, Escape cancels, Tab and Shift+Tab
    // move the focus through the controls in order (one stop for each group of radio buttons),
    // Ctrl+Tab or Ctrl+PageDown and Ctrl+Shift+Tab or Ctrl+PageUp change the tab of its tab
    // control; answers whether message was one of them for this dialog. The other keys go to the
    // focused control.
    static bool HandleKey(WindowObject& dialog, const Message& message);
    // Whether dialog shows the focus rectangle: once a key has moved or used the focus in it.
    static bool ShowsFocus(WindowObject& dialog);

private:
    DialogProc procedure_;
    DialogRun* run_;  // cleared when the window is destroyed
    bool showsFocus_ = false;
};

}  // namespace quinterra
