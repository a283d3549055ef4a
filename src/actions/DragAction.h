#pragma once

#include "actions/Action.h"

#include <cstdint>

namespace quinterra {

class Pile;

// Holds lifted cards in the carrier under the stylus until the game names where they go; the
// drop lands on the step after that.
class DragAction : public Action {
public:
    static constexpr std::uint32_t kTypeId = 4;

    DragAction() : Action(kTypeId) {}

    // Moves the top n cards of from into the carrier, order kept. The grab offset is the lifted
    // bottom card's position minus the stylus point, so the stack keeps its place under the pen.
    void Init(Pile* from, Pile* via, int n, int offsetX, int offsetY);

    void Step() override;
    bool IsDone() const override { return done; }

    Pile* source = nullptr;
    // Written by the game on stylus-up: the target, or the source when it refused the drop.
    Pile* destination = nullptr;
    Pile* carrier = nullptr;
    bool done = false;
    int grabX = 0;
    int grabY = 0;
    // Written by the game at pick-up and on every stylus movement of the drag.
    int stylusX = 0;
    int stylusY = 0;
    int count = 0;
};

}  // namespace quinterra
