#pragma once

#include "cards/Pile.h"

namespace quinterra {

// Each game builds its deck in one of its piles in a fixed order and shuffles it with the deal
// number (negative: a number from the tick count); each answers the number used.

// 52 cards face up.
int FillFreeCellDeck(Pile& deck, int number);
// FreeCell's deck turned face down before the shuffle.
int FillKlondikeDeck(Pile& deck, int number);
// 104 cards face down in 8 runs ace..king: suitCount 2 alternates spades and hearts, 4 cycles the
// four suits, anything else is spades only.
int FillSpiderDeck(Pile& deck, int suitCount, int number);

}  // namespace quinterra
