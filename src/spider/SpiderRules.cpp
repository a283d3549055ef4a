/*
 * Judges Spider positions from spans of cards ordered bottom to top, changing nothing. The
 * completed-suit check builds on the run search, while the drop and deal checks stand alone.
 */
#include "spider/SpiderRules.h"

#include "cards/Card.h"

#include <algorithm>

namespace quinterra {

int FindRunStart(std::span<const Card> cards) {
    const int n = static_cast<int>(cards.size());
    if (n < 1) {
        return n - 1;
    }
    const Card& top = cards.back();
    int result = n - 1;
    for (int j = n - 2; j >= 0; --j) {
        const Card& card = cards[static_cast<std::size_t>(j)];
        const Card& above = cards[static_cast<std::size_t>(j + 1)];
        if (card.faceDown != 0 || card.Rank() != above.Rank() + 1 || card.Suit() != top.Suit()) {
            break;
        }
        result = j;
    }
    return result;
}

bool EndsWithCompletedSuit(std::span<const Card> cards) {
    // The run search never looks at the top card's own face, so it is checked here first.
    if (cards.size() < static_cast<std::size_t>(kCardsPerSuit) || cards.back().faceDown != 0 ||
        cards.back().Rank() != kAce) {
        return false;
    }
    // A longer column may hide other cards underneath: with 15 cards the run must reach down to
    // index 2.
    return FindRunStart(cards) <= static_cast<int>(cards.size()) - kCardsPerSuit;
}

bool AcceptsRun(std::span<const Card> column, const Card& moving) {
    return column.empty() || column.back().Rank() == moving.Rank() + 1;
}

bool MayDealRow(std::span<const int> columnCounts) {
    return std::none_of(columnCounts.begin(), columnCounts.end(),
                        [](int count) { return count == 0; });
}

}  // namespace quinterra
