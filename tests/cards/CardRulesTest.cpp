#include "cards/Card.h"
#include "cards/CardRules.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

Card Of(int rank, int suit) {
    return Card(suit * kCardsPerSuit + rank);
}

TEST(CardRules, AlternatingRunsTakeTheOtherColourOneRankLower) {
    struct Case {
        Card top;
        Card card;
        bool fits;
    };
    const Case cases[] = {
        {Of(7, kSpades), Of(6, kHearts), true},  // 8 of spades takes a red 7
        {Of(7, kSpades), Of(6, kDiamonds), true},
        {Of(7, kHearts), Of(6, kClubs), true},
        {Of(7, kSpades), Of(6, kClubs), false},  // same colour
        {Of(7, kHearts), Of(6, kDiamonds), false},
        {Of(7, kSpades), Of(7, kHearts), false},        // same rank
        {Of(7, kSpades), Of(8, kHearts), false},        // one higher
        {Of(7, kSpades), Of(5, kHearts), false},        // two lower
        {Of(kAce, kClubs), Of(kKing, kHearts), false},  // no wrap from ace to king
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FollowsOtherColourDown(c.top, c.card), c.fits)
            << c.top.code << " <- " << c.card.code;
    }
}

TEST(CardRules, FoundationsTakeTheSameSuitOneRankHigher) {
    EXPECT_TRUE(FollowsSameSuitUp(Of(kAce, kHearts), Of(1, kHearts)));
    EXPECT_TRUE(FollowsSameSuitUp(Of(kQueen, kClubs), Of(kKing, kClubs)));
    EXPECT_FALSE(FollowsSameSuitUp(Of(kAce, kHearts), Of(1, kDiamonds)));
    EXPECT_FALSE(FollowsSameSuitUp(Of(kAce, kHearts), Of(2, kHearts)));
    EXPECT_FALSE(FollowsSameSuitUp(Of(1, kHearts), Of(kAce, kHearts)));
}

TEST(CardRules, ACardGoesHomeByItselfOnceBothOtherColourFoundationsReachedItsRankLessOne) {
    // The foundation's top card is a red 4, so the wanted card is the red 5.
    struct Case {
        std::vector<FoundationLevel> others;
        bool safe;
    };
    const Case cases[] = {
        {{{4, false}, {4, false}, {0, false}}, true},
        {{{4, false}, {13, false}, {2, true}}, true},
        {{{4, false}, {3, false}, {13, true}}, false},  // one black foundation short
        {{{4, false}, {0, false}, {13, true}}, false},
        {{{13, true}, {13, false}, {0, false}}, false},  // the other red pile does not count
        {{{3, false}, {3, false}, {13, true}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeToPlayHome(3, true, c.others), c.safe)
            << c.others[0].count << ", " << c.others[1].count << ", " << c.others[2].count;
    }
    // A two always goes up on its ace, whatever the rest.
    const std::array<FoundationLevel, 3> empty{};
    EXPECT_TRUE(IsSafeToPlayHome(kAce, false, empty));
    EXPECT_FALSE(IsSafeToPlayHome(1, false, empty));
}

TEST(CardRules, AnAlternatingRunReachesFromTheFirstCardToTheTop) {
    const std::vector<Card> column = {Of(3, kHearts), Of(9, kSpades), Of(8, kDiamonds),
                                      Of(7, kClubs)};
    struct Case {
        int first;
        bool run;
    };
    // A lone top card is a run; the 4 of hearts does not take the 10 of spades.
    for (const Case c : {Case{3, true}, Case{2, true}, Case{1, true}, Case{0, false}}) {
        EXPECT_EQ(IsAlternatingRun(column, c.first), c.run) << "from " << c.first;
    }
    const std::vector<Card> sameColour = {Of(9, kSpades), Of(8, kClubs)};
    EXPECT_FALSE(IsAlternatingRun(sameColour, 0));
}

TEST(CardRules, OnlyAFaceDownTopWaitsToBeTurned) {
    const std::vector<Card> faceDownTop = {Card(1, 0), Card(2, 1)};
    const std::vector<Card> faceUpTop = {Card(1, 1), Card(2, 0)};
    EXPECT_TRUE(HasFaceDownTop(faceDownTop));
    EXPECT_FALSE(HasFaceDownTop(faceUpTop));
    EXPECT_FALSE(HasFaceDownTop({}));
}

}  // namespace
}  // namespace quinterra
