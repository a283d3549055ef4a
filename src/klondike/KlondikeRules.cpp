/*
 * Decides which Klondike moves are legal, which cards may go home by themselves, and how the stock
 * is drawn and turned over. The functions keep no state: the caller passes in the piles and
 * counters, and each answer rests on those alone. Card order and the final safety test come from
 * the shared card rules, while face-down cards, empty piles and limits are settled here.
 */
#include "klondike/KlondikeRules.h"

#include "cards/Card.h"
#include "cards/CardRules.h"
#include "klondike/KlondikeOptions.h"

#include <algorithm>

namespace quinterra {

namespace {

// Under Vegas scoring the stock may be turned over once with draw one and twice with draw three.
constexpr std::int32_t kVegasRecyclesDrawOne = 1;
constexpr std::int32_t kVegasRecyclesDrawThree = 2;

bool IsFaceUp(const Card& card) {
    return card.faceDown == 0;
}

}  // namespace

bool IsMovableRun(std::span<const Card> cards, int first) {
    if (first < 0 || static_cast<std::size_t>(first) >= cards.size() || !IsFaceUp(cards[first])) {
        return false;
    }
    // Each card is compared with the one just below it, so a single face-up top card passes
    // without entering the loop.
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < cards.size(); ++i) {
        if (!IsFaceUp(cards[i]) || !FollowsOtherColourDown(cards[i - 1], cards[i])) {
            return false;
        }
    }
    return true;
}

bool FitsOnFoundation(const Card& top, const Card& card) {
    if (top.code < 0) {
        return card.Rank() == 0;
    }
    return FollowsSameSuitUp(top, card);
}

bool FitsOnColumn(const Card& top, const Card& card) {
    if (top.code < 0) {
        return card.Rank() == kKing;
    }
    return IsFaceUp(top) && FollowsOtherColourDown(top, card);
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
    std::array<FoundationLevel, 3> others;
    std::size_t next = 0;
    // With index from 0 to 3, skipping it leaves exactly the three entries that others can hold.
    // An empty foundation counts as level 0 and not red.
    for (std::size_t i = 0; i < foundations.size(); ++i) {
        std::span<const Card> other = foundations[i];
        if (static_cast<int>(i) != index) {
            others[next++] = {static_cast<int>(other.size()),
                              !other.empty() && other.front().IsRed()};
        }
    }
    return IsSafeToPlayHome(top.Rank(), top.IsRed(), others);
}

int CardsToDraw(std::int32_t drawCount, int stockCount) {
    return std::min(static_cast<int>(drawCount), stockCount);
}

bool MayRecycle(std::int32_t scoreSystem, std::int32_t drawCount, std::int32_t recycles) {
    // Here recycles counts the turn-overs already made: under Vegas with draw three, 0 and 1 pass
    // and 2 is refused.
    return scoreSystem != kScoreVegas ||
           recycles < (drawCount == kDrawOne ? kVegasRecyclesDrawOne : kVegasRecyclesDrawThree);
}

bool MayPlayWasteHome(std::int32_t drawCount, bool stockEmpty) {
    return drawCount == kDrawOne || stockEmpty;
}

}  // namespace quinterra
