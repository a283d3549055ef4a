#pragma once

#include <array>
#include <optional>
#include <vector>

namespace quinterra {

// A small best-first search that finds a winning list of drags for a dealt FreeCell position.
// It plays by the game's own rules (move limit at pick-up, drop tests, the automatic play of
// safe cards after every move), so that the moves replay exactly through the stylus.
class FreeCellSolver {
public:
    enum class Place { FreeCell, Foundation, Column };

    struct Move {
        Place fromKind = Place::Column;
        int from = 0;
        // Cards lifted from the top of the source pile.
        int count = 1;
        Place toKind = Place::Column;
        int to = 0;
    };

    // Card codes bottom first; -1 in a free cell is an empty cell, foundations hold their top
    // card's code or -1.
    struct Position {
        std::array<std::vector<int>, 8> columns;
        std::array<int, 4> freeCells{-1, -1, -1, -1};
        std::array<int, 4> foundations{-1, -1, -1, -1};
    };

    // Plays safe cards home as the game does after every move, one card per pass.
    static void PlaySafeCards(Position& position);
    static bool IsWon(const Position& position);
    static void Apply(Position& position, const Move& move);

    // The moves to a won game from position (safe cards already played), or nothing when the
    // search gave up after maxNodes positions.
    static std::optional<std::vector<Move>> Solve(const Position& position, int maxNodes);
};

}  // namespace quinterra
