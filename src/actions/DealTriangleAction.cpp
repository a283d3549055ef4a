/*
 * Deals in shrinking rounds by replaying one row of prepared card moves, a single flight advancing
 * per Step.
 */
#include "actions/DealTriangleAction.h"

namespace quinterra {

bool DealTriangleAction::Init(Pile* from, std::span<Pile* const> destinations, Pile* via) {
    pass = 0;
    done = false;
    return DealRoundRobinAction::Init(from, destinations, via);
}

void DealTriangleAction::Step() {
    if (done || moves.empty()) {
        return;
    }
    CardMoveAction& move = moves[static_cast<std::size_t>(current)];
    move.Step();
    if (!move.IsDone()) {
        return;
    }
    move.Reset();
    if (++current <= count - 1) {
        return;
    }
    // With count 3 the moves run 0,1,2, then 1,2, then 2; pass reaches 3 and the deal ends.
    current = ++pass;
    if (pass <= count - 1) {
        return;
    }
    done = true;
}

}  // namespace quinterra
