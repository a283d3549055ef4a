/*
 * Answers yes-or-no questions about cards from their rank, suit, colour or face-down flag,
 * changing nothing and keeping no state.
 */
#include "cards/CardRules.h"

#include "cards/Card.h"

namespace quinterra {

namespace {

// The other-colour foundations that must both be high enough before a card goes up by itself.
constexpr int kOtherColourFoundations = 2;

}  // namespace

bool FollowsOtherColourDown(const Card& below, const Card& card) {
    return below.IsRed() != card.IsRed() && below.Rank() == card.Rank() + 1;
}

bool FollowsSameSuitUp(const Card& top, const Card& card) {
    return top.Suit() == card.Suit() && top.Rank() + 1 == card.Rank();
}

bool IsAlternatingRun(std::span<const Card> cards, int first) {
    // A single card passes without a comparison. first must not be negative, or the first
    // comparison reads before the span.
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < cards.size(); ++i) {
        if (!FollowsOtherColourDown(cards[i - 1], cards[i])) {
            return false;
        }
    }
    return true;
}

bool HasFaceDownTop(std::span<const Card> cards) {
    return !cards.empty() && cards.back().faceDown != 0;
}

bool IsSafeToPlayHome(int topRank, bool red, std::span<const FoundationLevel> others) {
    if (topRank == 0) {
        return true;
    }
    int ready = 0;
    for (const FoundationLevel& other : others) {
        // A foundation of n cards holds ranks 0 to n - 1, hence the strict comparison: for topRank
        // 3, four cards suffice.
        if (other.count > topRank && other.red != red) {
            ++ready;
        }
    }
    return ready >= kOtherColourFoundations;
}

}  // namespace quinterra
