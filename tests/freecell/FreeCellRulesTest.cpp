#include "freecell/FreeCellRules.h"

#include "cards/Card.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quinterra {
namespace {

Card Of(int rank, int suit) {
    return Card(suit * kCardsPerSuit + rank);
}

TEST(FreeCellRules, MoveLimitGrowsWithFreeCellsAndMultipliesFromTwoEmptyColumns) {
    struct Case {
        int freeCells;
        int columns;
        int limit;
    };
    for (const Case c : {Case{0, 0, 1}, Case{4, 0, 5}, Case{1, 2, 4}, Case{4, 3, 15}, Case{4, 1, 5},
                         Case{0, 1, 1}, Case{0, 2, 2}, Case{4, 2, 10}, Case{2, 8, 24}}) {
        EXPECT_EQ(MoveLimit(c.freeCells, c.columns), c.limit)
            << c.freeCells << " free cells, " << c.columns << " empty columns";
    }
}

TEST(FreeCellRules, ColumnsTakeTheOtherColourOneRankLower) {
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
        EXPECT_EQ(GoesOnColumnCard(c.top, c.card), c.fits) << c.top.code << " <- " << c.card.code;
    }
}

TEST(FreeCellRules, FoundationsTakeTheSameSuitOneRankHigher) {
    EXPECT_TRUE(GoesOnFoundationCard(Of(kAce, kHearts), Of(1, kHearts)));
    EXPECT_TRUE(GoesOnFoundationCard(Of(kQueen, kClubs), Of(kKing, kClubs)));
    EXPECT_FALSE(GoesOnFoundationCard(Of(kAce, kHearts), Of(1, kDiamonds)));
    EXPECT_FALSE(GoesOnFoundationCard(Of(kAce, kHearts), Of(2, kHearts)));
    EXPECT_FALSE(GoesOnFoundationCard(Of(1, kHearts), Of(kAce, kHearts)));
}

TEST(FreeCellRules, ACardGoesHomeByItselfOnceBothOtherColourFoundationsReachedItsRankLessOne) {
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

}  // namespace
}  // namespace quinterra
