#pragma once

#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

namespace quinterra {

// Deals the request's number exactly as the program deals it under those options and searches
// for a win.
class DealSolver {
public:
    static SolveResult Solve(const SolveRequest& request);
};

}  // namespace quinterra
