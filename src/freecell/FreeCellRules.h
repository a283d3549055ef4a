#pragma once

#include <span>

namespace quinterra {

class Card;

// FreeCell's rules on plain values, so that the game, its tests and a solver share one copy.

// How many cards one pick-up may lift: every empty free cell adds one card, and two or more
// empty columns multiply that, the column the cards may go to included.
int MoveLimit(int emptyFreeCells, int emptyColumns);

// Whether card may lie on top in a column whose top card is top: the other colour, one rank lower.
bool GoesOnColumnCard(const Card& top, const Card& card);

// Whether card may go on a foundation whose top card is top: the same suit, one rank higher.
bool GoesOnFoundationCard(const Card& top, const Card& card);

// A foundation's height and the colour of its suit, as the automatic play weighs them.
struct FoundationLevel {
    int count = 0;
    bool red = false;
};

// Whether the card after a foundation's top card (rank topRank, colour red) can go up by itself:
// a two always can; any other card once both foundations of the other colour hold every rank up
// to topRank, so that no card of theirs could still need it in a column.
bool IsSafeToPlayHome(int topRank, bool red, std::span<const FoundationLevel> others);

}  // namespace quinterra
