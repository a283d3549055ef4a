#pragma once

#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quinterra {

// Solves the deals from the request's number to last on several threads, each taking the next
// deal not yet taken.
class RangeSolver {
public:
    struct DealResult {
        int number = 0;
        SolveOutcome outcome = SolveOutcome::GaveUp;
        int moves = 0;
        std::uint64_t positions = 0;
        double milliseconds = 0;
    };

    // report is called for each deal in the order of the numbers, from the calling thread.
    static std::vector<DealResult> Solve(const SolveRequest& first, int last, int threads,
                                         const std::function<void(const DealResult&)>& report);
};

}  // namespace quinterra
