#pragma once

#include "platform/ui/Messages.h"

#include <cstdint>

namespace quinterra {

// Posted by a game to its window, both parameters 0, after the tick that drew the final position.
inline constexpr std::uint32_t WM_GAMEWON = WM_USER + 1;
inline constexpr std::uint32_t WM_GAMELOST = WM_USER + 2;
// Posted once by a game whose table could not be kept (Game::TableKeepFailure says why).
inline constexpr std::uint32_t WM_TABLENOTKEPT = WM_USER + 4;

class Game;

// The window's answer to the two messages: a won game announces itself (best time, best score)
// or gets "You won!", a blocked one "You loose!". Answers false for any other message.
bool AnnounceGameEnd(Window* window, Game* game, std::uint32_t message);

}  // namespace quinterra
