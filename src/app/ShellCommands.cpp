#include "app/ShellCommands.h"

#include "app/GameFactory.h"
#include "app/MainWindow.h"
#include "app/ShellDialogs.h"
#include "app/ShellResources.h"
#include "game/Game.h"
#include "platform/ui/Window.h"

namespace quinterra {
namespace {

void SelectVariation(Window* window) {
    const int type = RunShellDialog(IDD_VARIATION, window);
    if (currentGame && currentGame->Type() == type) {
        return;
    }
    auto game = CreateGame(type, window);
    if (!game) {
        return;
    }
    currentGame = std::move(game);
    currentGame->Layout();
    currentGame->Render();
    // Windows keep their pictures while a dialog covers them, so nothing else would show the
    // new table before its first move.
    InvalidateRect(window, nullptr, false);
}

// Options and Statistics never ask: when the game's dialog wants a new deal, the game in
// progress is counted and a random deal follows. A dialog may have changed what the table shows
// (a status line switched on) without a deal, so the table is shown again either way.
void DealAfterDialog(Window* window, bool newDealWanted) {
    if (newDealWanted) {
        currentGame->EndGame(false);
        lastDealNumber = currentGame->NewDeal(-1);
    } else if (!currentGame->IsBusy()) {
        // The clock reads up to the latest tick, and a quiet table gets none: the dialog's own
        // frame showed the time of the last move, so the table is drawn again with the time of
        // now. An empty queue makes the tick a mere reading of the clock.
        currentGame->OnTimerTick();
        currentGame->Render();
    }
    InvalidateRect(window, nullptr, false);
}

}  // namespace

bool AskResign(Window* window, Game* game) {
    if (game == nullptr || game->IsIdle()) {
        return true;
    }
    if (RunShellDialog(IDD_RESIGN, window) != 0) {
        game->EndGame(false);
        return true;
    }
    return false;
}

bool RunShellCommand(Window* window, int commandId) {
    switch (commandId) {
        case IDM_ABOUT:
            RunShellDialog(IDD_ABOUT, window);
            return true;
        case IDM_DEAL:
            if (currentGame && AskResign(window, currentGame.get())) {
                lastDealNumber = currentGame->NewDeal(-1);
            }
            return true;
        case IDM_SELECT_GAME:
            if (currentGame && AskResign(window, currentGame.get())) {
                const int number = RunShellDialog(IDD_GAME_NUMBER, window);
                if (number >= 1) {
                    currentGame->EndGame(false);
                    lastDealNumber = currentGame->NewDeal(number);
                }
            }
            return true;
        case IDM_VARIATION:
            if (AskResign(window, currentGame.get())) {
                SelectVariation(window);
            }
            return true;
        case IDM_RESTART:
            if (currentGame) {
                lastDealNumber = currentGame->DealNumber();
                if (AskResign(window, currentGame.get())) {
                    lastDealNumber = currentGame->NewDeal(lastDealNumber);
                }
            }
            return true;
        case IDM_OPTIONS:
            if (currentGame) {
                DealAfterDialog(window, currentGame->ShowOptions(window));
            }
            return true;
        case IDM_STATISTICS:
            if (currentGame) {
                DealAfterDialog(window, currentGame->ShowStatistics(window));
            }
            return true;
        case IDM_EXIT:
            if (AskResign(window, currentGame.get())) {
                PostMessage(window, WM_CLOSE, 0, 0);
            }
            return true;
        case IDOK:
            // Ctrl+Q closes at once: no question, and the game in progress is not recorded.
            SendMessage(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
            SendMessage(window, WM_CLOSE, 0, 0);
            return true;
        default:
            return false;
    }
}

}  // namespace quinterra
