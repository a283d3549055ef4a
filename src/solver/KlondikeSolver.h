#pragma once

#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

namespace quinterra {

// Solves Klondike as the program plays it under the request's options, as a player who could see
// the face-down cards would: draws and recycles as the stock allows them, the drags the rules
// allow, and the cards the program turns and sends home by itself when "Autocomplete" is on
// (with it off, each face-down card on top is turned by a press).
class KlondikeSolver {
public:
    static SolveResult Solve(const SolveRequest& request);
};

}  // namespace quinterra
