/*
 * Deals source onto the destinations in turn with a single flight, aimed anew after each landing;
 * next is the index of the pile that follows the current one.
 */
#include "actions/DealTenAction.h"

#include "cards/Pile.h"

#include <algorithm>

namespace quinterra {

DealTenAction::DealTenAction() : Action(kTypeId) {
    startsClock = true;
}

void DealTenAction::Init(Pile* from, std::span<Pile* const, kDestinationCount> targets, Pile* via,
                         int stepCount) {
    source = from;
    std::copy(targets.begin(), targets.end(), destinations.begin());
    carrier = via;
    steps = stepCount;
    flight.Init(source, destinations[0], carrier, steps);
    next = 1;
}

void DealTenAction::Step() {
    flight.Step();
    // The new flight is set up in the call that ended the old one, so no tick passes idle between
    // cards.
    if (flight.IsDone() && source != nullptr && !source->IsEmpty()) {
        flight.Init(source, destinations[next], carrier, steps);
        next = (next + 1) % kDestinationCount;
    }
}

bool DealTenAction::IsDone() const {
    // source can be empty while its last card is still in flight.
    return (source == nullptr || source->IsEmpty()) && flight.IsDone();
}

}  // namespace quinterra
