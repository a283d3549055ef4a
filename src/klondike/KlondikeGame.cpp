/*
 * Runs a game of Klondike: it places the piles, deals, answers the stylus, keeps the score and
 * stores options, records and the table. The input handlers test the rules and queue actions
 * rather than move cards themselves; when an action finishes, ActionFinished counts recycles and
 * points and refits the columns. Cards on their way lie on the carrier pile, which is why the win
 * and drag tests look at it too. Handlers that judge the top cards or count the stock wait until
 * no action is pending.
 */
#include "klondike/KlondikeGame.h"

#include "actions/ActionTiming.h"
#include "actions/CardMoveAction.h"
#include "actions/DealTriangleAction.h"
#include "actions/DragAction.h"
#include "actions/DrawMoveAction.h"
#include "actions/TransferPileAction.h"
#include "actions/TurnCardsAction.h"
#include "cards/Card.h"
#include "cards/CardRules.h"
#include "cards/ColumnFit.h"
#include "cards/Decks.h"
#include "game/GameName.h"
#include "game/TableReader.h"
#include "game/TableWriter.h"
#include "klondike/KlondikeOptionsDialog.h"
#include "klondike/KlondikePileIds.h"
#include "klondike/KlondikeRecords.h"
#include "klondike/KlondikeRules.h"
#include "klondike/KlondikeScoring.h"
#include "klondike/KlondikeStatisticsDialog.h"
#include "platform/Format.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "render/CardGraphics.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace quinterra {

namespace {

// Room between neighbouring piles, and between the last foundation and the right edge.
constexpr int kPileGap = 5;
constexpr int kTopRowY = 5;
constexpr int kColumnGap = 10;
constexpr FanSteps kColumnFan{10, 4};
constexpr int kWasteFanStep = 10;
// The faceDown value of a card that shows its back.
constexpr int kFaceDown = 1;

// The deal leaves one card on the first column, two on the second, ... and the rest in the
// stock.
constexpr std::int32_t kStockAfterDeal =
    kStandardDeckSize - KlondikeGame::kColumnCount * (KlondikeGame::kColumnCount + 1) / 2;

constexpr int kStatusBottomGap = 2;
constexpr int kTimeX = 2;

// The top card, or no card (code -1) for an empty pile.
Card TopOf(const Pile& pile) {
    Card card;
    pile.GetTopCard(card);
    return card;
}

// An empty pile has Count() - 1 = -1, so without the first test an index of -1 would pass as its
// top.
bool IsTopIndex(const Pile& pile, int index) {
    return index >= 0 && index == pile.Count() - 1;
}

// Reduces a finished action to its type and the kinds of the piles at its two ends, which is what
// IsRecycle and MovePoints judge it by. An end that is null, or an action of another class, leaves
// the kinds at their defaults.
FinishedMove Describe(const Action& action) {
    FinishedMove move;
    move.typeId = action.TypeId();
    auto ends = [&move](const Pile* from, const Pile* to) {
        if (from != nullptr) {
            move.from = KindOfPile(from->id);
        }
        if (to != nullptr) {
            move.to = KindOfPile(to->id);
        }
    };
    if (const auto* drag = dynamic_cast<const DragAction*>(&action)) {
        ends(drag->source, drag->destination);
    } else if (const auto* flight = dynamic_cast<const CardMoveAction*>(&action)) {
        ends(flight->source, flight->destination);
    } else if (const auto* transfer = dynamic_cast<const TransferPileAction*>(&action)) {
        ends(transfer->source, transfer->destination);
    } else if (const auto* turn = dynamic_cast<const TurnCardsAction*>(&action)) {
        // The opening turn covers all columns at once and names no end; a turn of one pile starts
        // and ends on that pile.
        if (turn->piles.size() == 1) {
            ends(turn->piles.front(), turn->piles.front());
        }
    }
    return move;
}

}  // namespace

KlondikeGame::KlondikeGame(Window* owner) : Game(owner) {
    type = kKlondikeType;
}

KlondikeOptions KlondikeGame::Options() const {
    return {drawCount, scoreSystem, timing, cumulateScores, autoPlay};
}

