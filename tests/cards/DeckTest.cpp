/*
 * Pins the card orders that filling and shuffling give, since a deal's number has to lead to the
 * same cards each time. Decks are mostly compared as lists of card codes, against fixed orders or
 * against a second deck. Negative seeds are tested with a replaced tick source, which a fixture
 * resets after each test. A shuffle works on the order it finds, so a pile has to be refilled
 * before a seed can repeat its deal.
 */
#include "cards/Decks.h"
#include "cards/Pile.h"
#include "cards/WastePile.h"
#include "platform/TickCount.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace quinterra {
namespace {

// Leaves out the face-down flag, so two decks that differ only in how their cards face compare as
// equal.
std::vector<int> Codes(const Pile& pile) {
    std::vector<int> codes;
    for (const Card& card : pile.cards) {
        codes.push_back(card.code);
    }
    return codes;
}

// Codes run from 0 in order, so after one shuffle each code also tells the index its card came
// from. A count of 0 gives an empty pile.
Pile SmallDeck(int count) {
    Pile pile;
    for (int code = 0; code < count; ++code) {
        pile.AddCard(Card(code));
    }
    return pile;
}

TEST(DeckTest, StandardDeckRunsFromTheAceOfSpadesToTheKingOfDiamondsFaceUp) {
    // The leftover face-down card and the cleared flag show that the fill replaces old cards
    // instead of adding to them, and marks the pile dirty itself.
    Pile pile;
    pile.AddCard(Card(7, 1));
    pile.dirty = false;
    pile.FillStandardDeck();
    ASSERT_EQ(pile.Count(), 52);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(pile.cards[static_cast<std::size_t>(i)], Card(i, 0)) << i;
    }
    EXPECT_TRUE(pile.dirty);
}

TEST(DeckTest, StandardDeckBypassesTheVirtualAddCard) {
    WastePile waste;
    // The fill must leave this 2 alone; cards added through an override that keeps visibleCount up
    // to date would change it.
    waste.visibleCount = 2;
    waste.FillStandardDeck();
    EXPECT_EQ(waste.visibleCount, 2);
}

