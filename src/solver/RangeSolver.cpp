/*
 * Solves a run of deals on worker threads while the calling thread reports them in order. Workers
 * draw indices from an atomic counter and store each result in its own slot under the mutex; the
 * caller waits for the slots one after another.
 */
#include "solver/RangeSolver.h"

#include "solver/DealSolver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quinterra {

std::vector<RangeSolver::DealResult> RangeSolver::Solve(
    const SolveRequest& first, int last, int threads,
    const std::function<void(const DealResult&)>& report) {
    // A last below the first number gives no deals, and the workers end at once.
    const int count = last < first.number ? 0 : last - first.number + 1;
    std::vector<std::optional<DealResult>> results(static_cast<std::size_t>(count));
    std::atomic<int> nextDeal{0};
    std::mutex mutex;
    std::condition_variable solved;

    auto work = [&] {
        for (int i = nextDeal++; i < count; i = nextDeal++) {
            SolveRequest request = first;
            request.number = first.number + i;
            const auto start = std::chrono::steady_clock::now();
            const SolveResult result = DealSolver::Solve(request);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            const std::lock_guard lock(mutex);
            results[static_cast<std::size_t>(i)] =
                DealResult{request.number, result.outcome, static_cast<int>(result.moves.size()),
                           result.positions, took.count()};
            // Only the calling thread waits, so waking one is enough.
            solved.notify_one();
        }
    };
    // Plain threads, joined below: emscripten's C++ library has no jthread.
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(threads, 1); ++t) {
        workers.emplace_back(work);
    }
    // The lines come out in order, each as soon as every deal before it is done.
    std::vector<DealResult> done;
    for (int i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        // The slot itself is tested, so a deal that finished early is not missed.
        solved.wait(lock, [&] { return results[static_cast<std::size_t>(i)].has_value(); });
        done.push_back(*results[static_cast<std::size_t>(i)]);
        // Released first so that a slow report does not hold up the workers.
        lock.unlock();
        report(done.back());
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return done;
}

}  // namespace quinterra
