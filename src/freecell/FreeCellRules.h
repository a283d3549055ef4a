#pragma once

namespace quinterra {

// FreeCell's rules on plain values, so that the game, its tests and a solver share one copy. The
// card rules it shares with the other games are in cards/CardRules.h.

// How many cards one pick-up may lift: every empty free cell adds one card, and two or more
// empty columns multiply that, the column the cards may go to included.
int MoveLimit(int emptyFreeCells, int emptyColumns);

}  // namespace quinterra
