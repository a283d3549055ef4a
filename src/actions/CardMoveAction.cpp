/*
 * Carries one card from pile to pile, one stage per Step call. The first step lifts it into the
 * carrier, the last sets it down on the destination, and those before the last place the carrier
 * along a straight line. With 3 steps from x 0 to x 90 the carrier stands at 0, then 30, and the
 * third step lands the card.
 */
#include "actions/CardMoveAction.h"

#include "cards/Pile.h"

namespace quinterra {

namespace {

// The flight's position after the given fraction of its steps, truncated toward zero.
int Interpolate(int from, int to, int stepIndex, int steps) {
    return from + static_cast<int>(static_cast<double>(to - from) * stepIndex / steps);
}

}  // namespace

bool CardMoveAction::Init(Pile* from, Pile* to, Pile* via, int stepCount) {
    source = from;
    destination = to;
    carrier = via;
    steps = stepCount;
    stepIndex = 0;
    return source != nullptr && destination != nullptr;
}

void CardMoveAction::Step() {
    if (source != nullptr && destination != nullptr) {
        if (stepIndex == 0) {
            if (steps > 1 && carrier != nullptr) {
                // The carrier holds at most the one card in flight.
                carrier->Clear();
                source->MoveTopTo(1, carrier);
            } else {
                source->MoveTopTo(1, destination);
            }
        } else if (stepIndex == steps - 1 && carrier != nullptr) {
            carrier->MoveTopTo(1, destination);
            carrier->Clear();
        }
        if (stepIndex < steps - 1 && carrier != nullptr && steps >= 2) {
            int sx = 0;
            int sy = 0;
            int dx = 0;
            int dy = 0;
            // Both ends are read again on each step, so the path follows a pile whose next
            // position changes in mid-flight.
            source->GetNextCardPos(sx, sy);
            destination->GetNextCardPos(dx, dy);
            carrier->x = Interpolate(sx, dx, stepIndex, steps);
            carrier->y = Interpolate(sy, dy, stepIndex, steps);
        }
    }
    // Counts even when a pile is missing, so that such a flight still becomes done.
    ++stepIndex;
}

}  // namespace quinterra