// The generator is x = x * 214013 + 2531011, answering bits 16..30; seed 1 draws 41, 18467,
// 6334, 26500, 19169, then 15724. Each draw i swaps card i with card r mod (i + 1).
TEST(ShuffleTest, PinsTheOrderOfASmallDeckAgainstTheGenerator) {
    struct Case {
        int seed;
        std::vector<int> order;
    };
    // Seed 1 traced, with the first draw going to card 1: 41 mod 2 = 1 and 18467 mod 3 = 2 leave
    // cards 1 and 2 in place, 6334 mod 4 = 2 swaps cards 3 and 2, 26500 mod 5 = 0 swaps cards 4
    // and 0, and 19169 mod 6 = 5 changes nothing. That gives 4, 1, 3, 2, 0, 5.
    const Case cases[] = {
        {1, {4, 1, 3, 2, 0, 5}},
        {0, {2, 0, 4, 1, 3, 5}},
        {2026, {1, 5, 0, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Pile pile = SmallDeck(6);
        EXPECT_EQ(pile.Shuffle(c.seed), c.seed);
        EXPECT_EQ(Codes(pile), c.order);
    }
}

// A shuffle's order is its seed's alone: what was shuffled before it, of any size, is not.
TEST(ShuffleTest, EveryShuffleStartsItsOwnSequence) {
    const std::vector<int> seedOne = {4, 1, 3, 2, 0, 5};
    // These sizes use up different numbers of draws, so a sequence that ran on into the next
    // shuffle would show in its order. With 0 or 1 cards there is nothing to swap, yet the seed is
    // returned and the pile marked dirty.
    for (int before : {0, 1, 2, 52}) {
        SCOPED_TRACE(before);
        Pile earlier = SmallDeck(before);
        earlier.dirty = false;
        EXPECT_EQ(earlier.Shuffle(1), 1);
        EXPECT_TRUE(earlier.dirty);
        Pile pile = SmallDeck(6);
        pile.Shuffle(1);
        EXPECT_EQ(Codes(pile), seedOne);
    }
    Pile one = SmallDeck(1);
    one.Shuffle(1);
    EXPECT_EQ(Codes(one), std::vector<int>{0});
}

TEST(ShuffleTest, CardsMoveWithTheirFaceDownFlag) {
    Pile pile;
    for (int code = 0; code < 52; ++code) {
        // Deriving the flag from the code lets the loop below work out the right flag for a card
        // wherever it ends up.
        pile.AddCard(Card(code, code % 3 == 0 ? 1 : 0));
    }
    pile.Shuffle(77);
    for (const Card& card : pile.cards) {
        EXPECT_EQ(card.faceDown, card.code % 3 == 0 ? 1 : 0) << card.code;
    }
}

// The deals as the game has always dealt them: a changed shuffle would deal other games under
// the same numbers.
TEST(ShuffleTest, PinsFreeCellDealsByTheirNumber) {
    struct Case {
        int number;
        std::vector<int> order;
    };
    const Case cases[] = {
        {1, {12, 1,  9,  49, 0,  27, 36, 31, 29, 45, 18, 46, 32, 40, 23, 51, 26, 41,
             48, 17, 8,  47, 22, 34, 30, 7,  6,  11, 5,  4,  2,  21, 42, 35, 50, 39,
             25, 3,  43, 16, 38, 37, 14, 13, 24, 15, 28, 19, 20, 44, 10, 33}},
        {999999, {36, 51, 2,  8,  34, 31, 46, 15, 24, 42, 16, 48, 38, 22, 39, 29, 27, 3,
                  21, 0,  20, 40, 44, 37, 32, 47, 26, 13, 12, 17, 50, 30, 19, 7,  25, 14,
                  4,  45, 9,  18, 43, 23, 49, 41, 5,  11, 10, 1,  35, 33, 6,  28}},
    };
    for (const Case& c : cases) {
        Pile deck;
        EXPECT_EQ(FillFreeCellDeck(deck, c.number), c.number);
        EXPECT_EQ(Codes(deck), c.order) << c.number;
    }
}

// The solver deals on several threads at once: each deal must be the one its number gives.
TEST(ShuffleTest, DealsMadeSideBySideAreTheDealsMadeAlone) {
    constexpr int kThreads = 4;
    constexpr int kDealsEach = 300;
    std::vector<std::vector<int>> alone(kThreads * kDealsEach);
    for (std::size_t n = 0; n < alone.size(); ++n) {
        Pile deck;
        FillSpiderDeck(deck, 4, static_cast<int>(n));
        alone[n] = Codes(deck);
    }
    // Sized before the threads start, so it never reallocates while they run. Each thread writes
    // only its own elements, which is why no lock is needed.
    std::vector<std::vector<int>> together(alone.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &together] {
            // Thread 1 takes deals 1, 5, 9 and so on up to 1197, so the four threads split 0 to
            // 1199 without overlap. The lambda copies t because the outer loop goes on changing
            // it.
            for (int n = t; n < kThreads * kDealsEach; n += kThreads) {
                Pile deck;
                FillSpiderDeck(deck, 4, n);
                together[static_cast<std::size_t>(n)] = Codes(deck);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t n = 0; n < alone.size(); ++n) {
        EXPECT_EQ(together[n], alone[n]) << "deal " << n;
    }
}

class RandomDealTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so a fixed tick count does not leak into
    // later tests.
    void TearDown() override { SetTickSource({}); }
};

TEST_F(RandomDealTest, NegativeNumbersTakeTheTickCountBelowAMillion) {
    struct Case {
        std::uint32_t ticks;
        int seed;
    };
    // The seed is the remainder after dividing by 1000000: 4123456789 gives 456789, 3000000 gives
    // 0, and smaller counts stay as they are.
    const Case cases[] = {{4123456789u, 456789}, {999999, 999999}, {3000000, 0}, {17, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        SetTickSource([ticks = c.ticks] { return ticks; });
        Pile pile;
        FillFreeCellDeck(pile, 0);
        Pile expected;
        FillFreeCellDeck(expected, c.seed);
        EXPECT_EQ(pile.Shuffle(-1), c.seed);
        // Back to the standard order first: only from there does the seed lead to the FreeCell
        // deal in expected.
        pile.FillStandardDeck();
        EXPECT_EQ(pile.Shuffle(-5), c.seed);
        EXPECT_EQ(Codes(pile), Codes(expected));
    }
}

TEST_F(RandomDealTest, NumberZeroIsARealNumber) {
    // If 0 were taken as a request for a random deal, the answer would be 123 instead of 0.
    SetTickSource([] { return 123u; });
    Pile pile;
    EXPECT_EQ(FillFreeCellDeck(pile, 0), 0);
    Pile fromTicks;
    EXPECT_EQ(FillFreeCellDeck(fromTicks, -1), 123);
    EXPECT_NE(Codes(pile), Codes(fromTicks));
}

TEST(DeckTest, FreeCellAndKlondikeDecksAreTheSameOrderFaceUpAndFaceDown) {
    // 1000000 must come back unchanged: the cut to below a million applies to tick counts, not to
    // a number that is given.
    for (int number : {0, 1, 617, 11982, 1000000}) {
        SCOPED_TRACE(number);
        Pile freeCell;
        Pile again;
        Pile klondike;
        EXPECT_EQ(FillFreeCellDeck(freeCell, number), number);
        FillFreeCellDeck(again, number);
        EXPECT_EQ(FillKlondikeDeck(klondike, number), number);
        ASSERT_EQ(freeCell.Count(), 52);
        ASSERT_EQ(klondike.Count(), 52);
        EXPECT_EQ(Codes(again), Codes(freeCell));
        EXPECT_EQ(Codes(klondike), Codes(freeCell));
        for (int i = 0; i < 52; ++i) {
            EXPECT_EQ(freeCell.CardAt(i).faceDown, 0);
            EXPECT_EQ(klondike.CardAt(i).faceDown, 1);
        }
    }
    Pile one;
    Pile other;
    FillFreeCellDeck(one, 1);
    FillFreeCellDeck(other, 2);
    EXPECT_NE(Codes(one), Codes(other));
}

TEST(DeckTest, SpiderDecksHoldOneTwoOrFourSuits) {
    struct Case {
        int suitCount;
        // How many cards of each rank every suit has.
        std::array<int, 4> perRank;
    };
    // The index is the suit, code / 13. Two suits means suits 0 and 2 with four cards of each
    // rank, and the counts 3 and 0 fall back to one suit. Every row adds up to 8 x 13 = 104 cards.
    const Case cases[] = {
        {1, {8, 0, 0, 0}}, {2, {4, 0, 4, 0}}, {4, {2, 2, 2, 2}},
        {3, {8, 0, 0, 0}}, {0, {8, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suitCount);
        Pile deck;
        deck.AddCard(Card(3));
        EXPECT_EQ(FillSpiderDeck(deck, c.suitCount, 42), 42);
        ASSERT_EQ(deck.Count(), 104);
        std::map<int, int> count;
        for (const Card& card : deck.cards) {
            EXPECT_EQ(card.faceDown, 1);
            ++count[card.code];
        }
        // Looking up a code that was not dealt yields 0, so the suits that must be absent are
        // checked too.
        for (int code = 0; code < 52; ++code) {
            EXPECT_EQ(count[code], c.perRank[static_cast<std::size_t>(code / 13)]) << code;
        }
    }
}

// Run r of eight holds ace..king, its suit by the suit count; the shuffle then works on that
// order, so the runs' order is part of every deal.
TEST(DeckTest, SpiderDeckIsShuffledFromEightRunsInOrder) {
    struct Case {
        int suitCount;
        std::array<int, 8> runSuits;
    };
    // With two suits the second run has suit 2, so it holds codes 26 to 38. Swapping two runs
    // would keep the card counts but change the shuffled order.
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {0, 2, 0, 2, 0, 2, 0, 2}},
        {4, {0, 1, 2, 3, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suitCount);
        Pile expected;
        for (int suit : c.runSuits) {
            for (int rank = 0; rank < 13; ++rank) {
                expected.AddCard(Card(suit * 13 + rank, 1));
            }
        }
        expected.Shuffle(5);
        Pile deck;
        FillSpiderDeck(deck, c.suitCount, 5);
        EXPECT_EQ(Codes(deck), Codes(expected));
    }
}

}  // namespace
}  // namespace quinterra
