#include "solver/DealSolver.h"

#include "solver/FreeCellSolver.h"

namespace quinterra {

SolveResult DealSolver::Solve(const SolveRequest& request) {
    switch (request.game) {
        case SolveRequest::Game::FreeCell:
            return FreeCellSolver::Solve(FreeCellSolver::Deal(request.number),
                                         request.maxPositions);
        default:
            return {};
    }
}

}  // namespace quinterra
