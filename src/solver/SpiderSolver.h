#pragma once

#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

namespace quinterra {

// Solves Spider as the program plays it with the request's number of suits, as a player who
// could see the face-down cards would: same-suit runs dragged onto any card one rank higher or
// an empty column, a new row only while no column is empty, and the cards the program turns and
// the completed suits it clears by itself.
class SpiderSolver {
public:
    static SolveResult Solve(const SolveRequest& request);
};

}  // namespace quinterra
