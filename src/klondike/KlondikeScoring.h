#pragma once

#include "klondike/KlondikePileIds.h"

#include <cstdint>

namespace quinterra {

// What a Vegas game costs to deal.
inline constexpr std::int32_t kVegasStake = 52;

// Standard scoring with timing charges this much for every period of the clock.
inline constexpr std::int32_t kTimePenaltyPoints = 2;
inline constexpr std::int32_t kTimePenaltySeconds = 10;

// A finished action as the scoring tables see it: its type number and the kinds of the piles it
// moved cards between. A turn-over of one pile has that pile as both ends; a turn-over of several
// piles has neither.
struct FinishedMove {
    std::uint32_t typeId = 0;
    PileKind from = PileKind::Other;
    PileKind to = PileKind::Other;
};

// Turning the waste back onto the stock.
bool IsRecycle(const FinishedMove& move);

// The points of a finished action that counts as a move, under scoreSystem. recycles is the
// number of recycles of the game including this one when it is a recycle.
std::int32_t MovePoints(std::int32_t scoreSystem, const FinishedMove& move, std::int32_t drawCount,
                        std::int32_t recycles);

// The most one game can gain under scoreSystem, its score at the end less its score at the start.
// A best score above it was stored by no game.
std::int32_t MostGain(std::int32_t scoreSystem);

}  // namespace quinterra
