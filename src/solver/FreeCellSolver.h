#pragma once

#include "solver/PositionSearch.h"
#include "solver/SolveResult.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quinterra {

// Solves FreeCell as the program plays it: the drags its rules allow (runs only as long as the
// move limit of the moment lets them go), the safe cards it sends home by itself after every
// move, and no line through a position where it would declare the game lost.
class FreeCellSolver {
public:
    static constexpr int kColumns = 8;
    static constexpr int kFreeCells = 4;

    // A table: columns bottom card first, free cells (-1 empty) and the cards home per suit.
    struct Position {
        std::array<std::vector<int>, kColumns> columns;
        std::array<int, kFreeCells> freeCells{-1, -1, -1, -1};
        std::array<int, 4> home{};
    };

    // The table of deal number once the deal has come to rest, before the program's own moves.
    static Position Deal(int number);
    // The program's own moves are made first, as after the deal.
    static SolveResult Solve(const Position& start, std::uint64_t maxPositions);
    // The same search, to be run a slice at a time.
    static std::unique_ptr<PositionSearch> Search(const Position& start,
                                                  std::uint64_t maxPositions);
};

}  // namespace quinterra
