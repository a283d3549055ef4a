/*
 * Steps one flight over and over between two piles and brackets the whole run with a batch on the
 * destination.
 */
#include "actions/RepeatMoveAction.h"

#include "cards/Pile.h"

namespace quinterra {

void RepeatMoveAction::Init(Pile* from, Pile* to, Pile* via, int repeatCount, int stepCount) {
    repeats = repeatCount;
    repeatsDone = 0;
    started = false;
    flight.Init(from, to, via, stepCount);
}

void RepeatMoveAction::Step() {
    if (!started) {
        if (flight.destination != nullptr) {
            flight.destination->BeginBatch();
        }
        started = true;
    }
    flight.Step();
    if (!flight.IsDone()) {
        return;
    }
    // The last landing is not reset, so IsDone can see the flight finished; with repeats 3, the
    // first two are.
    if (++repeatsDone < repeats) {
        flight.Reset();
    } else if (flight.destination != nullptr) {
        flight.destination->EndBatch();
    }
}

}  // namespace quinterra