// Changes the rules and the waste's limit of visible cards together. The waste is marked dirty
// because its picture depends on that limit. Score and cards stay as they are, so a caller whose
// change needs a new deal has to see to that itself.
void KlondikeGame::ApplyOptions(const KlondikeOptions& options) {
    drawCount = options.drawCount;
    scoreSystem = options.scoreSystem;
    timing = options.timing;
    cumulateScores = options.cumulateScores;
    autoPlay = options.autoPlay;
    waste.maxVisible = drawCount;
    waste.dirty = true;
}

bool KlondikeGame::Layout() {
    Rect client;
    GetClientRect(window, client);
    const int pitch = CardWidth + kPileGap;

    stock.SetFan(kFanRight, 0, 0);
    for (int i = 0; i < kFoundationCount; ++i) {
        Pile& foundation = foundations[static_cast<std::size_t>(i)];
        // The id joins the kind with the index, and KindOfPile and PileName take it apart again.
        foundation.id = kFoundationKind | static_cast<std::uint32_t>(i);
        // The last foundation starts at the client width - pitch - 5, so its cards end 10 short of
        // the right edge: the gap within its pitch and kPileGap once more. The columns below use
        // the same formula.
        foundation.x = client.Width() - kFoundationCount * pitch - kPileGap + i * pitch;
        foundation.y = kTopRowY;
        AddPile(&foundation);
    }
    for (int i = 0; i < kColumnCount; ++i) {
        ColumnPile& column = columns[static_cast<std::size_t>(i)];
        column.id = kColumnKind | static_cast<std::uint32_t>(i);
        column.x = client.Width() - kColumnCount * pitch - kPileGap + i * pitch;
        column.y = CardHeight + kColumnGap;
        column.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
        AddPile(&column);
    }
    stock.id = kStockId;
    // The stock and the waste stand above the first two columns, so the columns must have been
    // placed before this.
    stock.x = columns[0].x;
    stock.y = kTopRowY;
    AddPile(&stock);
    waste.id = kWasteKind;
    waste.fanOffset = kWasteFanStep;
    waste.direction = kFanRight;
    waste.x = columns[1].x;
    waste.y = kTopRowY;
    AddPile(&waste);
    // The carrier joins the piles last, so that in drawing order the moving cards come after the
    // resting ones. It takes the columns' fan because it carries runs from them, and it is no drop
    // target itself.
    carrier.id = kCarrierId;
    carrier.drawEmpty = false;
    carrier.floating = true;
    carrier.dropTarget = false;
    carrier.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
    AddPile(&carrier);
    return Game::Layout();
}

// Clears the table and fills the stock, but only queues the laying out. What FillKlondikeDeck
// answers, not number, goes to Game::Deal and back to the caller.
int KlondikeGame::Deal(int number) {
    for (ColumnPile& column : columns) {
        column.Clear();
        column.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
    }
    for (Pile& foundation : foundations) {
        foundation.Clear();
    }
    waste.Clear();
    const int seed = FillKlondikeDeck(stock, number);

    std::array<Pile*, kColumnCount> targets{};
    std::transform(columns.begin(), columns.end(), targets.begin(),
                   [](ColumnPile& column) { return &column; });
    auto deal = std::make_unique<DealTriangleAction>();
    deal->Init(&stock, targets, &carrier);
    deal->SetStepTiming(kOpeningDealStepBase, kOpeningDealStepIncrement, kOpeningDealStepGroup);
    QueueAction(std::move(deal));
    // Queued behind the deal, so that it turns the top card of each column once all of them are
    // laid out.
    auto turn = std::make_unique<TurnCardsAction>();
    turn->Init(targets, 1);
    QueueAction(std::move(turn));

    Game::Deal(seed);
    StartScoring();
    return seed;
}

