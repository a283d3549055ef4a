#pragma once

#include "klondike/KlondikeOptions.h"

#include <cstdint>
#include <string>

namespace quinterra {

// Which deal to solve, under which options of its game.
struct SolveRequest {
    enum class Game { FreeCell, Klondike, Spider };

    // Enough for nearly every deal, and well under a gigabyte for the largest positions.
    static constexpr std::uint64_t kDefaultMaxPositions = 3'000'000;

    Game game = Game::FreeCell;
    int number = 1;
    // Klondike's options that change what may be played.
    std::int32_t drawCount = kDrawThree;
    std::int32_t scoreSystem = kScoreVegas;
    bool autoPlay = true;
    // Spider's.
    int suitCount = 1;
    std::uint64_t maxPositions = kDefaultMaxPositions;

    // The game and the options, as the solution's comment line states them.
    std::string Describe() const;
};

}  // namespace quinterra
