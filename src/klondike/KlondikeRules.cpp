/*
 * Decides which Klondike moves are allowed, which card may go up by itself and how the stock is
 * drawn and recycled. The functions keep no state and change no card; they judge only the cards
 * and counts passed in. Spans run from the bottom card to the top one, ranks count from 0 for the
 * ace, and a top card with a negative code stands for an empty pile.
 */
#include "klondike/KlondikeRules.h"

#include "cards/Card.h"
#include "klondike/KlondikeOptions.h"

#include <algorithm>

namespace quinterra {

namespace {

// Under Vegas scoring the stock may be turned over once with draw one and twice with draw three.
constexpr std::int32_t kVegasRecyclesDrawOne = 1;
constexpr std::int32_t kVegasRecyclesDrawThree = 2;

// Foundations of the other colour that must be high enough before a card goes up by itself.
constexpr int kOtherColourFoundations = 2;

bool IsFaceUp(const Card& card) {
    return card.faceDown == 0;
}

bool FollowsInRun(const Card& below, const Card& card) {
    return below.IsRed() != card.IsRed() && below.Rank() == card.Rank() + 1;
}

}  // namespace

// Checks each neighbouring pair from first up to the top card, so a single face-up top card is a
// run, while an index out of range is refused.
bool IsMovableRun(std::span<const Card> cards, int first) {
    if (first < 0 || static_cast<std::size_t>(first) >= cards.size() || !IsFaceUp(cards[first])) {
        return false;
    }
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < cards.size(); ++i) {
        if (!IsFaceUp(cards[i]) || !FollowsInRun(cards[i - 1], cards[i])) {
            return false;
        }
    }
    return true;
}

bool FitsOnFoundation(const Card& top, const Card& card) {
    if (top.code < 0) {
        return card.Rank() == 0;
    }
    return top.Suit() == card.Suit() && top.Rank() + 1 == card.Rank();
}

bool FitsOnColumn(const Card& top, const Card& card) {
    if (top.code < 0) {
        return card.Rank() == kKing;
    }
    return IsFaceUp(top) && FollowsInRun(top, card);
}

bool IsNextCardSafe(const std::array<std::span<const Card>, 4>& foundations, int index) {
    std::span<const Card> own = foundations[static_cast<std::size_t>(index)];
    if (own.empty()) {
        return true;
    }
    if (own.size() >= kCardsPerSuit) {
        return false;
    }
    const Card& top = own.back();
    // Only an ace could be laid on the next card, a two, and an ace can go up at once.
    if (top.Rank() == 0) {
        return true;
    }
    int ready = 0;
    for (std::size_t i = 0; i < foundations.size(); ++i) {
        std::span<const Card> other = foundations[i];
        // With a top of rank 4, the next card has rank 5, and both foundations of the other colour
        // need at least 5 cards (ranks 0 to 4). No card that could lie on it in a column is then
        // still in play.
        if (static_cast<int>(i) != index && !other.empty() &&
            static_cast<int>(other.size()) > top.Rank() && other.front().IsRed() != top.IsRed()) {
            ++ready;
        }
    }
    return ready >= kOtherColourFoundations;
}

int CardsToDraw(std::int32_t drawCount, int stockCount) {
    return std::min(static_cast<int>(drawCount), stockCount);
}

// recycles counts the turnovers already made: under Vegas, draw three passes at 0 and 1 and is
// refused at 2.
bool MayRecycle(std::int32_t scoreSystem, std::int32_t drawCount, std::int32_t recycles) {
    return scoreSystem != kScoreVegas ||
           recycles < (drawCount == kDrawOne ? kVegasRecyclesDrawOne : kVegasRecyclesDrawThree);
}

bool MayPlayWasteHome(std::int32_t drawCount, bool stockEmpty) {
    return drawCount == kDrawOne || stockEmpty;
}

bool NeedsTurning(std::span<const Card> column) {
    return !column.empty() && !IsFaceUp(column.back());
}

}  // namespace quinterra
