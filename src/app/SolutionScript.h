#pragma once

#include "platform/registry/RegistryStore.h"
#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

#include <optional>
#include <string>
#include <vector>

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

    // What the solver found for the game kept in a store (its keys and values, copied), and the
    // script that plays on from it in `quinterra --headless --store COPY --resume`: the moves
    // only, then `state`. error says why there is no answer (no game kept) or no script (a move
    // the game took otherwise than the solver expected).
    struct KeptAnswer {
        SolveRequest request;
        SolveResult result;
        std::string script;
        std::string error;
    };
    static KeptAnswer SolveKept(const std::vector<RegistryStore::KeyContents>& store,
                                std::uint64_t maxPositions);
};

}  // namespace quinterra
