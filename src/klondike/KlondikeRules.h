#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quinterra {

class Card;

// Klondike's rules on plain values, so that the game and its tests share one copy. A Card whose
// code is -1 stands for the top of an empty pile.

// Whether the cards from first to the top of a column may be lifted together: the first is face
// up and every card above it has the other colour and a rank one lower than the card below it.
bool IsMovableRun(std::span<const Card> cards, int first);

// Whether card may go on a foundation whose top card is top: an ace on an empty foundation, else
// the same suit one rank higher.
bool FitsOnFoundation(const Card& top, const Card& card);

// Whether a run headed by card may go on a column whose top card is top: a king on an empty
// column, else the other colour one rank lower. A face-down top card takes nothing, since the
// player cannot see what the run would be put on.
bool FitsOnColumn(const Card& top, const Card& card);

// Whether the card after the top of foundation index may go up by itself: a two always can; a
// higher card once two foundations of the other colour hold every rank up to the top's. An empty
// foundation is safe for any ace; a full one wants nothing.
bool IsNextCardSafe(const std::array<std::span<const Card>, 4>& foundations, int index);

// How many cards a press on a stock of stockCount cards turns over to the waste.
int CardsToDraw(std::int32_t drawCount, int stockCount);

// Whether a press on the empty stock turns the waste back over: always, except under Vegas
// scoring once the stock has been turned over as often as it allows (once with draw one, twice
// with draw three).
bool MayRecycle(std::int32_t scoreSystem, std::int32_t drawCount, std::int32_t recycles);

// Whether the automatic play may take the waste's top card: with draw three it may still be
// wanted to reach the cards under it, until the stock is empty.
bool MayPlayWasteHome(std::int32_t drawCount, bool stockEmpty);

}  // namespace quinterra