void KlondikeGame::StartScoring() {
    recycles = 0;
    score = 0;
    startScore = 0;
    lastTenSeconds = 0;
    if (scoreSystem == kScoreVegas) {
        if (cumulateScores) {
            score = ReadVegasTotal();
        }
        // Taken before the stake is paid, so that score - startScore is the game's own gain. From
        // a carried total of 100, startScore is 100 and score is 100 less the stake: the gain
        // starts at minus the stake.
        startScore = score;
        score -= kVegasStake;
    }
}

// Judged by what is left over: when no other pile holds a card, the whole deck lies on the
// foundations.
bool KlondikeGame::IsWon() const {
    // The carrier counts too: a card still in flight has not reached its foundation.
    return std::all_of(columns.begin(), columns.end(),
                       [](const ColumnPile& column) { return column.IsEmpty(); }) &&
           stock.IsEmpty() && waste.IsEmpty() && carrier.IsEmpty();
}

// A recycle is known by its transfer into the stock, which only Recycle queues in this class.
bool KlondikeGame::IsRecyclePending() const {
    return std::any_of(ActionQueue().begin(), ActionQueue().end(), [this](const auto& action) {
        const auto* transfer = dynamic_cast<const TransferPileAction*>(action.get());
        return transfer != nullptr && transfer->destination == &stock;
    });
}

// Looks only for turns to face up, so the recycle's turn to face down does not count. OnStylusDown
// asks this to keep repeated taps from queuing the same turn again.
bool KlondikeGame::IsTurnPending(const Pile& pile) const {
    return std::any_of(ActionQueue().begin(), ActionQueue().end(), [&pile](const auto& action) {
        const auto* turn = dynamic_cast<const TurnCardsAction*>(action.get());
        return turn != nullptr && turn->faceDown == 0 &&
               std::find(turn->piles.begin(), turn->piles.end(), &pile) != turn->piles.end();
    });
}

// Queues the flight of n cards to the waste and then the turning of the same n cards there. The
// count is taken from the stock now, so no pending action may still be changing the stock when
// this is called.
void KlondikeGame::DrawFromStock() {
    const int n = CardsToDraw(drawCount, stock.Count());
    auto draw = std::make_unique<DrawMoveAction>();
    draw->Init(&stock, &waste, &carrier, n, kDrawFlightSteps);
    QueueAction(std::move(draw));
    Pile* target = &waste;
    auto turn = std::make_unique<TurnCardsAction>();
    turn->Init(std::span<Pile* const>(&target, 1), n);
    QueueAction(std::move(turn));
}

void KlondikeGame::Recycle() {
    // recycles rises only when a transfer has finished, so it knows nothing of one still in the
    // queue; the test after this one covers that case.
    if (!MayRecycle(scoreSystem, drawCount, recycles)) {
        return;
    }
    // A recycle already on its way refills the stock; a second one would only be charged.
    if (IsRecyclePending()) {
        return;
    }
    auto transfer = std::make_unique<TransferPileAction>();
    transfer->Init(&waste, &stock);
    QueueAction(std::move(transfer));
    // The whole stock goes face down, also a card that was still flying to the waste when the
    // stylus went down.
    Pile* target = &stock;
    // Until the transfer has run, the stock's final count is not known, so the turn is given the
    // deck's size, the most it can hold.
    auto turn = std::make_unique<TurnCardsAction>();
    turn->Init(std::span<Pile* const>(&target, 1), kStandardDeckSize);
    turn->faceDown = kFaceDown;
    QueueAction(std::move(turn));
}

void KlondikeGame::OnStylusDown(Pile& pile, int index) {
    switch (KindOfPile(pile.id)) {
        case PileKind::Stock:
            // An empty stock may be recycled while other actions run, since Recycle itself turns
            // down a second one. A draw has to wait for a table at rest, because DrawFromStock
            // counts the stock at once.
            if (stock.IsEmpty()) {
                Recycle();
            } else if (!IsBusy()) {
                DrawFromStock();
            }
            return;
        case PileKind::Column:
            // Only a face-down top card answers to the stylus here. It still reads as face down
            // while its turn is waiting in the queue, hence the last test.
            if (IsTopIndex(pile, index) && TopOf(pile).faceDown == kFaceDown &&
                !IsTurnPending(pile)) {
                Pile* target = &pile;
                auto turn = std::make_unique<TurnCardsAction>();
                turn->Init(std::span<Pile* const>(&target, 1), 1);
                QueueAction(std::move(turn));
            }
            return;
        default:
            return;
    }
}

