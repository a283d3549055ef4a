/*
 * Hands a whole pile over in a single Step; with either pile null it moves nothing yet still
 * finishes.
 */
#include "actions/TransferPileAction.h"

#include "cards/Pile.h"

namespace quinterra {

void TransferPileAction::Init(Pile* from, Pile* to) {
    source = from;
    destination = to;
    done = false;
}

void TransferPileAction::Step() {
    if (source != nullptr && destination != nullptr) {
        source->MoveAllTo(destination, false);
    }
    done = true;
}

}  // namespace quinterra
