#pragma once

#include <string>
#include <string_view>

namespace quinterra {

// Game types: the stored and observable numbers of the three games.
inline constexpr int kFreeCellType = 1;
inline constexpr int kKlondikeType = 2;
inline constexpr int kSpiderType = 3;

// The product name: the start of every window title and the caption of every message box.
inline constexpr std::string_view kProductName = "Quinterra";

// "Freecell", "Klondike", "Spider", or "Unknown" for any other type. It also names the game's
// registry key.
std::string GameName(int type);

}  // namespace quinterra
