/*
 * Checks how many points a single finished move earns, by handing descriptions of moves straight
 * to the scoring functions without running a game. A move is described by the type of the action
 * that carried it out and the kinds of its source and target piles. The cases pair such moves with
 * a scoring system, the draw count and the number of recycles, since the same move can be worth
 * different points under each. The test for recognising a recycle uses the same descriptions.
 */
#include "actions/CardMoveAction.h"
#include "actions/DealTriangleAction.h"
#include "actions/DragAction.h"
#include "actions/DrawMoveAction.h"
#include "actions/TransferPileAction.h"
#include "actions/TurnCardsAction.h"
#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikeScoring.h"

#include <gtest/gtest.h>
#include <string>

namespace quinterra {
namespace {

// Type ids take the place of action objects here, so no action has to be built or run to score its
// move.
constexpr std::uint32_t kDrag = DragAction::kTypeId;
// The flight of a card that a double tap sends home, scored like a drag to the same pile.
constexpr std::uint32_t kFlight = CardMoveAction::kTypeId;
constexpr std::uint32_t kTurn = TurnCardsAction::kTypeId;
constexpr std::uint32_t kTransfer = TransferPileAction::kTypeId;

using K = PileKind;

struct ScoringCase {
    const char* name;
    std::int32_t system;
    // Action type, source pile kind, target pile kind, in that order. All three count: from column
    // to column a turn earns 5 under standard scoring, but a drag earns nothing.
    FinishedMove move;
    std::int32_t drawCount;
    // The count already includes the recycle being scored: the first one comes with 1, not 0. With
    // draw three, 2 is therefore still free and 3 costs 20 points.
    std::int32_t recycles;
    std::int32_t points;
};

class MovePointsTest : public testing::TestWithParam<ScoringCase> {};

TEST_P(MovePointsTest, ScoresTheFinishedMove) {
    const ScoringCase& c = GetParam();
    EXPECT_EQ(MovePoints(c.system, c.move, c.drawCount, c.recycles), c.points);
}

// Standard rows cover each source and target that earns or costs points, next to similar moves
// worth nothing. A card put back on a foundation scores 0, not a fresh 10 or a loss of 15, and
// turned cards count in a column but not on the waste or across several piles. Vegas pays 5 for a
// card going home and takes 5 when it leaves, so columns, turns and recycles score 0; its recycle
// row uses the numbers that cost 100 under standard scoring. With no scoring, even moves that
// count elsewhere give 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, MovePointsTest,
    testing::Values(
        ScoringCase{"StandardWasteToColumn", kScoreStandard, {kDrag, K::Waste, K::Column}, 3, 0, 5},
        ScoringCase{"StandardWasteToFoundation",
                    kScoreStandard,
                    {kDrag, K::Waste, K::Foundation},
                    3,
                    0,
                    10},
        ScoringCase{"StandardColumnToFoundation",
                    kScoreStandard,
                    {kDrag, K::Column, K::Foundation},
                    3,
                    0,
                    10},
        ScoringCase{"StandardFoundationToColumn",
                    kScoreStandard,
                    {kDrag, K::Foundation, K::Column},
                    3,
                    0,
                    -15},
        ScoringCase{"StandardFoundationBackOnFoundation",
                    kScoreStandard,
                    {kDrag, K::Foundation, K::Foundation},
                    3,
                    0,
                    0},
        ScoringCase{
            "StandardColumnToColumn", kScoreStandard, {kDrag, K::Column, K::Column}, 3, 0, 0},
        ScoringCase{
            "StandardDoubleTapHome", kScoreStandard, {kFlight, K::Waste, K::Foundation}, 3, 0, 10},
        ScoringCase{"StandardTurnInColumn", kScoreStandard, {kTurn, K::Column, K::Column}, 3, 0, 5},
        ScoringCase{
            "StandardTurnOfSeveralPiles", kScoreStandard, {kTurn, K::Other, K::Other}, 3, 0, 0},
        ScoringCase{
            "StandardTurnOfDrawnCards", kScoreStandard, {kTurn, K::Waste, K::Waste}, 3, 0, 0},
        ScoringCase{"StandardDrawOneFirstRecycle",
                    kScoreStandard,
                    {kTransfer, K::Waste, K::Stock},
                    1,
                    1,
                    -100},
        ScoringCase{"StandardDrawOneLaterRecycle",
                    kScoreStandard,
                    {kTransfer, K::Waste, K::Stock},
                    1,
                    5,
                    -100},
        ScoringCase{"StandardDrawThreeSecondRecycleFree",
                    kScoreStandard,
                    {kTransfer, K::Waste, K::Stock},
                    3,
                    2,
                    0},
        ScoringCase{"StandardDrawThreeThirdRecycle",
                    kScoreStandard,
                    {kTransfer, K::Waste, K::Stock},
                    3,
                    3,
                    -20},
        ScoringCase{
            "StandardDraw", kScoreStandard, {DrawMoveAction::kTypeId, K::Stock, K::Waste}, 3, 0, 0},
        ScoringCase{"StandardDeal",
                    kScoreStandard,
                    {DealTriangleAction::kTypeId, K::Stock, K::Other},
                    3,
                    0,
                    0},
        ScoringCase{"VegasDragHome", kScoreVegas, {kDrag, K::Column, K::Foundation}, 3, 0, 5},
        ScoringCase{"VegasDoubleTapHome", kScoreVegas, {kFlight, K::Waste, K::Foundation}, 3, 0, 5},
        ScoringCase{"VegasTakenBack", kScoreVegas, {kDrag, K::Foundation, K::Column}, 3, 0, -5},
        ScoringCase{
            "VegasBackOnFoundation", kScoreVegas, {kDrag, K::Foundation, K::Foundation}, 3, 0, 0},
        ScoringCase{"VegasWasteToColumn", kScoreVegas, {kDrag, K::Waste, K::Column}, 3, 0, 0},
        ScoringCase{"VegasTurn", kScoreVegas, {kTurn, K::Column, K::Column}, 3, 0, 0},
        ScoringCase{"VegasRecycle", kScoreVegas, {kTransfer, K::Waste, K::Stock}, 1, 1, 0},
        ScoringCase{"NoneDragHome", kScoreNone, {kDrag, K::Column, K::Foundation}, 3, 0, 0},
        ScoringCase{"NoneRecycle", kScoreNone, {kTransfer, K::Waste, K::Stock}, 1, 1, 0}),
    [](const testing::TestParamInfo<ScoringCase>& param) { return std::string(param.param.name); });

TEST(IsRecycleTest, OnlyTheWasteTurnedOntoTheStock) {
    // Each refusal changes one thing from the accepted move: first the direction, then the action,
    // so neither the piles nor the action type is enough alone.
    EXPECT_TRUE(IsRecycle({kTransfer, K::Waste, K::Stock}));
    EXPECT_FALSE(IsRecycle({kTransfer, K::Stock, K::Waste}));
    EXPECT_FALSE(IsRecycle({kDrag, K::Waste, K::Stock}));
}

}  // namespace
}  // namespace quinterra
