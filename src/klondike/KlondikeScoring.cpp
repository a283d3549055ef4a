/*
 * Scores a finished move in two steps: MovePoints picks the table for the scoring system, and that
 * table goes by the move's action type and the kinds of its two piles. An unknown system scores 0.
 * No state is kept here, so the caller supplies the recycle count with each call. MostGain builds
 * its ceiling from the same point constants, so changing one of those moves the ceiling too.
 */
#include "klondike/KlondikeScoring.h"

#include "actions/CardMoveAction.h"
#include "actions/DragAction.h"
#include "actions/TransferPileAction.h"
#include "actions/TurnCardsAction.h"
#include "cards/Card.h"
#include "klondike/KlondikeOptions.h"

namespace quinterra {

namespace {

// Standard scoring.
constexpr std::int32_t kWasteToColumnPoints = 5;
constexpr std::int32_t kToFoundationPoints = 10;
constexpr std::int32_t kFromFoundationPoints = -15;
constexpr std::int32_t kTurnOverPoints = 5;
constexpr std::int32_t kDrawOneRecyclePoints = -100;
constexpr std::int32_t kDrawThreeRecyclePoints = -20;
// With draw three the first recycles are free; this one and every later one cost.
constexpr std::int32_t kFirstChargedRecycle = 3;

// Vegas scoring.
constexpr std::int32_t kVegasToFoundationPoints = 5;
constexpr std::int32_t kVegasFromFoundationPoints = -5;

bool IsFoundation(PileKind kind) {
    return kind == PileKind::Foundation;
}

// A drag from one foundation to another is neither this nor IsFromFoundation, so it scores 0 in
// both tables.
bool IsToFoundation(const FinishedMove& move) {
    return !IsFoundation(move.from) && IsFoundation(move.to);
}

bool IsFromFoundation(const FinishedMove& move) {
    return IsFoundation(move.from) && !IsFoundation(move.to);
}

std::int32_t StandardPoints(const FinishedMove& move, std::int32_t drawCount,
                            std::int32_t recycles) {
    switch (move.typeId) {
        case DragAction::kTypeId:
            if (move.from == PileKind::Waste && move.to == PileKind::Column) {
                return kWasteToColumnPoints;
            }
            if (IsToFoundation(move)) {
                return kToFoundationPoints;
            }
            if (IsFromFoundation(move)) {
                return kFromFoundationPoints;
            }
            return 0;
        case CardMoveAction::kTypeId:
            // Unlike a drag, this looks at the destination alone: a move to a foundation earns 10
            // whatever pile it came from, and a move to a column earns nothing.
            return IsFoundation(move.to) ? kToFoundationPoints : 0;
        case TurnCardsAction::kTypeId:
            // One turned column stands at both ends of the move, so testing both ends leaves out a
            // turn-over of several piles.
            return move.from == PileKind::Column && move.to == PileKind::Column ? kTurnOverPoints
                                                                                : 0;
        case TransferPileAction::kTypeId:
            if (!IsRecycle(move)) {
                return 0;
            }
            if (drawCount == kDrawOne) {
                return kDrawOneRecyclePoints;
            }
            // The count already includes this recycle: the first and second cost 0, the third
            // arrives with recycles at 3 and costs 20.
            return recycles >= kFirstChargedRecycle ? kDrawThreeRecyclePoints : 0;
        default:
            return 0;
    }
}

std::int32_t VegasPoints(const FinishedMove& move) {
    // Turn-overs and recycles drop out here. What is left earns 5 going home and loses the same 5
    // coming back, so repeating the pair gains nothing.
    if (move.typeId != DragAction::kTypeId && move.typeId != CardMoveAction::kTypeId) {
        return 0;
    }
    if (IsToFoundation(move)) {
        return kVegasToFoundationPoints;
    }
    if (IsFromFoundation(move)) {
        return kVegasFromFoundationPoints;
    }
    return 0;
}

}  // namespace

bool IsRecycle(const FinishedMove& move) {
    return move.typeId == TransferPileAction::kTypeId && move.from == PileKind::Waste &&
           move.to == PileKind::Stock;
}

std::int32_t MovePoints(std::int32_t scoreSystem, const FinishedMove& move, std::int32_t drawCount,
                        std::int32_t recycles) {
    switch (scoreSystem) {
        case kScoreStandard:
            return StandardPoints(move, drawCount, recycles);
        case kScoreVegas:
            return VegasPoints(move);
        default:
            return 0;
    }
}

// With 52 cards, standard scoring gives 52 * (5 + 5 + 10) = 1040 and Vegas gives 52 * 5 - 52 =
// 208.
std::int32_t MostGain(std::int32_t scoreSystem) {
    switch (scoreSystem) {
        case kScoreStandard:
            // No card scores more than once for leaving the waste, once for being turned face up
            // and once for staying home: taking one back from a foundation costs more than
            // bringing it home again wins.
            return kStandardDeckSize *
                   (kWasteToColumnPoints + kTurnOverPoints + kToFoundationPoints);
        case kScoreVegas:
            // The score follows the cards at home: 5 for each, less the stake.
            return kStandardDeckSize * kVegasToFoundationPoints - kVegasStake;
        default:
            return 0;
    }
}

}  // namespace quinterra
