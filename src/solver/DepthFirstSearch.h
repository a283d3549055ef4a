#pragma once

#include "solver/PositionHash.h"
#include "solver/PositionSet.h"
#include "solver/SolveResult.h"
#include "solver/SolverMove.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quinterra {

// One position a move leads to. presses counts the presses on the stock folded into the move:
// the player makes them first, and the move is then made on the card they bring to the waste.
template <class State>
struct FoldedSuccessor {
    State state;
    SolverMove move;
    std::uint8_t presses = 0;
};

// A depth-first search with a transposition table of 64-bit hashes (8 bytes a position, so that
// tens of millions fit in the memory best-first search needs for a few). The Domain supplies:
//
//   using State = ...;
//   // After the program's own moves; unless thorough, only the moves that promise most (which
//   // may differ by attempt, counted from 0; the attempt is -1 when the search is done).
//   void Expand(const State&, bool thorough, int attempt,
//               std::vector<FoldedSuccessor<State>>&) const;
//   std::uint64_t Hash(const State&) const;               // equal for interchangeable positions
//   int Priority(const State&) const;                     // lower is tried first
//   bool IsWon(const State&) const;
//   // The moves a successor stands for, each with the table after it, appended to result.
//   void Unfold(const State& from, const FoldedSuccessor<State>&, SolveResult&) const;
//
// The search visits every position reachable from the start once, so that it ends with a win,
// or having tried them all (no sequence of moves wins), or when maxPositions are stored. A deep
// search led astray by one early move can spend its whole budget under it: so the first attempts
// are short, try only the moves the domain finds promising and order equally promising moves
// differently, and the last has what is left of the budget and tries every move. Each attempt
// starts afresh, so that only the last proves a deal unsolvable, and only if no line of it was
// cut at the greatest depth (which keeps the search's memory bounded). Step() runs the search a
// slice at a time.
template <class Domain>
class DepthFirstSearch {
public:
    using State = typename Domain::State;

    static constexpr std::size_t kMostDepth = 1500;

    DepthFirstSearch(const Domain& domain, std::uint64_t maxPositions, int restarts = 4)
        : domain_(domain), maxPositions_(maxPositions), restarts_(restarts) {}

    void Start(const State& start) {
        start_ = start;
        attempt_ = 0;
        positions_ = 0;
        done_ = false;
        result_ = {};
        if (domain_.IsWon(start)) {
            Finish(SolveOutcome::Solved);
            return;
        }
        BeginAttempt();
    }

    // Searches until about slice more positions are stored; answers whether the search is done.
    bool Step(std::uint64_t slice) {
        const std::uint64_t stop = positions_ + slice;
        while (!done_ && positions_ < stop) {
            Advance();
        }
        return done_;
    }

    SolveResult Run(const State& start) {
        Start(start);
        while (!Step(1u << 20)) {
        }
        return std::move(result_);
    }

    bool Done() const { return done_; }
    SolveResult& Result() { return result_; }
    std::uint64_t Positions() const { return positions_; }

private:
    struct Frame {
        std::vector<FoldedSuccessor<State>> children;
        std::vector<std::pair<int, std::uint32_t>> order;
        std::size_t next = 0;
    };

    // The first attempts get 1/64, 1/32, 1/16, ... of the budget; the last, all that is left.
    void BeginAttempt() {
        seen_ = PositionSet();
        depth_ = 0;
        cut_ = false;
        std::uint64_t budget = maxPositions_ - positions_;
        if (attempt_ < restarts_) {
            budget = std::max<std::uint64_t>(1, (maxPositions_ >> (6 - std::min(attempt_, 5))));
            budget = std::min(budget, maxPositions_ - positions_);
        }
        attemptEnd_ = positions_ + budget;
        seen_.Insert(domain_.Hash(start_));
        // The start is one position of the whole search, however often it is started from.
        if (attempt_ == 0) {
            ++positions_;
        }
        Push(start_);
    }

