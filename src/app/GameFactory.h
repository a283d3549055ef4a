#pragma once

#include "game/Game.h"

#include <memory>

namespace quinterra {

class Window;

// The one place that names the three games: FreeCell (1), Klondike (2) and Spider (3), each made
// for window with its stored settings loaded. Null for any other type.
std::unique_ptr<Game> CreateGame(int type, Window* window);

}  // namespace quinterra
