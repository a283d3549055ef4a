#pragma once

#include <cstdint>
#include <string_view>

namespace quinterra {

// A stored number of Klondike (a score, signed), read from the Klondike key or, while there is
// none, from the old "Solitair" key; 0 when it cannot be read.
std::int32_t ReadKlondikeNumber(std::string_view value);

// Writes to the Klondike key, creating it; silently nothing when it cannot be created.
void WriteKlondikeNumber(std::string_view value, std::int32_t number);

}  // namespace quinterra