void KlondikeGame::OnDoubleTap(Pile& pile, int index) {
    // A pending action may still change the top card: judge only a table at rest.
    if (IsBusy()) {
        return;
    }
    const PileKind kind = KindOfPile(pile.id);
    if ((kind != PileKind::Column && kind != PileKind::Waste) || !IsTopIndex(pile, index)) {
        return;
    }
    const Card card = TopOf(pile);
    if (card.faceDown == kFaceDown) {
        return;
    }
    // The search ends at the first foundation that fits, so an ace, which could go to several
    // empty ones, gets a single flight.
    for (Pile& foundation : foundations) {
        if (FitsOnFoundation(TopOf(foundation), card)) {
            auto flight = std::make_unique<CardMoveAction>();
            flight->Init(&pile, &foundation, &carrier, kFoundationFlightSteps);
            QueueAction(std::move(flight));
            return;
        }
    }
}

bool KlondikeGame::BeginDrag(Pile& pile, int index, int x, int y) {
    // The dragged cards are to lie on the carrier, so it must hold none from an earlier move.
    if (IsBusy() || !carrier.IsEmpty() || index < 0) {
        return false;
    }
    bool legal = false;
    // The waste and a foundation give up only their top card, a column everything from index
    // upward if it forms a movable run. For other kinds legal stays false.
    switch (KindOfPile(pile.id)) {
        case PileKind::Waste:
            legal = IsTopIndex(pile, index) && TopOf(pile).faceDown != kFaceDown;
            break;
        case PileKind::Foundation:
            legal = IsTopIndex(pile, index);
            break;
        case PileKind::Column:
            legal = IsMovableRun(pile.cards, index);
            break;
        default:
            break;
    }
    return legal && QueueDrag(pile, index, carrier, x, y);
}

bool KlondikeGame::AcceptsDrop(const Pile& target) const {
    if (carrier.IsEmpty()) {
        return false;
    }
    // The front card is the bottom of what is carried and the only one to touch the target;
    // BeginDrag has already tested the rest as a run. A foundation takes a single card, so a
    // longer run is refused there even if its front card would fit.
    switch (KindOfPile(target.id)) {
        case PileKind::Foundation:
            return carrier.Count() == 1 && FitsOnFoundation(TopOf(target), carrier.cards.front());
        case PileKind::Column:
            return FitsOnColumn(TopOf(target), carrier.cards.front());
        default:
            return false;
    }
}

void KlondikeGame::SetDropTarget(Pile* pile) {
    // A pile that refuses the cards is passed on as null, just like no pile at all.
    LandFrontDrag(pile != nullptr && AcceptsDrop(*pile) ? pile : nullptr);
}

// Queues at most one action per call, so that the next choice is made on the table this one
// leaves. Turning up a column's card comes before playing one home, as it may bring the next
// playable card to light.
void KlondikeGame::AutoPlay() {
    if (!autoPlay) {
        return;
    }
    for (ColumnPile& column : columns) {
        if (HasFaceDownTop(column.cards)) {
            Pile* target = &column;
            auto turn = std::make_unique<TurnCardsAction>();
            turn->Init(std::span<Pile* const>(&target, 1), 1);
            QueueAction(std::move(turn));
            return;
        }
    }
    // These spans look straight into the foundations' cards and hold only while those do not
    // change. The loop just queues a flight and then returns, so they stay valid throughout.
    std::array<std::span<const Card>, kFoundationCount> levels;
    std::transform(foundations.begin(), foundations.end(), levels.begin(),
                   [](const Pile& foundation) { return std::span<const Card>(foundation.cards); });
    for (int i = 0; i < kFoundationCount; ++i) {
        Pile& foundation = foundations[static_cast<std::size_t>(i)];
        if (!IsNextCardSafe(levels, i)) {
            continue;
        }
        // Asks for the card one rank above the top, in its suit: a four has rank 3, so rank 4, the
        // five, is wanted. An empty foundation asks for rank 0, an ace, whose suit
        // PlayToFoundation ignores. Above a king no card matches.
        const Card top = TopOf(foundation);
        const int rank = foundation.IsEmpty() ? 0 : top.Rank() + 1;
        const int suit = foundation.IsEmpty() ? 0 : top.Suit();
        if (PlayToFoundation(rank, suit, foundation)) {
            return;
        }
    }
}

