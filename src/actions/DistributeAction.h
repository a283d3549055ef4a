#pragma once

#include "actions/Action.h"
#include "actions/ActionTiming.h"
#include "actions/CardMoveAction.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quinterra {

class Pile;

// Gives one card of source to each destination in turn, and ends when every destination has had
// its card or the source has run out.
class DistributeAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 9;

    DistributeAction() : Action(kTypeId) {}

    void Init(Pile* from, std::span<Pile* const> targets, Pile* via, int stepCount);

    void Step() override;
    bool IsDone() const override;

    CardMoveAction flight;
    Pile* source = nullptr;
    std::vector<Pile*> destinations;
    Pile* carrier = nullptr;
    int steps = kDefaultFlightSteps;
    std::size_t next = 0;
};

}  // namespace quinterra
