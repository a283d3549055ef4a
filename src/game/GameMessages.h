#pragma once

#include "platform/ui/Messages.h"

#include <cstdint>

namespace quinterra {

// Posted by a game to its window, both parameters 0, after the tick that drew the final position.
inline constexpr std::uint32_t WM_GAMEWON = WM_USER + 1;
inline constexpr std::uint32_t WM_GAMELOST = WM_USER + 2;

}  // namespace quinterra
