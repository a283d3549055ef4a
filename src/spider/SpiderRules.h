#pragma once

#include <span>

namespace quinterra {

class Card;

// Spider's rules on plain values, so that the game and its tests share one copy.

// The index of the lowest card of the longest face-up run at the top of cards that descends one
// rank at a time in the suit of the top card; count - 1 for an empty column (that is, -1).
int FindRunStart(std::span<const Card> cards);

// Whether the top thirteen cards run from a king at the bottom to an ace on top, face up and in
// one suit: a completed suit, ready to leave for a foundation.
bool EndsWithCompletedSuit(std::span<const Card> cards);

// Whether a run whose bottom card is moving may be dropped on a column with the given cards:
// any card one rank higher, whatever its suit, or an empty column.
bool AcceptsRun(std::span<const Card> column, const Card& moving);

// Whether a new row may be dealt onto columns holding these numbers of cards: only while no
// column is empty.
bool MayDealRow(std::span<const int> columnCounts);

}  // namespace quinterra
