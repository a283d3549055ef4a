#pragma once

#include "actions/Action.h"
#include "actions/CardMoveAction.h"

#include <array>
#include <cstdint>
#include <span>

namespace quinterra {

class Pile;

// Spider's opening deal: every card of source onto the ten destinations in turn.
class DealTenAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 3;
    static constexpr std::size_t kDestinationCount = 10;

    DealTenAction();

    void Init(Pile* from, std::span<Pile* const, kDestinationCount> targets, Pile* via,
              int stepCount);

    void Step() override;
    bool IsDone() const override;

    CardMoveAction flight;
    Pile* source = nullptr;
    std::array<Pile*, kDestinationCount> destinations{};
    Pile* carrier = nullptr;
    int steps = kDefaultFlightSteps;
    std::size_t next = 0;
};

}  // namespace quinterra
