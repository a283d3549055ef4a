#pragma once

#include "solver/PositionSet.h"
#include "solver/SolveResult.h"
#include "solver/SolverMove.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <vector>

namespace quinterra {

// A best-first search over the positions of one game. The Domain supplies the rules:
//
//   using State = ...;                                    // a position, copied by value
//   void Expand(const State&, std::vector<Successor<State>>&) const;  // each after the
//                                                         // program's own moves; lost ones left
//                                                         out
//   std::uint64_t Hash(const State&) const;               // equal for interchangeable positions
//   int Priority(const State&, int depth) const;          // lower is searched first
//   bool IsWon(const State&) const;
//   TableSnapshot Snapshot(const State&) const;
//
// Every position reached is stored once, by its canonical hash; the search ends with a win, with
// no position left to expand (no sequence of moves wins), or when maxPositions are stored.
// Step() runs the search a slice at a time.
template <class State>
struct Successor {
    State state;
    SolverMove move;
};

template <class Domain>
class BestFirstSearch {
public:
    using State = typename Domain::State;

    BestFirstSearch(const Domain& domain, std::uint64_t maxPositions)
        : domain_(domain), maxPositions_(maxPositions) {}

    void Start(const State& start) {
        seen_.Insert(domain_.Hash(start));
        nodes_.push_back({start, kNoParent, {}, 0});
        if (domain_.IsWon(start)) {
            Finish(0, SolveOutcome::Solved);
            return;
        }
        Push(0);
    }

    // Expands positions until about slice more are stored; answers whether the search is done.
    bool Step(std::uint64_t slice) {
        const std::uint64_t stop = nodes_.size() + slice;
        while (!done_ && nodes_.size() < stop) {
            ExpandBest();
        }
        return done_;
    }

    SolveResult Run(const State& start) {
        Start(start);
        while (!Step(1u << 20)) {
        }
        return std::move(result_);
    }

    SolveResult& Result() { return result_; }

private:
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

    struct Node {
        State state;
        std::uint32_t parent;
        SolverMove move;
        std::uint32_t depth;
    };

    void ExpandBest() {
        if (open_.empty()) {
            Finish(0, SolveOutcome::Unsolvable);
            return;
        }
        const auto index = static_cast<std::uint32_t>(~open_.top() & 0xFFFFFFFFu);
        open_.pop();
        const State state = nodes_[index].state;
        const int depth = nodes_[index].depth + 1;
        successors_.clear();
        domain_.Expand(state, successors_);
        for (const Successor<State>& next : successors_) {
            if (!seen_.Insert(domain_.Hash(next.state))) {
                continue;
            }
            nodes_.push_back({next.state, index, next.move, static_cast<std::uint32_t>(depth)});
            const auto added = static_cast<std::uint32_t>(nodes_.size() - 1);
            if (domain_.IsWon(next.state)) {
                Finish(added, SolveOutcome::Solved);
                return;
            }
            if (nodes_.size() >= maxPositions_) {
                Finish(added, SolveOutcome::GaveUp);
                return;
            }
            Push(added);
        }
    }

    // The key orders by priority, then the newest position first, which keeps a line of play
    // going while it scores as well as the others.
    void Push(std::uint32_t index) {
        const Node& node = nodes_[index];
        const auto priority = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(domain_.Priority(node.state, static_cast<int>(node.depth))) +
            (std::int64_t{1} << 30));
        open_.push((priority << 32) | (~index & 0xFFFFFFFFu));
    }

    void Finish(std::uint32_t last, SolveOutcome outcome) {
        done_ = true;
        result_ = {};
        result_.outcome = outcome;
        result_.positions = nodes_.size();
        if (outcome == SolveOutcome::Solved) {
            for (std::uint32_t i = last; nodes_[i].parent != kNoParent; i = nodes_[i].parent) {
                result_.moves.push_back(nodes_[i].move);
                result_.tables.push_back(domain_.Snapshot(nodes_[i].state));
            }
            std::reverse(result_.moves.begin(), result_.moves.end());
            std::reverse(result_.tables.begin(), result_.tables.end());
        }
    }

    const Domain& domain_;
    std::uint64_t maxPositions_;
    std::deque<Node> nodes_;
    PositionSet seen_;
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> open_;
    std::vector<Successor<State>> successors_;
    bool done_ = false;
    SolveResult result_;
};

}  // namespace quinterra
