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

    SolveResult Run(const State& start) {
        seen_.Insert(domain_.Hash(start));
        nodes_.push_back({start, kNoParent, {}, 0});
        if (domain_.IsWon(start)) {
            return Finish(0, SolveOutcome::Solved);
        }
        Push(0);
        std::vector<Successor<State>> successors;
        while (!open_.empty()) {
            const auto index = static_cast<std::uint32_t>(~open_.top() & 0xFFFFFFFFu);
            open_.pop();
            const State state = nodes_[index].state;
            const int depth = nodes_[index].depth + 1;
            successors.clear();
            domain_.Expand(state, successors);
            for (const Successor<State>& next : successors) {
                if (!seen_.Insert(domain_.Hash(next.state))) {
                    continue;
                }
                nodes_.push_back({next.state, index, next.move, static_cast<std::uint32_t>(depth)});
                const auto added = static_cast<std::uint32_t>(nodes_.size() - 1);
                if (domain_.IsWon(next.state)) {
                    return Finish(added, SolveOutcome::Solved);
                }
                if (nodes_.size() >= maxPositions_) {
                    return Finish(added, SolveOutcome::GaveUp);
                }
                Push(added);
            }
        }
        return Finish(0, SolveOutcome::Unsolvable);
    }

private:
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

    struct Node {
        State state;
        std::uint32_t parent;
        SolverMove move;
        std::uint32_t depth;
    };

    // The key orders by priority, then the newest position first, which keeps a line of play
    // going while it scores as well as the others.
    void Push(std::uint32_t index) {
        const Node& node = nodes_[index];
        const auto priority = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(domain_.Priority(node.state, static_cast<int>(node.depth))) +
            (std::int64_t{1} << 30));
        open_.push((priority << 32) | (~index & 0xFFFFFFFFu));
    }

    SolveResult Finish(std::uint32_t last, SolveOutcome outcome) {
        SolveResult result;
        result.outcome = outcome;
        result.positions = nodes_.size();
        if (outcome == SolveOutcome::Solved) {
            for (std::uint32_t i = last; nodes_[i].parent != kNoParent; i = nodes_[i].parent) {
                result.moves.push_back(nodes_[i].move);
                result.tables.push_back(domain_.Snapshot(nodes_[i].state));
            }
            std::reverse(result.moves.begin(), result.moves.end());
            std::reverse(result.tables.begin(), result.tables.end());
        }
        return result;
    }

    const Domain& domain_;
    std::uint64_t maxPositions_;
    std::deque<Node> nodes_;
    PositionSet seen_;
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> open_;
};

}  // namespace quinterra