// Answers whether a flight was queued. Only face-up top cards are looked at, the waste's first and
// then the columns' from left to right; the card leaves its pile when the action runs, not here.
bool KlondikeGame::PlayToFoundation(int rank, int suit, Pile& foundation) {
    auto matches = [rank, suit](const Pile& pile) {
        if (pile.IsEmpty()) {
            return false;
        }
        const Card card = TopOf(pile);
        return card.faceDown != kFaceDown && card.Rank() == rank &&
               (rank == 0 || card.Suit() == suit);
    };
    Pile* source = nullptr;
    // With draw three the waste's top card may still be wanted to reach the cards below it.
    if (MayPlayWasteHome(drawCount, stock.IsEmpty()) && matches(waste)) {
        source = &waste;
    } else {
        auto column = std::find_if(columns.begin(), columns.end(), matches);
        if (column != columns.end()) {
            source = &*column;
        }
    }
    if (source == nullptr) {
        return false;
    }
    auto flight = std::make_unique<CardMoveAction>();
    flight->Init(source, &foundation, &carrier, kFoundationFlightSteps);
    QueueAction(std::move(flight));
    return true;
}

void KlondikeGame::ActionFinished(Action& action) {
    if (action.CountsAsMove() && (scoreSystem == kScoreStandard || scoreSystem == kScoreVegas)) {
        const FinishedMove move = Describe(action);
        // Counted before the points are worked out, so that MovePoints is given a count that
        // includes this recycle: 1 for the first. Without scoring the count stays at 0, and
        // MayRecycle is asked with that.
        if (IsRecycle(move)) {
            ++recycles;
        }
        score += MovePoints(scoreSystem, move, drawCount, recycles);
    }
    // Any action may have made a column longer or shorter, so the fit is worked out each time,
    // whether or not the action counted as a move.
    FitColumnsInWindow(columns, kColumnFan);
    Game::ActionFinished(action);
}

void KlondikeGame::OnTimerTick() {
    Game::OnTimerTick();
    ChargeForTime();
}

void KlondikeGame::ChargeForTime() {
    // A game that has ended is no longer charged, though its clock still reads on.
    if (!timing || !inProgress || !ClockRunning()) {
        return;
    }
    // Whole periods passed so far. With a period of 10 seconds, seconds 20 to 29 all give 2, so
    // the many ticks within a period charge only once.
    const std::int32_t period = ElapsedSeconds() / kTimePenaltySeconds;
    if (period != lastTenSeconds) {
        // Noted under every score system, though only standard scoring loses points; the written
        // table carries this number as well.
        lastTenSeconds = period;
        if (scoreSystem == kScoreStandard) {
            score -= kTimePenaltyPoints;
        }
    }
}

// TableFrame keeps the pixels under the status line only when this is true.
bool KlondikeGame::ShowsTime() const {
    return timing;
}

Rect KlondikeGame::ScoreBox(DrawingContext& dc) const {
    Rect client;
    GetClientRect(window, client);
    Rect box = MeasureStatusLine(dc);
    // Moves the measured box to the lower right corner, whatever its origin. In a client area of
    // 240 by 268, a box from 0, 0 to 80, 12 moves by 160 and 254 and ends at 240, 266.
    OffsetRect(box, client.right - box.right, client.bottom - kStatusBottomGap - box.bottom);
    return box;
}

Rect KlondikeGame::TimeBox(DrawingContext& dc) const {
    Rect box = ScoreBox(dc);
    // The same size and rows as the score's box, moved sideways only: from a left edge of 160 the
    // shift is 2 - 160 = -158.
    OffsetRect(box, kTimeX - box.left, 0);
    return box;
}

