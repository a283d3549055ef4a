/*
 * Routes a request to the solver of its game; FreeCell is dealt here and gets the position limit,
 * while the other two take the whole request.
 */
#include "solver/DealSolver.h"

#include "solver/FreeCellSolver.h"
#include "solver/KlondikeSolver.h"
#include "solver/SpiderSolver.h"

namespace quinterra {

SolveResult DealSolver::Solve(const SolveRequest& request) {
    switch (request.game) {
        case SolveRequest::Game::FreeCell:
            return FreeCellSolver::Solve(FreeCellSolver::Deal(request.number),
                                         request.maxPositions);
        case SolveRequest::Game::Klondike:
            return KlondikeSolver::Solve(request);
        case SolveRequest::Game::Spider:
            return SpiderSolver::Solve(request);
    }
    // Reached when game holds none of the three values.
    return {};
}

}  // namespace quinterra
