/*
 * Deals along a row of piles with one reusable flight, which Step re-aims each time it lands while
 * cards and destinations remain.
 */
#include "actions/DistributeAction.h"

#include "cards/Pile.h"

namespace quinterra {

void DistributeAction::Init(Pile* from, std::span<Pile* const> targets, Pile* via, int stepCount) {
    source = from;
    destinations.assign(targets.begin(), targets.end());
    carrier = via;
    steps = stepCount;
    flight.Init(source, destinations.empty() ? nullptr : destinations[0], carrier, steps);
    // destinations[0] is already being served; with no targets, 1 is still past the end, so Step
    // starts nothing more.
    next = 1;
}

void DistributeAction::Step() {
    flight.Step();
    if (flight.IsDone() && source != nullptr && !source->IsEmpty() && next < destinations.size()) {
        flight.Init(source, destinations[next], carrier, steps);
        ++next;
    }
}

bool DistributeAction::IsDone() const {
    return flight.IsDone() &&
           (source == nullptr || source->IsEmpty() || next >= destinations.size());
}

}  // namespace quinterra
