#pragma once

#include "game/Game.h"
#include "game/KeyboardCursor.h"
#include "game/StylusRouter.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <memory>

namespace quinterra {

class Window;

// The window-side globals, owned by the user-interface thread. (The handheld's module instance
// handle has no counterpart: our resources are compiled in.)
extern Window* menuBar;  // null when the shell refused the menu bar
extern std::unique_ptr<Game> currentGame;
extern StylusRouter stylusRouter;  // holds the window's dragging flag
extern KeyboardCursor keyboardCursor;
extern int lastDealNumber;         // the number most recently answered by a deal, or -1
extern bool outOfMemoryAtStart;    // window creation found no memory for a game

// Wakes the window when the seconds on the status line are due to change.
inline constexpr std::uintptr_t kClockTimerId = 2;

// Arms the animation timer when the current game needs ticks and kills it when it needs none, and
// aims the clock timer at the next second the status line shows (or kills it when the line shows no
// running time), so that an idle table costs nothing. The window procedure calls it after every
// message; whoever changes the game outside a message calls it too.
void UpdateGameTimer(Window* window);

// The main window's procedure: creation and destruction, paint, timer, stylus, keys, commands and
// the end-of-game messages.
LRESULT MainWindow(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace quinterra
