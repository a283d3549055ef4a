/*
 * Maps a game's type number to its fixed name, falling back to "Unknown" so callers always get
 * text.
 */
#include "game/GameName.h"

namespace quinterra {

std::string GameName(int type) {
    switch (type) {
        case kFreeCellType:
            return "Freecell";
        case kKlondikeType:
            return "Klondike";
        case kSpiderType:
            return "Spider";
        default:
            return "Unknown";
    }
}

}  // namespace quinterra
