#pragma once

#include "solver/PositionSearch.h"
#include "solver/SolveRequest.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace quinterra {

class Game;

// A search from the table a game shows at rest (a game in progress, or one restored from the
// store), under the options it is played with; the solution continues from that table.
class TableSearch {
public:
    struct Question {
        // The game and its options, as the solution's script states them.
        SolveRequest request;
        std::unique_ptr<PositionSearch> search;
    };

    // Nothing for a game the solver does not know.
    static std::optional<Question> Of(const Game& game, std::uint64_t maxPositions);
};

}  // namespace quinterra
