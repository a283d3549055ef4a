#pragma once

#include "actions/Action.h"
#include "actions/ActionTiming.h"

#include <cstdint>

namespace quinterra {

class Pile;

// Flies one card from the top of source to the top of destination. With a carrier and at least
// two steps the card is shown in the carrier along the way; otherwise it jumps at once.
class CardMoveAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 7;

    CardMoveAction() : Action(kTypeId) {}

    // Answers whether both ends of the flight are given; carrier may be null.
    bool Init(Pile* from, Pile* to, Pile* via, int stepCount);
    // Lets the same flight run again between the same piles.
    void Reset() { stepIndex = 0; }

    void Step() override;
    bool IsDone() const override { return stepIndex >= steps; }

    Pile* source = nullptr;
    Pile* destination = nullptr;
    Pile* carrier = nullptr;
    int steps = kDefaultFlightSteps;
    int stepIndex = 0;
};

}  // namespace quinterra
