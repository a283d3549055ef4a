/*
 * Solves a range of deals on worker threads and hands the results to the caller in number order.
 * Workers claim indexes from a shared counter, search without holding the lock, and leave each
 * result in a ring of slots. The calling thread empties the ring in order, reports and adds up the
 * totals. One mutex guards the ring, both counters and the stop flag; one condition wakes workers
 * when a slot frees up, the other wakes the caller when a result arrives.
 */
#include "solver/RangeSolver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

namespace quinterra {

std::thread RangeSolver::StartThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

std::optional<RangeSolver::Summary> RangeSolver::Solve(
    const SolveRequest& first, int last, int threads,
    const std::function<void(const DealResult&)>& report, std::string& error, const Search& search,
    const ThreadStarter& startThread) {
    // An empty range gives count 0, so no thread starts, both loops are skipped and the summary
    // comes back all zeros.
    const int count = last < first.number ? 0 : last - first.number + 1;
    Summary summary;
    summary.threads = std::min(std::max(threads, 1), count);
    // Deal i waits in slot i % window until it is reported; every thread can hold one.
    const std::int64_t waiting =
        std::min<std::int64_t>(std::int64_t{summary.threads} * kWaitingPerThread, kMostWaiting);
    // With 8 threads the window is 8 * 1024 = 8192 slots, or 100 if the range has only 100 deals.
    const int window = static_cast<int>(
        std::min<std::int64_t>(count, std::max<std::int64_t>(summary.threads, waiting)));
    std::vector<std::optional<DealResult>> slots(static_cast<std::size_t>(window));
    std::mutex mutex;
    std::condition_variable room;
    std::condition_variable solved;
    int taken = 0;
    int reported = 0;
    bool stopping = false;

    auto work = [&] {
        std::unique_lock lock(mutex);
        while (true) {
            // The window bound keeps a result from overwriting one not yet reported: with window
            // 4, reported 2 and taken 6, deal 6 would need slot 2, which still belongs to deal 2.
            room.wait(lock,
                      [&] { return stopping || taken == count || taken - reported < window; });
            if (stopping || taken == count) {
                return;
            }
            const int i = taken++;
            lock.unlock();
            SolveRequest request = first;
            request.number = first.number + i;
            const auto start = std::chrono::steady_clock::now();
            const SolveResult result = search(request);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            lock.lock();
            slots[static_cast<std::size_t>(i % window)] =
                DealResult{request.number, result.outcome, static_cast<int>(result.moves.size()),
                           result.positions, took.count()};
            // Only the calling thread waits on this; woken by a later deal, it finds its own slot
            // empty and sleeps again.
            solved.notify_one();
        }
    };

    // Plain threads, joined below: emscripten's C++ library has no jthread.
    std::vector<std::thread> workers;
    const auto joinAll = [&] {
        for (std::thread& worker : workers) {
            worker.join();
        }
    };
    // Reserved so that adding a started thread cannot fail and leave it unjoined.
    workers.reserve(static_cast<std::size_t>(summary.threads));
    std::optional<std::string> failure;
    for (int t = 0; t < summary.threads && !failure; ++t) {
        try {
            workers.push_back(startThread(work));
        } catch (const std::system_error& cannot) {
            failure = cannot.what();
        } catch (const std::bad_alloc&) {
            failure = "not enough memory";
        }
        if (failure) {
            *failure = "cannot start thread " + std::to_string(t + 1) + " of " +
                       std::to_string(summary.threads) + ": " + *failure;
        }
    }
    if (failure) {
        {
            const std::lock_guard lock(mutex);
            // Set under the mutex, so that a worker about to sleep cannot miss it.
            stopping = true;
        }
        room.notify_all();
        joinAll();
        error = *failure;
        return std::nullopt;
    }

    while (reported < count) {
        std::unique_lock lock(mutex);
        std::optional<DealResult>& slot = slots[static_cast<std::size_t>(reported % window)];
        solved.wait(lock, [&] { return slot.has_value(); });
        // Copied out and cleared before reported goes up, since that lets another deal use the
        // slot.
        const DealResult deal = *slot;
        slot.reset();
        ++reported;
        lock.unlock();
        room.notify_one();
        // Called without the lock, so a slow report does not keep workers from storing results.
        report(deal);
        ++summary.deals;
        (deal.outcome == SolveOutcome::Solved       ? summary.solved
         : deal.outcome == SolveOutcome::Unsolvable ? summary.unsolvable
                                                    : summary.gaveUp)++;
        summary.milliseconds += deal.milliseconds;
    }
    // Every deal is taken by now; a thread still waiting for room learns it here.
    room.notify_all();
    // The workers use this call's locals by reference, so they must end before it returns.
    joinAll();
    return summary;
}

}  // namespace quinterra
