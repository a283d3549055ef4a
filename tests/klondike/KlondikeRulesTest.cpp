/*
 * Checks the Klondike rule functions on their own, without a game or table behind them: which run
 * of a column may move, what a foundation or a column accepts, when the next card may safely go
 * home, and how the stock is drawn and turned over. Two helpers build cards from a suit and a
 * zero-based rank, and a default-made card plays the top of an empty pile. Rules with many cases
 * keep them in a table that one loop walks, so a new case is one more row.
 */
#include "cards/Card.h"
#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikeRules.h"

#include <array>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace quinterra {
namespace {

// Card codes run suit by suit with the ace at rank 0, so rank 8 is a nine; the second argument, 0
// here and 1 in Down, is what turns the face down.
Card Up(int suit, int rank) {
    return Card(suit * kCardsPerSuit + rank, 0);
}
Card Down(int suit, int rank) {
    return Card(suit * kCardsPerSuit + rank, 1);
}
const Card kEmpty;

TEST(KlondikeRulesTest, MovableRunAlternatesColourDownwardsFromAFaceUpCard) {
    // A face-down card, then the face-up run 9 of hearts, 8 of spades, 7 of diamonds.
    const std::vector<Card> column = {Down(kClubs, 3), Up(kHearts, 8), Up(kSpades, 7),
                                      Up(kDiamonds, 6)};
    EXPECT_FALSE(IsMovableRun(column, 0));
    EXPECT_TRUE(IsMovableRun(column, 1));
    EXPECT_TRUE(IsMovableRun(column, 3));
    // Indexes just outside the four cards, -1 and 4, must give false instead of reading past the
    // column.
    EXPECT_FALSE(IsMovableRun(column, -1));
    EXPECT_FALSE(IsMovableRun(column, 4));

    const std::vector<Card> sameColour = {Up(kHearts, 8), Up(kDiamonds, 7)};
    EXPECT_FALSE(IsMovableRun(sameColour, 0));
    // The colours alternate here, so the missing rank 7 alone has to make the run fail.
    const std::vector<Card> gap = {Up(kHearts, 8), Up(kSpades, 6)};
    EXPECT_FALSE(IsMovableRun(gap, 0));
}

TEST(KlondikeRulesTest, FoundationsBuildBySuitFromTheAce) {
    struct Case {
        Card top;
        Card card;
        bool fits;
    };
    const Case cases[] = {
        {kEmpty, Up(kHearts, kAce), true},         {kEmpty, Up(kHearts, 1), false},
        {Up(kHearts, kAce), Up(kHearts, 1), true}, {Up(kHearts, kAce), Up(kDiamonds, 1), false},
        {Up(kHearts, 4), Up(kHearts, 6), false},   {Up(kClubs, kQueen), Up(kClubs, kKing), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsOnFoundation(c.top, c.card), c.fits) << c.top.code << " <- " << c.card.code;
    }
}

TEST(KlondikeRulesTest, ColumnsTakeOtherColourOneLowerAndKingsWhenEmpty) {
    struct Case {
        Card top;
        Card card;
        bool fits;
    };
    const Case cases[] = {
        {kEmpty, Up(kSpades, kKing), true},
        {kEmpty, Up(kHearts, kQueen), false},
        {Up(kSpades, kKing), Up(kHearts, kQueen), true},
        {Up(kSpades, kKing), Up(kClubs, kQueen), false},
        {Up(kSpades, 5), Up(kDiamonds, 3), false},
        // The player cannot see what a face-down card is; nothing is put on it.
        {Down(kSpades, kKing), Up(kHearts, kQueen), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsOnColumn(c.top, c.card), c.fits) << c.top.code << " <- " << c.card.code;
    }
}

std::vector<Card> FoundationOf(int suit, int count) {
    std::vector<Card> cards;
    for (int rank = 0; rank < count; ++rank) {
        cards.push_back(Up(suit, rank));
    }
    return cards;
}

TEST(KlondikeRulesTest, NextCardIsSafeOnceBothOtherColourFoundationsCaughtUp) {
    // The four numbers are foundation heights. With two hearts home the next card is the three,
    // which is safe when both black piles hold at least two cards: 2 and 2 pass, 1 and 1 do not,
    // and 2 and 0 fail although the diamonds are complete.
    struct Case {
        const char* what;
        int hearts;
        int spades;
        int clubs;
        int diamonds;
        bool safe;
    };
    // The question is always about the hearts foundation (index 0).
    const Case cases[] = {
        {"an empty foundation takes any ace", 0, 0, 0, 0, true},
        {"a two on an ace", 1, 0, 0, 0, true},
        {"a three while the blacks hold only aces", 2, 1, 1, 0, false},
        {"a three once both blacks hold twos", 2, 2, 2, 0, true},
        {"the red foundation does not count", 2, 2, 0, 13, false},
        {"a complete foundation wants nothing", 13, 13, 13, 13, false},
    };
    for (const Case& c : cases) {
        // The spans below own no cards, so the four piles need to be named vectors that outlive
        // the call.
        const std::vector<Card> hearts = FoundationOf(kHearts, c.hearts);
        const std::vector<Card> spades = FoundationOf(kSpades, c.spades);
        const std::vector<Card> clubs = FoundationOf(kClubs, c.clubs);
        const std::vector<Card> diamonds = FoundationOf(kDiamonds, c.diamonds);
        const std::array<std::span<const Card>, 4> foundations = {hearts, spades, clubs, diamonds};
        EXPECT_EQ(IsNextCardSafe(foundations, 0), c.safe) << c.what;
    }
}

TEST(KlondikeStockRules, DrawsAtMostWhatTheStockHolds) {
    EXPECT_EQ(CardsToDraw(kDrawThree, 24), 3);
    EXPECT_EQ(CardsToDraw(kDrawThree, 2), 2);
    EXPECT_EQ(CardsToDraw(kDrawOne, 24), 1);
    EXPECT_EQ(CardsToDraw(kDrawOne, 0), 0);
}

TEST(KlondikeStockRules, OnlyVegasLimitsTheRecycles) {
    struct Case {
        std::int32_t scoreSystem;
        std::int32_t drawCount;
        std::int32_t recycles;
        bool allowed;
    };
    // The third number counts the recycles already made: Vegas grants one with draw one, so 0
    // passes and 1 fails, and two with draw three, so 1 passes and 2 fails. Nine made recycles do
    // not stop the other two systems.
    const Case cases[] = {
        {kScoreVegas, kDrawOne, 0, true},    {kScoreVegas, kDrawOne, 1, false},
        {kScoreVegas, kDrawThree, 1, true},  {kScoreVegas, kDrawThree, 2, false},
        {kScoreStandard, kDrawOne, 9, true}, {kScoreNone, kDrawThree, 9, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MayRecycle(c.scoreSystem, c.drawCount, c.recycles), c.allowed)
            << c.scoreSystem << " " << c.drawCount << " " << c.recycles;
    }
}

TEST(KlondikeStockRules, WasteGoesHomeByItselfWithDrawOneOrAnEmptyStock) {
    EXPECT_TRUE(MayPlayWasteHome(kDrawOne, false));
    EXPECT_FALSE(MayPlayWasteHome(kDrawThree, false));
    EXPECT_TRUE(MayPlayWasteHome(kDrawThree, true));
}

}  // namespace
}  // namespace quinterra