// TableFrame saves and repaints exactly this area when the clock moves on, so it has to cover all
// that DrawOverlay draws. It is empty when neither score nor time is shown.
Rect KlondikeGame::StatusLineRect(DrawingContext& dc) const {
    const bool scoring = scoreSystem != kScoreNone;
    if (!scoring && !timing) {
        return {};
    }
    // Both boxes lie on the same rows: the line spans from the first to the last one shown.
    Rect line = scoring ? ScoreBox(dc) : TimeBox(dc);
    if (timing) {
        line.left = TimeBox(dc).left;
    }
    return line;
}

std::string KlondikeGame::ScoreText() const {
    return std::string("Scores: ") + (scoreSystem == kScoreVegas ? "$" : "") + FormatDecimal(score);
}

std::string KlondikeGame::TimeText() const {
    return "Time: " + FormatDecimal(ElapsedSeconds());
}

void KlondikeGame::DrawOverlay(DrawingContext& dc) {
    if (scoreSystem != kScoreNone) {
        Rect box = ScoreBox(dc);
        DrawStatusText(dc, ScoreText(), box, DT_LEFT);
    }
    if (timing) {
        Rect box = TimeBox(dc);
        DrawStatusText(dc, TimeText(), box, DT_LEFT);
    }
}

std::string KlondikeGame::StatusText() const {
    // As the line reads: the time on the left, the score on the right.
    std::string text = timing ? TimeText() : std::string();
    if (scoreSystem != kScoreNone) {
        text += (text.empty() ? "" : ", ") + ScoreText();
    }
    return text;
}

std::string KlondikeGame::PileName(const Pile& pile) const {
    switch (KindOfPile(pile.id)) {
        case PileKind::Stock:
            return "Stock";
        case PileKind::Waste:
            return "Waste";
        case PileKind::Foundation:
            // Without its kind bits the id is the index, counted from 1 for the reader: index 2
            // reads as Foundation 3.
            return "Foundation " + FormatDecimal((pile.id & ~kFoundationKind) + 1);
        case PileKind::Column:
            return "Column " + FormatDecimal((pile.id & ~kColumnKind) + 1);
        default:
            return Game::PileName(pile);
    }
}

// Names where the best score of the current system is kept. Without a value RecordBestScore stores
// nothing.
std::optional<std::string_view> KlondikeGame::BestScoreValue() const {
    switch (scoreSystem) {
        case kScoreStandard:
            return kBestScoresValue;
        case kScoreVegas:
            return kBestVegasScoresValue;
        default:
            return std::nullopt;
    }
}

// Stores a gain above the best one and answers whether to announce it. With a best of 40, a gain
// of 55 is stored and announced, and 40 is neither; with a best of 0, 55 is stored but not
// announced.
bool KlondikeGame::RecordBestScore() const {
    const std::optional<std::string_view> bestValue = BestScoreValue();
    if (!bestValue) {
        return false;
    }
    const RegistryUpdate update;
    const std::int32_t best = ReadBestGain(scoreSystem);
    // The gain counts, not the score, so that a Vegas total carried over from earlier games sets
    // no record by itself.
    const std::int32_t gain = score - startScore;
    if (gain <= best) {
        return false;
    }
    WriteKlondikeNumber(*bestValue, gain);
    // Only a positive best was there to beat: the first one just sets the mark.
    return best > 0;
}

void KlondikeGame::EndGame(bool noRecord) {
    // A second call for the same game ends here, so its result is recorded only once.
    if (!inProgress) {
        return;
    }
    bool announce = false;
    {
        // The result and the table leaving it: one update, closed before any message.
        const RegistryUpdate update;
        // The kept table goes even when noRecord holds back the scores.
        ForgetKeptTable();
        if (!noRecord) {
            // Stored whether or not scores are cumulated; that option decides only whether
            // StartScoring takes up a total.
            if (scoreSystem == kScoreVegas) {
                WriteKlondikeNumber(kVegasScoresValue, score);
            }
            // A won game's best score is announced with the win.
            announce = !IsWon() && RecordBestScore();
        }
    }
    if (announce) {
        MessageBox(window, "Best scores!", kProductName, MB_OK);
    }
    inProgress = false;
}

