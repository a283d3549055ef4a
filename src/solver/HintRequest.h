#pragma once

#include "cards/Card.h"
#include "solver/PositionSearch.h"
#include "solver/SolveRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quinterra {

class Game;

// The player's question "can this game still be won, and how?", answered by the solver a slice
// at a time between the ticks of the table, so that the cards keep moving and the player may
// keep playing. A move made meanwhile (any change of the table) drops the question; so does
// another game. The search reads the table and never changes the game, its score or its records.
class HintRequest {
public:
    // How long the player waits at most, on the program's own clock.
    static constexpr std::uint32_t kAnswerMilliseconds = 3000;
    // Positions searched at each step: a few milliseconds of work, so that a tick stays short.
    static constexpr std::uint64_t kSlicePositions = 4096;

    explicit HintRequest(std::uint64_t slicePositions = kSlicePositions,
                         std::uint64_t maxPositions = kSlicePositions * 100);

    // Asks about game's table at tick now; the search begins once its cards are at rest.
    void Ask(const Game& game, std::uint32_t now);
    void Cancel();
    bool Open() const { return game_ != nullptr; }

    // One step, with the game now on the table and whether the player holds cards: answers the
    // text for the player once the answer is known or its time is up, and then closes.
    std::optional<std::string> Step(const Game* game, bool holdingCards, std::uint32_t now);

    // The answer for a table whose search has ended, the move named as a player would.
    static std::string Answer(const Game& game, const SolveRequest& request, SolveResult& result);

private:
    using TableCards = std::vector<std::pair<std::uint32_t, std::vector<Card>>>;
    static TableCards CardsOf(const Game& game);

    std::uint64_t slicePositions_;
    std::uint64_t maxPositions_;
    const Game* game_ = nullptr;
    std::uint32_t deadline_ = 0;
    TableCards table_;
    SolveRequest request_;
    std::unique_ptr<PositionSearch> search_;
};

}  // namespace quinterra