    void Push(const State& state) {
        if (depth_ == frames_.size()) {
            frames_.emplace_back();
        }
        Frame& frame = frames_[depth_++];
        frame.children.clear();
        frame.order.clear();
        frame.next = 0;
        domain_.Expand(state, attempt_ >= restarts_, attempt_, frame.children);
        const std::uint64_t salt = MixHash(static_cast<std::uint64_t>(attempt_) + 1);
        for (std::uint32_t i = 0; i < frame.children.size(); ++i) {
            int key = domain_.Priority(frame.children[i].state) * 8;
            // Later attempts break near ties otherwise.
            if (attempt_ > 0) {
                key += static_cast<int>(MixHash(salt ^ (i * 0x9E37ull) ^ depth_) % 24);
            }
            frame.order.emplace_back(key, i);
        }
        std::stable_sort(frame.order.begin(), frame.order.end());
    }

    void Advance() {
        if (depth_ == 0) {
            if (attempt_ >= restarts_ && !cut_) {
                Finish(SolveOutcome::Unsolvable);
            } else if (attempt_ >= restarts_) {
                Finish(SolveOutcome::GaveUp);
            } else {
                ++attempt_;
                BeginAttempt();
            }
            return;
        }
        Frame& frame = frames_[depth_ - 1];
        if (frame.next == frame.order.size()) {
            --depth_;
            return;
        }
        const FoldedSuccessor<State>& child = frame.children[frame.order[frame.next++].second];
        if (!seen_.Insert(domain_.Hash(child.state))) {
            return;
        }
        ++positions_;
        if (domain_.IsWon(child.state)) {
            Finish(SolveOutcome::Solved);
            return;
        }
        if (positions_ >= maxPositions_) {
            Finish(SolveOutcome::GaveUp);
            return;
        }
        if (positions_ >= attemptEnd_) {
            ++attempt_;
            BeginAttempt();
            return;
        }
        if (depth_ == kMostDepth) {
            cut_ = true;
            return;
        }
        const State next = child.state;
        Push(next);
    }

    // A win is the line of moves the frames were taken on, the last move the one just taken.
    // A depth-first line wanders: wherever a position of it leads in one move to a later one,
    // the line takes that shortcut.
    void Finish(SolveOutcome outcome) {
        done_ = true;
        result_.outcome = outcome;
        result_.positions = positions_;
        if (outcome != SolveOutcome::Solved) {
            return;
        }
        std::vector<std::uint64_t> line{domain_.Hash(start_)};
        for (std::size_t d = 0; d < depth_; ++d) {
            const Frame& frame = frames_[d];
            line.push_back(domain_.Hash(frame.children[frame.order[frame.next - 1].second].state));
        }
        std::unordered_map<std::uint64_t, std::size_t> at;
        for (std::size_t i = 0; i < line.size(); ++i) {
            at[line[i]] = i;
        }
        State from = start_;
        std::vector<FoldedSuccessor<State>> successors;
        for (std::size_t i = 0; i + 1 < line.size();) {
            successors.clear();
            domain_.Expand(from, true, -1, successors);
            std::size_t farthest = i;
            const FoldedSuccessor<State>* shortcut = nullptr;
            for (const FoldedSuccessor<State>& next : successors) {
                const auto found = at.find(domain_.Hash(next.state));
                if (found != at.end() && found->second > farthest) {
                    farthest = found->second;
                    shortcut = &next;
                }
            }
            // The line's own move is one of them, so there is always one.
            domain_.Unfold(from, *shortcut, result_);
            from = shortcut->state;
            i = farthest;
        }
        frames_.clear();
        seen_ = PositionSet();
    }

    const Domain& domain_;
    std::uint64_t maxPositions_;
    int restarts_;
    State start_{};
    int attempt_ = 0;
    std::uint64_t positions_ = 0;
    std::uint64_t attemptEnd_ = 0;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    // Whether a position of this attempt was left unexpanded at the greatest depth.
    bool cut_ = false;
    PositionSet seen_;
    bool done_ = false;
    SolveResult result_;
};

}  // namespace quinterra