// ReadTable reads these numbers back in the same order, so a change here needs its match there.
// Cumulating and automatic play are left out, because a table read back takes them from the
// current settings.
void KlondikeGame::WriteTable(TableWriter& writer) const {
    writer.Number(drawCount);
    writer.Number(scoreSystem);
    writer.Number(timing ? 1 : 0);
    writer.Number(score);
    writer.Number(startScore);
    writer.Number(recycles);
    writer.Number(lastTenSeconds);
    writer.Number(waste.visibleCount);
}

// Reads everything, then checks it, and only then changes the score and the options, so a table
// that fails leaves those alone. The piles' cards and the clock must be in place beforehand, since
// the checks are made against them.
void KlondikeGame::ReadTable(TableReader& reader) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    const auto draws = reader.Number(kDrawOne, kStockAfterDeal, "the draw count");
    const auto system = reader.Number(kScoreNone, kScoreVegas, "the score system");
    const auto timed = reader.Number(0, 1, "the timing");
    const auto kept = reader.Number(kLeast, kMost, "the score");
    const auto start = reader.Number(kLeast, kMost, "the start score");
    const auto turnOvers = reader.Number(0, kMost, "the stock's turn-overs");
    // No more periods can have been charged than the clock has run through.
    const auto periods =
        reader.Number(0, ElapsedSeconds() / kTimePenaltySeconds, "the time charged");
    // A fan that lost cards to drags and turn-overs counts below zero, lower with every
    // turn-over of a stock drawn one by one; it shows one card all the same. Until the first
    // draw it keeps the waste's initial three.
    const auto fan = reader.Number(
        kLeast, std::max(draws.value_or(kDrawOne), WastePile{}.visibleCount), "the waste's fan");
    // A failed read leaves its optional empty, so none may be dereferenced before this test.
    if (reader.Failed()) {
        return;
    }
    // Worked out in 64 bits, because two stored 32-bit numbers can lie too far apart: 2147483647 -
    // (-1) does not fit in 32.
    const std::int64_t gain = std::int64_t{*kept} - *start;
    // As StartScoring sets things up, only a Vegas game can start from anything but 0, and an
    // unscored one keeps both numbers at 0.
    reader.Check(*system == kScoreNone
                     ? *kept == 0 && *start == 0
                     : gain <= MostGain(*system) && (*system == kScoreVegas || *start == 0),
                 "the score is out of range");
    // Asks whether the last recycle was allowed, with the count as Recycle saw it then: three
    // turn-overs pass if one more was allowed after two.
    reader.Check(*turnOvers == 0 || MayRecycle(*system, *draws, *turnOvers - 1),
                 "the stock was turned over more often than it may be");
    std::vector<Card> inPlay;
    // The carrier is among these piles, so a card lying on it counts as in play.
    for (const Pile* pile : Piles()) {
        inPlay.insert(inPlay.end(), pile->cards.begin(), pile->cards.end());
    }
    Pile deck;
    deck.FillStandardDeck();
    reader.Check(SameCards(std::move(inPlay), deck), "a card is missing or there twice");
    for (const Pile& foundation : foundations) {
        reader.Check(IsFoundationFromAce(foundation.cards),
                     "a foundation is not one suit from the ace");
    }
    reader.Check(AllFaceUp(waste.cards), "a card lies face down where none can");
    reader.Check(AllFaceDown(stock.cards), "a card lies face up in the stock");
    for (int i = 0; i < kColumnCount; ++i) {
        // The opening deal leaves i cards face down on column i, and none is ever added.
        const std::vector<Card>& cards = columns[static_cast<std::size_t>(i)].cards;
        reader.Check(FaceDownBelowFaceUp(cards, i), "a card lies face down where none can");
        const auto firstUp = std::find_if(cards.begin(), cards.end(),
                                          [](const Card& card) { return card.faceDown == 0; });
        // An empty column, or one whose top card still waits to be turned up, has no face-up run
        // to test.
        reader.Check(firstUp == cards.end() ||
                         IsMovableRun(cards, static_cast<int>(firstUp - cards.begin())),
                     "a column's cards are not a run");
    }
    // The checks only note the first reason and do not stop the code, so this is the gate before
    // the game is changed.
    if (reader.Failed()) {
        return;
    }
    // The options that shape the deal are the game's; the others are the stored ones.
    ApplyOptions({*draws, *system, *timed == 1, cumulateScores, autoPlay});
    score = *kept;
    startScore = *start;
    recycles = *turnOvers;
    lastTenSeconds = *periods;
    waste.visibleCount = *fan;
    FitColumnsInWindow(columns, kColumnFan);
}

