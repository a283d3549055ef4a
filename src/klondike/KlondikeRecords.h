#pragma once

#include <cstdint>
#include <string_view>

namespace quinterra {

// Stored scores of Klondike, read from the Klondike key or, while there is none, from the old
// "Solitair" key; 0 when they cannot be read.

// "Vegas scores", the running total that a cumulating Vegas game starts from. Saturated into
// the range from which a whole game, its stake and every card it brings home, stays within 32
// bits.
std::int32_t ReadVegasTotal();

// The stored best gain of scoreSystem ("Best scores" under standard scoring, "Best Vegas scores"
// under Vegas scoring). A gain no game can make, below 0 or above MostGain, counts as none: 0.
std::int32_t ReadBestGain(std::int32_t scoreSystem);

// Writes to the Klondike key, creating it; silently nothing when it cannot be created.
void WriteKlondikeNumber(std::string_view value, std::int32_t number);

}  // namespace quinterra
