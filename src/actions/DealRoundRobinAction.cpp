/*
 * Deals by cycling through one prepared flight per destination until source and carrier are both
 * empty. Step runs the current flight, resets it once it lands and goes on to the next, so the
 * same flights serve every round.
 */
#include "actions/DealRoundRobinAction.h"

#include "cards/Pile.h"

namespace quinterra {

DealRoundRobinAction::DealRoundRobinAction(std::uint32_t id) : Action(id) {
    startsClock = true;
}

bool DealRoundRobinAction::Init(Pile* from, std::span<Pile* const> destinations, Pile* via) {
    if (from == nullptr || destinations.empty()) {
        return false;
    }
    source = from;
    carrier = via;
    count = static_cast<int>(destinations.size());
    moves = std::vector<CardMoveAction>(destinations.size());
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        moves[i].Init(source, destinations[i], carrier, kDealFlightSteps);
    }
    current = 0;
    // Replaces the step count given to the flights above with the stored timing, so SetStepTiming
    // may be called before or after Init.
    ApplyStepTiming();
    return true;
}

void DealRoundRobinAction::SetStepTiming(int base, int increment, int group) {
    stepBase = base;
    stepIncrement = increment;
    stepGroup = group;
    ApplyStepTiming();
}

void DealRoundRobinAction::ApplyStepTiming() {
    for (int i = 0; i < count; ++i) {
        int steps = stepBase;
        if (stepIncrement != 0 && stepGroup != 0) {
            // The integer division comes first: with base 2, increment 1 and group 4, flights 0 to
            // 3 take 2 steps and flights 4 to 7 take 3.
            steps += i / stepGroup * stepIncrement;
        }
        moves[static_cast<std::size_t>(i)].steps = steps;
    }
}

void DealRoundRobinAction::Step() {
    if (moves.empty()) {
        return;
    }
    if (current > count - 1) {
        current = 0;
    }
    CardMoveAction& move = moves[static_cast<std::size_t>(current)];
    move.Step();
    if (move.IsDone()) {
        move.Reset();
        if (++current > count - 1) {
            current = 0;
        }
    }
}

bool DealRoundRobinAction::IsDone() const {
    // A deal that could not be set up has nothing to move: it must not hold up the queue.
    if (moves.empty()) {
        return true;
    }
    // The last card leaves source on its flight's first step, so the carrier must be empty too.
    return (source == nullptr || source->IsEmpty()) && (carrier == nullptr || carrier->IsEmpty());
}

}  // namespace quinterra
