#pragma once

#include "solver/PositionSearch.h"
#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

#include <array>
#include <memory>
#include <vector>

namespace quinterra {

// Solves Klondike as the program plays it under the request's options, as a player who could see
// the face-down cards would: draws and recycles as the stock allows them, the drags the rules
// allow, and the cards the program turns and sends home by itself when "Autocomplete" is on
// (with it off, each face-down card on top is turned by a press).
class KlondikeSolver {
public:
    static constexpr int kColumns = 7;

    // A table, piles bottom card first: the columns with how many of their cards lie face down,
    // the stock (its last card drawn first), the waste, the cards home per suit and the
    // turn-overs of the stock so far.
    struct Position {
        std::array<std::vector<int>, kColumns> columns;
        std::array<int, kColumns> faceDown{};
        std::vector<int> stock;
        std::vector<int> waste;
        std::array<int, 4> home{};
        int recycles = 0;
    };

    // The table of deal number as dealt, before the program's own moves.
    static Position Deal(int number);
    // The deal of the request's number, after the program's own moves.
    static SolveResult Solve(const SolveRequest& request);
    // A search from a table at rest, as the program left it, under the request's options.
    static std::unique_ptr<PositionSearch> Search(const SolveRequest& request,
                                                  const Position& start);
};

}  // namespace quinterra
