#pragma once

#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

#include <optional>
#include <string>

namespace quinterra {

// Turns a solver's winning moves into a headless driver script: the options set and the deal
// chosen through the dialogs, then each move as the stylus makes it. The points are read off the
// game itself: the moves are played, one after the other, on a game of the requested kind on a
// virtual screen like the driver's, and after each of them the table must be the one the solver
// expected.
class SolutionScript {
public:
    // The script; nothing, with the reason in error, when the game took a move otherwise than
    // the solver expected.
    static std::optional<std::string> Write(const SolveRequest& request, const SolveResult& result,
                                            std::string& error);
};

}  // namespace quinterra
