/*
 * Turns a key press into a WM_COMMAND for target by scanning the table in order, the first entry
 * that matches winning, and answers false for messages it leaves to the caller.
 */
#include "platform/ui/Accelerators.h"

#include "platform/ui/DesktopAccess.h"
#include "platform/ui/Window.h"

namespace quinterra {

bool TranslateAccelerator(Window* target, const AcceleratorTable& table, const Message& message) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr || message.message != WM_KEYDOWN || system->Live(target) == nullptr) {
        return false;
    }
    for (const Accelerator& accelerator : table) {
        // Ctrl has to match both ways: an entry for plain 'Q' does not fire while Ctrl is held.
        if (static_cast<WPARAM>(accelerator.virtualKey) == message.wParam &&
            accelerator.control == system->ControlHeld()) {
            // High word 1: the command came from an accelerator.
            SendMessage(target, WM_COMMAND,
                        MakeWParam(static_cast<std::uint16_t>(accelerator.commandId), 1), 0);
            return true;
        }
    }
    return false;
}

}  // namespace quinterra
