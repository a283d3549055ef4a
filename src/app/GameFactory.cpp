/*
 * Turns a type number into a ready game, owned by the caller, with its settings loaded before
 * anyone else sees it.
 */
#include "app/GameFactory.h"

#include "freecell/FreeCellGame.h"
#include "game/GameName.h"
#include "klondike/KlondikeGame.h"
#include "spider/SpiderGame.h"

namespace quinterra {

std::unique_ptr<Game> CreateGame(int type, Window* window) {
    std::unique_ptr<Game> game;
    switch (type) {
        case kFreeCellType:
            game = std::make_unique<FreeCellGame>(window);
            break;
        case kKlondikeType:
            game = std::make_unique<KlondikeGame>(window);
            break;
        case kSpiderType:
            game = std::make_unique<SpiderGame>(window);
            break;
        default:
            // Leaves before LoadSettings, which would otherwise be called through a null pointer.
            return nullptr;
    }
    game->LoadSettings();
    return game;
}

}  // namespace quinterra
