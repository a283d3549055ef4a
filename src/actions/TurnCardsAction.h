#pragma once

#include "actions/Action.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quinterra {

class Pile;

// Sets the faceDown value of the top cards of each listed pile, in one tick.
class TurnCardsAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 5;

    TurnCardsAction() : Action(kTypeId) {}

    void Init(std::span<Pile* const> targets, int n);

    void Step() override;
    bool IsDone() const override { return done; }

    std::vector<Pile*> piles;
    int count = 1;
    bool done = true;
    // 0 shows the faces; a game sets 1 to turn the cards face down.
    int faceDown = 0;
};

}  // namespace quinterra
