#pragma once

namespace quinterra {

class Window;

// The program's start on the current Desktop, whichever back end runs it: InitInstance, then the
// message loop with accelerator table 3. Answers the exit code: 0, or 1 when there was no memory
// for a game at start-up.
int WinMain();

// Answers false when the program must end at once: another instance's window was brought to
// the front, or the main window could not be created.
bool InitInstance();

// Menu bar 102 for window, or null when the shell refuses it.
Window* CreateMenuBar(Window* window);

// The message box of a failed allocation: "out of memory", no caption, OK.
void ShowOutOfMemory();

inline constexpr int kExitOutOfMemory = 1;

}  // namespace quinterra
