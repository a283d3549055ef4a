#pragma once

#include "actions/Action.h"

#include <cstdint>

namespace quinterra {

class Pile;

// Moves every card of source onto destination in reversed order, in one tick: the source's top
// card becomes the lowest of those it gives.
class TransferPileAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 6;

    TransferPileAction() : Action(kTypeId) {}

    void Init(Pile* from, Pile* to);

    void Step() override;
    bool IsDone() const override { return done; }

    Pile* source = nullptr;
    Pile* destination = nullptr;
    bool done = false;
};

}  // namespace quinterra
