#include "freecell/FreeCellRules.h"

#include "cards/Card.h"

namespace quinterra {

namespace {

// The other-colour foundations that must both be high enough before a card goes up by itself.
constexpr int kOtherColourFoundations = 2;

}  // namespace

int MoveLimit(int emptyFreeCells, int emptyColumns) {
    if (emptyColumns > 1) {
        return (emptyFreeCells + 1) * emptyColumns;
    }
    return emptyFreeCells + 1;
}

bool GoesOnColumnCard(const Card& top, const Card& card) {
    return top.IsRed() != card.IsRed() && top.Rank() == card.Rank() + 1;
}

bool GoesOnFoundationCard(const Card& top, const Card& card) {
    return top.Suit() == card.Suit() && top.Rank() + 1 == card.Rank();
}

bool IsSafeToPlayHome(int topRank, bool red, std::span<const FoundationLevel> others) {
    if (topRank == 0) {
        return true;
    }
    int ready = 0;
    for (const FoundationLevel& other : others) {
        if (other.count > topRank && other.red != red) {
            ++ready;
        }
    }
    return ready >= kOtherColourFoundations;
}

}  // namespace quinterra
