/*
 * Answers the two end-of-game messages with a message box: the game may announce its own win
 * first, and the plain text appears when it declines or there is none.
 */
#include "game/GameMessages.h"

#include "game/Game.h"
#include "game/GameName.h"
#include "platform/ui/MessageBox.h"

namespace quinterra {

bool AnnounceGameEnd(Window* window, Game* game, std::uint32_t message) {
    if (message == WM_GAMEWON) {
        if (game == nullptr || !game->AnnounceWin()) {
            MessageBox(window, "You won!", kProductName, MB_OK);
        }
        return true;
    }
    if (message == WM_GAMELOST) {
        MessageBox(window, "You loose!", kProductName, MB_OK);
        return true;
    }
    return false;
}

}  // namespace quinterra