bool KlondikeGame::AnnounceWin() {
    std::string text = "You won!";
    // Under Vegas scoring the money counts, not the time.
    if (timing && scoreSystem != kScoreVegas && RecordBestTime()) {
        text += "\nBest time!";
    }
    // A won game's best score is recorded here, since EndGame skips it when IsWon answers true.
    if (RecordBestScore()) {
        text += "\nBest scores!";
    }
    MessageBox(window, text, kProductName, MB_OK);
    return true;
}

void KlondikeGame::LoadSettings() {
    if (std::optional<RegKey> key = OpenRegistryKeyForReading(kKlondikeKey, kSolitairKey)) {
        // A value that is not stored leaves the field as it was.
        auto number = [&key](std::string_view name, std::int32_t& field) {
            if (std::optional<std::uint32_t> stored = key->QueryDword(name)) {
                field = static_cast<std::int32_t>(*stored);
            }
        };
        QueryFlag(*key, kCumulateScoresValue, cumulateScores);
        QueryFlag(*key, kTimingValue, timing);
        number(kScoreSystemValue, scoreSystem);
        number(kDrawsValue, drawCount);
        QueryFlag(*key, kAutocompleteValue, autoPlay);
    }
    // A draw of no cards would leave the stock stuck for good; one of more cards than the stock
    // holds after the deal draws the whole stock.
    drawCount = std::clamp(drawCount, kDrawOne, kStockAfterDeal);
    // Set outside the block above, so that the waste follows the draw count even when there is no
    // key to read.
    waste.maxVisible = drawCount;
}

void KlondikeGame::SaveSettings() {
    WriteKlondikeNumber(kCumulateScoresValue, cumulateScores ? 1 : 0);
    WriteKlondikeNumber(kTimingValue, timing ? 1 : 0);
    WriteKlondikeNumber(kScoreSystemValue, scoreSystem);
    WriteKlondikeNumber(kDrawsValue, drawCount);
    WriteKlondikeNumber(kAutocompleteValue, autoPlay ? 1 : 0);
}

bool KlondikeGame::ShowOptions(Window* owner) {
    // Kept from before the dialog, to tell whether the chosen options need a new deal. This method
    // does not deal; its answer tells the caller.
    const KlondikeOptions before = Options();
    const std::optional<KlondikeOptions> chosen = KlondikeOptionsDialog::Run(before, owner);
    bool newDeal = false;
    if (chosen) {
        newDeal = chosen->NeedsNewDeal(before);
        // The game in progress is recorded under the rules it was played with, before they
        // change; the window's own EndGame that follows then finds nothing left to record.
        if (newDeal) {
            EndGame(false);
        }
        ApplyOptions(*chosen);
        SaveSettings();
    }
    Render();
    return newDeal;
}

bool KlondikeGame::ShowStatistics(Window* owner) {
    KlondikeStatisticsDialog::Run(*this, owner);
    return false;
}

// No value, rather than 0, stands for an unscored game, so that TableFrame's comparison can tell
// it from a game at 0 points.
std::optional<int> KlondikeGame::CurrentScore() const {
    if (scoreSystem == kScoreNone) {
        return std::nullopt;
    }
    return score;
}

}  // namespace quinterra
