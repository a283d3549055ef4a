#pragma once

namespace quinterra {

class Game;
class Window;

// True when the caller may go on and abandon game: there is none, it is not in progress, or the
// player answered OK to "Do you want to resign this game?" (the game is then recorded).
bool AskResign(Window* window, Game* game);

// Runs a command of the menu, or Ctrl+Q's IDOK; false for an id that is not one of them.
bool RunShellCommand(Window* window, int commandId);

}  // namespace quinterra
