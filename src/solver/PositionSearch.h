#pragma once

#include "solver/SolveResult.h"

#include <cstdint>

namespace quinterra {

// A search under way from one position, run a slice at a time so that a caller that must stay
// responsive (the hint, between two ticks of the table) can spread it out and drop it.
class PositionSearch {
public:
    virtual ~PositionSearch() = default;
    // Searches about slice more positions; answers whether the search has its answer.
    virtual bool Step(std::uint64_t slice) = 0;
    // The answer, once Step has said it is there.
    virtual SolveResult& Result() = 0;
};

}  // namespace quinterra
