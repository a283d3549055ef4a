/*
 * Gives the top cards of several piles one face value in a single Step.
 */
#include "actions/TurnCardsAction.h"

#include "cards/Pile.h"

#include <algorithm>

namespace quinterra {

void TurnCardsAction::Init(std::span<Pile* const> targets, int n) {
    piles.assign(targets.begin(), targets.end());
    count = n;
    done = false;
}

void TurnCardsAction::Step() {
    for (Pile* pile : piles) {
        if (pile != nullptr) {
            // Five cards with count 3 start at index 2; a shorter pile clamps to 0.
            pile->SetFaceDown(faceDown, std::max(pile->Count() - count, 0), -1);
        }
    }
    done = true;
}

}  // namespace quinterra
