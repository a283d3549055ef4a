#include "solver/RangeSolver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <system_error>
#include <vector>

namespace quinterra {
namespace {

// A search that costs nothing: the outcome follows the deal's number.
SolveResult CheapSearch(const SolveRequest& request) {
    SolveResult result;
    result.outcome = static_cast<SolveOutcome>(request.number % 3);
    result.positions = static_cast<std::uint64_t>(request.number);
    return result;
}

// While the first deal's search holds on, the other threads run ahead by the window and no
// further, so the deals kept waiting for their line are bounded by the threads, not the range.
TEST(RangeSolverTest, ThreadsRunAheadOfALongSearchByTheWindowOnly) {
    constexpr int kThreads = 3;
    constexpr int kWindow = kThreads * RangeSolver::kWaitingPerThread;
    constexpr int kLast = 20000;
    std::mutex mutex;
    std::condition_variable started;
    int searches = 0;
    std::atomic<int> reported{0};
    std::atomic<int> furthestAhead{0};
    const auto search = [&](const SolveRequest& request) {
        const int ahead = request.number - 1 - reported.load();
        int furthest = furthestAhead.load();
        while (ahead > furthest && !furthestAhead.compare_exchange_weak(furthest, ahead)) {
        }
        std::unique_lock lock(mutex);
        ++searches;
        started.notify_all();
        if (request.number == 1) {
            // Held until the window is full: every thread but this one is then waiting for it.
            started.wait(lock, [&] { return searches >= kWindow; });
        }
        return CheapSearch(request);
    };
    SolveRequest first;
    first.number = 1;
    int expected = 1;
    bool inOrder = true;
    std::string error;
    const auto summary = RangeSolver::Solve(
        first, kLast, kThreads,
        [&](const RangeSolver::DealResult& deal) {
            inOrder = inOrder && deal.number == expected++;
            ++reported;
        },
        error, search);
    ASSERT_TRUE(summary) << error;
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(summary->deals, kLast);
    // The counter here lags the solver's own by the line being handed over.
    EXPECT_LE(furthestAhead.load(), kWindow);
    // Numbers 3, 6, ... solved; 1, 4, ... unsolvable; 2, 5, ... given up.
    EXPECT_EQ(summary->solved, 6666);
    EXPECT_EQ(summary->unsolvable, 6667);
    EXPECT_EQ(summary->gaveUp, 6667);
}

// A range never gets more threads than it has deals, even when more are asked for.
TEST(RangeSolverTest, NoMoreThreadsThanDeals) {
    struct Case {
        int first, last, threads, expected;
    };
    for (const Case& c : {Case{5, 6, 8, 2}, Case{5, 5, 1, 1}, Case{1, 40, 3, 3}}) {
        int startedThreads = 0;
        const auto start = [&](std::function<void()> work) {
            ++startedThreads;
            return RangeSolver::StartThread(std::move(work));
        };
        SolveRequest first;
        first.number = c.first;
        std::vector<int> numbers;
        std::string error;
        const auto summary = RangeSolver::Solve(
            first, c.last, c.threads,
            [&](const RangeSolver::DealResult& deal) { numbers.push_back(deal.number); }, error,
            CheapSearch, start);
        ASSERT_TRUE(summary) << error;
        EXPECT_EQ(summary->threads, c.expected) << c.first << ".." << c.last;
        EXPECT_EQ(startedThreads, c.expected) << c.first << ".." << c.last;
        EXPECT_EQ(static_cast<int>(numbers.size()), c.last - c.first + 1);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    }
}

// A thread the system will not start (a process limit, no memory for its stack) ends the range
// with the reason, after the threads already running have stopped.
TEST(RangeSolverTest, ThreadThatCannotStartIsAnError) {
    for (int failing : {1, 3}) {
        int calls = 0;
        const auto start = [&](std::function<void()> work) {
            if (++calls == failing) {
                throw std::system_error(EAGAIN, std::generic_category(), "thread");
            }
            return RangeSolver::StartThread(std::move(work));
        };
        SolveRequest first;
        first.number = 1;
        int reported = 0;
        std::string error;
        const auto summary = RangeSolver::Solve(
            first, 1000, 4, [&](const RangeSolver::DealResult&) { ++reported; }, error, CheapSearch,
            start);
        EXPECT_FALSE(summary);
        EXPECT_EQ(error, "cannot start thread " + std::to_string(failing) +
                             " of 4: thread: Resource temporarily unavailable");
        EXPECT_EQ(reported, 0);
    }
}

}  // namespace
}  // namespace quinterra
