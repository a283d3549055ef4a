#pragma once

#include "solver/PositionSearch.h"
#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

#include <array>
#include <memory>
#include <vector>

namespace quinterra {

// Solves Spider as the program plays it with the request's number of suits, as a player who
// could see the face-down cards would: same-suit runs dragged onto any card one rank higher or
// an empty column, a new row only while no column is empty, and the cards the program turns and
// the completed suits it clears by itself.
class SpiderSolver {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRowCards = 10;

    // A table: the columns bottom card first with how many of their cards lie face down, the
    // rows still in the stock (the next one dealt first, each card in the order of the columns
    // it goes to) and the suits cleared.
    struct Position {
        std::array<std::vector<int>, kColumns> columns;
        std::array<int, kColumns> faceDown{};
        std::vector<std::array<int, kRowCards>> rows;
        int suitsHome = 0;
    };

    // The table of deal number as dealt, before the program's own moves.
    static Position Deal(int suitCount, int number);
    // The deal of the request's number, after the program's own moves.
    static SolveResult Solve(const SolveRequest& request);
    // A search from a table at rest, as the program left it.
    static std::unique_ptr<PositionSearch> Search(const SolveRequest& request,
                                                  const Position& start);
};

}  // namespace quinterra
