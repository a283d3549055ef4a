/*
 * Turns a request into a single line of text that names the game, the deal number and only the
 * options belonging to that game, so FreeCell's line carries none.
 */
#include "solver/SolveRequest.h"

namespace quinterra {

std::string SolveRequest::Describe() const {
    switch (game) {
        case Game::FreeCell:
            return "freecell " + std::to_string(number);
        case Game::Klondike: {
            const char* scoring = scoreSystem == kScoreStandard ? "standard"
                                  : scoreSystem == kScoreVegas  ? "vegas"
                                                                : "none";
            return "klondike " + std::to_string(number) + " --draw " + std::to_string(drawCount) +
                   " --scoring " + scoring + " --autocomplete " + (autoPlay ? "on" : "off");
        }
        case Game::Spider:
            return "spider " + std::to_string(number) + " --suits " + std::to_string(suitCount);
    }
    // Reached only when game holds a value outside its three enumerators.
    return {};
}

}  // namespace quinterra
