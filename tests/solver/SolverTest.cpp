#include "cards/Card.h"
#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikePileIds.h"
#include "solver/DealSolver.h"
#include "solver/FreeCellSolver.h"
#include "solver/RangeSolver.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quinterra {
namespace {

int Code(int suit, int rank) {
    return suit * kCardsPerSuit + rank;
}

// Black suits home, the red aces home, the other 24 red cards out: no red card goes on another,
// so one free cell is all the room there is, and every card it could take leaves no move at all.
FreeCellSolver::Position BlockedByRedCards() {
    FreeCellSolver::Position position;
    position.home = {kCardsPerSuit, kCardsPerSuit, 1, 1};
    std::vector<int> reds;
    // The twos lie at the bottom of the first two columns.
    for (int rank = 1; rank < kCardsPerSuit; ++rank) {
        reds.push_back(Code(kHearts, rank));
        reds.push_back(Code(kDiamonds, rank));
    }
    position.freeCells = {reds[21], reds[22], reds[23], -1};
    for (int i = 0; i < 21; ++i) {
        position.columns[static_cast<std::size_t>(i % FreeCellSolver::kColumns)].push_back(
            reds[static_cast<std::size_t>(i)]);
    }
    return position;
}

TEST(SolverTest, PositionWithoutWayOutIsUnsolvable) {
    const SolveResult result = FreeCellSolver::Solve(BlockedByRedCards(), 1000);
    EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable);
    EXPECT_TRUE(result.moves.empty());
}

TEST(SolverTest, FreeingTheCellWinsWhatWasBlocked) {
    FreeCellSolver::Position position = BlockedByRedCards();
    // A black king back on the table takes a red queen, and everything unwinds from there.
    position.home[kSpades] = kCardsPerSuit - 1;
    position.columns[7].push_back(Code(kSpades, kKing));
    const SolveResult result = FreeCellSolver::Solve(position, 1'000'000);
    EXPECT_EQ(result.outcome, SolveOutcome::Solved);
}

TEST(SolverTest, KlondikeDealProvedUnsolvable) {
    SolveRequest request;
    request.game = SolveRequest::Game::Klondike;
    request.number = 11;
    const SolveResult result = DealSolver::Solve(request);
    EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable);
}

// Deals won by taking a card back from a foundation, a card the program sent home by itself, to
// hold a card of the stock: the first short attempt (1/64 of the positions) finds the win.
TEST(SolverTest, KlondikeCardBackFromFoundationWinsEarly) {
    for (int number : {7, 48, 76}) {
        SolveRequest request;
        request.game = SolveRequest::Game::Klondike;
        request.number = number;
        request.drawCount = kDrawOne;
        request.scoreSystem = kScoreStandard;
        const SolveResult result = DealSolver::Solve(request);
        ASSERT_EQ(result.outcome, SolveOutcome::Solved) << request.Describe();
        EXPECT_LT(result.positions, request.maxPositions / 64) << request.Describe();
        EXPECT_TRUE(std::any_of(result.moves.begin(), result.moves.end(),
                                [](const SolverMove& move) {
                                    return move.fromAnyOfKind && move.from == kFoundationKind;
                                }))
            << request.Describe();
    }
}

TEST(SolverTest, SmallPositionLimitGivesUp) {
    for (SolveRequest::Game game :
         {SolveRequest::Game::FreeCell, SolveRequest::Game::Klondike, SolveRequest::Game::Spider}) {
        SolveRequest request;
        request.game = game;
        request.number = 1;
        request.maxPositions = 20;
        const SolveResult result = DealSolver::Solve(request);
        EXPECT_EQ(result.outcome, SolveOutcome::GaveUp) << request.Describe();
        EXPECT_EQ(result.positions, 20u) << request.Describe();
    }
}

// Each move of a solution comes with the table the program shows after it, and the last one
// has every card home.
TEST(SolverTest, SolutionEndsWithEveryCardHome) {
    struct Case {
        SolveRequest::Game game;
        int number;
        int cards;
    };
    for (const Case& c : {Case{SolveRequest::Game::FreeCell, 5, kStandardDeckSize},
                          Case{SolveRequest::Game::Klondike, 4, kStandardDeckSize},
                          Case{SolveRequest::Game::Spider, 1, 2 * kStandardDeckSize}}) {
        SolveRequest request;
        request.game = c.game;
        request.number = c.number;
        const SolveResult result = DealSolver::Solve(request);
        ASSERT_EQ(result.outcome, SolveOutcome::Solved) << request.Describe();
        ASSERT_EQ(result.tables.size(), result.moves.size());
        EXPECT_EQ(result.tables.back().cardsHome, c.cards) << request.Describe();
        for (const auto& pile : result.tables.back().piles) {
            EXPECT_TRUE(pile.codes.empty()) << request.Describe() << " pile " << pile.id;
        }
    }
}

// Deals solved on several threads come back in the order of their numbers, each as a search of
// its own finds it.
TEST(SolverTest, RangeReportsEveryDealInOrder) {
    SolveRequest first;
    first.number = 3;
    std::vector<RangeSolver::DealResult> results;
    std::string error;
    const auto summary = RangeSolver::Solve(
        first, 8, 3, [&](const RangeSolver::DealResult& deal) { results.push_back(deal); }, error);
    ASSERT_TRUE(summary) << error;
    EXPECT_EQ(summary->deals, 6);
    ASSERT_EQ(results.size(), 6u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RangeSolver::DealResult& deal = results[i];
        EXPECT_EQ(deal.number, first.number + static_cast<int>(i));
        SolveRequest alone = first;
        alone.number = deal.number;
        const SolveResult result = DealSolver::Solve(alone);
        EXPECT_EQ(deal.outcome, result.outcome) << deal.number;
        EXPECT_EQ(deal.moves, static_cast<int>(result.moves.size())) << deal.number;
        EXPECT_EQ(deal.positions, result.positions) << deal.number;
    }
}

}  // namespace
}  // namespace quinterra
