#pragma once

#include "actions/RepeatMoveAction.h"

#include <cstdint>

namespace quinterra {

// Klondike's draw from the stock: a repeated flight with a type number of its own, so that the
// game's hooks can tell a draw from other repeated moves.
class DrawMoveAction : public RepeatMoveAction {
public:
    static constexpr std::uint32_t kTypeId = 13;

    DrawMoveAction() : RepeatMoveAction(kTypeId) {}
};

}  // namespace quinterra
