#pragma once

#include "actions/DealRoundRobinAction.h"

#include <cstdint>
#include <span>

namespace quinterra {

class Pile;

// Deals the triangle: pass p gives one card to each of the destinations p..N-1, so destination d
// receives d + 1 cards.
class DealTriangleAction : public DealRoundRobinAction {
public:
    static constexpr std::uint32_t kTypeId = 2;

    DealTriangleAction() : DealRoundRobinAction(kTypeId) {}

    bool Init(Pile* from, std::span<Pile* const> destinations, Pile* via);

    void Step() override;
    // A triangle that could not be set up has nothing to deal and must not hold up the queue.
    bool IsDone() const override { return done || moves.empty(); }

    int pass = 0;
    bool done = false;
};

}  // namespace quinterra
