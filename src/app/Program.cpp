/*
 * Brings up one instance of the program and runs its message loop until GetMessage answers false.
 * WinMain calls InitInstance first and enters the loop only when that answers true, so a second
 * start ends after raising the window already there. The flag outOfMemoryAtStart is cleared as
 * InitInstance begins and read by WinMain when it fails, to choose the exit code.
 */
#include "app/Program.h"

#include "app/MainWindow.h"
#include "app/ProgramIcon.h"
#include "app/ShellResources.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

#include <new>

namespace quinterra {

int WinMain() {
    try {
        if (!InitInstance()) {
            // A false answer alone exits with 0, as when another window was raised; the flag turns
            // that into 1.
            return outOfMemoryAtStart ? kExitOutOfMemory : 0;
        }
        const AcceleratorTable& accelerators = LoadAccelerators(IDR_ACCELERATORS);
        Message message;
        while (GetMessage(message)) {
            // A message taken as an accelerator is not dispatched as well, so one key press does
            // not act twice.
            if (!TranslateAccelerator(message.window, accelerators, message)) {
                DispatchMessage(message);
            }
        }
        return static_cast<int>(message.wParam);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return kExitOutOfMemory;
    }
}

bool InitInstance() {
    outOfMemoryAtStart = false;
    const std::string className = LoadString(IDS_CLASS_NAME);
    const std::string title = LoadString(IDS_TITLE);
    if (Window* running = FindWindow(className)) {
        SetForegroundWindow(running);
        return false;
    }
    RegisterIcon(IDI_PROGRAM, CreateProgramIcon());
    RegisterClass(WindowClass{.name = className,
                              .procedure = MainWindow,
                              .style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                              .icon = IDI_PROGRAM});
    const Rect workArea = GetWorkArea();
    Window* window = CreateWindow(className, title, WS_VISIBLE, workArea.left, workArea.top,
                                  workArea.Width(), workArea.Height());
    if (window == nullptr) {
        return false;
    }
    ShowWindow(window, true);
    UpdateWindow(window);
    return true;
}

Window* CreateMenuBar(Window* window) {
    return SHCreateMenuBar(MenuBarInfo{.parent = window, .description = LoadMenuBar(IDR_MENU_BAR)});
}

void ShowOutOfMemory() {
    MessageBox(nullptr, "out of memory", "", MB_OK);
}

}  // namespace quinterra
