#pragma once

#include "solver/DealSolver.h"
#include "solver/SolveRequest.h"
#include "solver/SolveResult.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace quinterra {

// Solves the deals from the request's number to last on several threads, each taking the next
// deal not yet taken, and reports them in the order of their numbers.
class RangeSolver {
public:
    struct DealResult {
        int number = 0;
        SolveOutcome outcome = SolveOutcome::GaveUp;
        int moves = 0;
        std::uint64_t positions = 0;
        double milliseconds = 0;
    };

    // What the whole range came to.
    struct Summary {
        int deals = 0;
        int solved = 0;
        int unsolvable = 0;
        int gaveUp = 0;
        // Of the deals' searches together.
        double milliseconds = 0;
        // The threads that ran.
        int threads = 0;
    };

    // One deal's search.
    using Search = std::function<SolveResult(const SolveRequest&)>;
    // Starts a thread that runs work; throws std::system_error, as std::thread does, when the
    // system cannot start one.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // Deals being solved, or solved and waiting for the line before them, at most, per thread:
    // enough for the other threads to run on past a search of a second or two (most FreeCell
    // deals take about a millisecond). Each is a few dozen bytes, against the hundreds of
    // megabytes of a search, and there are never more than kMostWaiting (or one per thread), so
    // the memory is the threads' searches whatever the length of the range.
    static constexpr int kWaitingPerThread = 1024;
    static constexpr int kMostWaiting = 1 << 16;

    static std::thread StartThread(std::function<void()> work);

    // Runs min(threads, deals) threads. report is called for each deal in the order of the
    // numbers, from the calling thread, as soon as every deal before it is done. Nothing, with
    // the reason in error, when a thread cannot be started; the threads already started finish
    // the deal they hold and stop, and nothing is reported.
    static std::optional<Summary> Solve(const SolveRequest& first, int last, int threads,
                                        const std::function<void(const DealResult&)>& report,
                                        std::string& error,
                                        const Search& search = DealSolver::Solve,
                                        const ThreadStarter& startThread = StartThread);
};

}  // namespace quinterra
