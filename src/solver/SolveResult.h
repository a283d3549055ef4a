#pragma once

#include "solver/SolverMove.h"

#include <cstdint>
#include <vector>

namespace quinterra {

// What a search found out about a deal.
enum class SolveOutcome { Solved, Unsolvable, GaveUp };

// The cards of the piles a solver follows exactly, by pile id, bottom card first; the
// foundations are told apart only by how many cards they hold in all, since the program, not
// the solver, decides which foundation a suit starts on.
struct TableSnapshot {
    struct PileCards {
        std::uint32_t id = 0;
        std::vector<int> codes;
        friend bool operator==(const PileCards&, const PileCards&) = default;
    };
    std::vector<PileCards> piles;
    int cardsHome = 0;
    friend bool operator==(const TableSnapshot&, const TableSnapshot&) = default;
};

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::GaveUp;
    // The winning moves (Solved only), and after each of them the table once the program has
    // made its own moves.
    std::vector<SolverMove> moves;
    std::vector<TableSnapshot> tables;
    // Distinct positions the search stored.
    std::uint64_t positions = 0;
};

}  // namespace quinterra
