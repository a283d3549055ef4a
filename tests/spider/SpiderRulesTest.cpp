/*
 * Checks the Spider rules on plain lists of cards or card counts, with no window, deal or
 * animation. Lists run from the bottom card to the top one, and ranks count from zero, so rank 7
 * is an eight. Run finding, suit completion and drops each get cases that differ from an accepted
 * one in a single respect.
 */
#include "SpiderTable.h"
#include "spider/SpiderGame.h"
#include "spider/SpiderRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// runStart is the index of the run's lowest card, or -1 for an empty column. The name becomes part
// of the test's name, for which GoogleTest takes only letters, digits and underscores.
struct RunCase {
    const char* name;
    std::vector<Card> cards;
    int runStart;
};

class SpiderRunStart : public testing::TestWithParam<RunCase> {};

TEST_P(SpiderRunStart, FindsTheLowestCardOfTheTopSameSuitRun) {
    EXPECT_EQ(FindRunStart(GetParam().cards), GetParam().runStart);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SpiderRunStart,
    testing::Values(
        RunCase{"Empty", {}, -1}, RunCase{"OneCard", {Up(kHearts, 4)}, 0},
        RunCase{"NineEightOfSpadesUnderSevenOfHearts",
                {Up(kSpades, 8), Up(kSpades, 7), Up(kHearts, 6)},
                2},
        RunCase{"NineEightSevenOfSpades", {Up(kSpades, 8), Up(kSpades, 7), Up(kSpades, 6)}, 0},
        RunCase{"StopsAtAFaceDownCard", {Down(kSpades, 8), Up(kSpades, 7), Up(kSpades, 6)}, 1},
        RunCase{"StopsAtAGapInTheRanks", {Up(kSpades, 9), Up(kSpades, 7), Up(kSpades, 6)}, 1},
        RunCase{"StopsAtAnAscendingStep", {Up(kSpades, 6), Up(kSpades, 7)}, 1},
        RunCase{"ComparesWithTheTopCardsSuit", {Up(kClubs, 9), Up(kSpades, 8), Up(kSpades, 7)}, 1}),
    [](const testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

// The king comes first and the ace last, as in a column, so front() and back() in the tests below
// are the two ends of the suit.
std::vector<Card> KingToAce(int suit) {
    std::vector<Card> cards;
    for (int rank = kKing; rank >= kAce; --rank) {
        cards.push_back(Up(suit, rank));
    }
    return cards;
}

TEST(SpiderCompletedSuit, NeedsKingToAceFaceUpInOneSuitOnTop) {
    std::vector<Card> hearts = KingToAce(kHearts);
    EXPECT_TRUE(EndsWithCompletedSuit(hearts));

    std::vector<Card> underneath = {Down(kClubs, 3), Up(kDiamonds, 5)};
    underneath.insert(underneath.end(), hearts.begin(), hearts.end());
    EXPECT_TRUE(EndsWithCompletedSuit(underneath));

    std::vector<Card> mixed = hearts;
    // Every second card, from the king to the ace, becomes a spade of the same rank. The ranks
    // stay complete, so only the suits can cause the refusal.
    for (std::size_t i = 0; i < mixed.size(); i += 2) {
        mixed[i] = Up(kSpades, mixed[i].Rank());
    }
    EXPECT_FALSE(EndsWithCompletedSuit(mixed));

    std::vector<Card> noAce(hearts.begin(), hearts.end() - 1);
    EXPECT_FALSE(EndsWithCompletedSuit(noAce));

    std::vector<Card> kingFaceDown = hearts;
    kingFaceDown.front().faceDown = 1;
    EXPECT_FALSE(EndsWithCompletedSuit(kingFaceDown));

    std::vector<Card> aceFaceDown = hearts;
    aceFaceDown.back().faceDown = 1;
    EXPECT_FALSE(EndsWithCompletedSuit(aceFaceDown));
}

TEST(SpiderDrop, AnySuitOneRankHigherOrAnEmptyColumn) {
    const std::vector<Card> eightOfHearts = {Down(kSpades, 2), Up(kHearts, 7)};
    EXPECT_TRUE(AcceptsRun(eightOfHearts, Up(kClubs, 6)));
    EXPECT_TRUE(AcceptsRun(eightOfHearts, Up(kHearts, 6)));
    EXPECT_FALSE(AcceptsRun(eightOfHearts, Up(kHearts, 5)));
    EXPECT_FALSE(AcceptsRun(eightOfHearts, Up(kHearts, 7)));
    EXPECT_FALSE(AcceptsRun(eightOfHearts, Up(kHearts, 8)));
    EXPECT_TRUE(AcceptsRun({}, Up(kDiamonds, 3)));
}

TEST(SpiderSuitLevel, IndexesTheCountersBySuitCount) {
    EXPECT_EQ(SpiderGame::SuitLevel(1), 0);
    EXPECT_EQ(SpiderGame::SuitLevel(2), 1);
    EXPECT_EQ(SpiderGame::SuitLevel(4), 2);
    // Three suits have no level of their own and fall back to that of one suit.
    EXPECT_EQ(SpiderGame::SuitLevel(3), 0);
}

TEST(SpiderRowRule, NoRowWhileAColumnIsEmpty) {
    // The numbers are cards per column; a single card is enough for a column to count as filled.
    const std::vector<int> full = {6, 6, 6, 6, 5, 5, 5, 5, 5, 1};
    const std::vector<int> oneEmpty = {6, 6, 6, 6, 5, 5, 5, 5, 5, 0};
    EXPECT_TRUE(MayDealRow(full));
    EXPECT_FALSE(MayDealRow(oneEmpty));
}

}  // namespace
}  // namespace quinterra
