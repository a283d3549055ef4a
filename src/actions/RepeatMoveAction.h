#pragma once

#include "actions/Action.h"
#include "actions/CardMoveAction.h"

#include <cstdint>

namespace quinterra {

class Pile;

// Repeats a one-card flight between the same two piles, so the cards arrive in the order they
// left. The destination is told of the batch before the first card and after the last.
class RepeatMoveAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 8;

    RepeatMoveAction() : Action(kTypeId) {}

    void Init(Pile* from, Pile* to, Pile* via, int repeatCount, int stepCount);

    void Step() override;
    bool IsDone() const override { return repeatsDone >= repeats && flight.IsDone(); }

    int repeatsDone = 1;
    int repeats = 1;
    CardMoveAction flight;
    bool started = false;

protected:
    explicit RepeatMoveAction(std::uint32_t id) : Action(id) {}
};

}  // namespace quinterra
