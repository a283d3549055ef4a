/*
 * Builds each game's deck in a fixed order and then shuffles it; since the shuffle permutes
 * positions, changing the order of building changes every numbered deal.
 */
#include "cards/Decks.h"

namespace quinterra {
namespace {

constexpr int kSpiderRuns = 8;

// The suit part of the code of every card in Spider's run r.
int SpiderSuitBase(int suitCount, int run) {
    switch (suitCount) {
        case 2:
            return (run % 2 == 0 ? kSpades : kHearts) * kCardsPerSuit;
        case 4:
            // Run 6 gives 6 % 4 = 2, hearts, whose codes start at 26.
            return (run % 4) * kCardsPerSuit;
        default:
            return kSpades * kCardsPerSuit;
    }
}

}  // namespace

int FillFreeCellDeck(Pile& deck, int number) {
    deck.FillStandardDeck();
    return deck.Shuffle(number);
}

int FillKlondikeDeck(Pile& deck, int number) {
    deck.FillStandardDeck();
    deck.SetFaceDown(1, 0, -1);
    return deck.Shuffle(number);
}

int FillSpiderDeck(Pile& deck, int suitCount, int number) {
    // AddCard appends, so cards left from an earlier game must go first.
    deck.Clear();
    for (int run = 0; run < kSpiderRuns; ++run) {
        const int base = SpiderSuitBase(suitCount, run);
        for (int rank = kAce; rank <= kKing; ++rank) {
            deck.AddCard(Card(base + rank, 1));
        }
    }
    return deck.Shuffle(number);
}

}  // namespace quinterra
