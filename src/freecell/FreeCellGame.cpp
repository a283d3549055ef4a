/*
 * Runs a FreeCell table on top of Game's action queue: it places the piles, deals, judges drags,
 * sends cards home and decides when the game is over. Moves are queued as actions that carry cards
 * through the one shared carrier, so the table changes only as Game steps the queue. When the
 * queue runs empty, Game::CheckEnd calls AutoPlay, which may queue one more move, and otherwise
 * asks IsWon and then HasMoves. FitsOnPile is the single test of placement behind both drops and
 * the search for moves left.
 */
#include "freecell/FreeCellGame.h"

#include "actions/ActionTiming.h"
#include "actions/CardMoveAction.h"
#include "actions/DealRoundRobinAction.h"
#include "cards/CardRules.h"
#include "cards/ColumnFit.h"
#include "cards/Decks.h"
#include "freecell/FreeCellPileIds.h"
#include "freecell/FreeCellRules.h"
#include "freecell/FreeCellStatsDialog.h"
#include "game/GameName.h"
#include "game/TableReader.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/registry/Registry.h"
#include "records/StatsRecord.h"
#include "render/CardGraphics.h"

#include <memory>
#include <string>
#include <utility>

namespace quinterra {

using namespace freecell;

namespace {

// Free cells start this far from the left edge, the last foundation ends one pixel further from
// the right edge, and the columns keep the same margins.
constexpr int kMargin = 5;
constexpr int kCellGap = 1;
// The columns start this far below the free cells' cards.
constexpr int kColumnGap = 10;
constexpr FanSteps kColumnFan{10, 4};

// kind may be several kind bits ORed together; one match is enough.
bool IsKind(const Pile& pile, std::uint32_t kind) {
    return (pile.id & kind) != 0;
}

}  // namespace

FreeCellGame::FreeCellGame(Window* owner) : Game(owner) {
    type = kFreeCellType;
}

bool FreeCellGame::Layout() {
    // The order of the AddPile calls matters: Game writes and reads the kept table in it, so
    // another order would put a stored table's cards on the wrong piles. The carrier comes last,
    // so DrawPiles paints it over the others.
    for (std::uint32_t i = 0; i < freeCells.size(); ++i) {
        freeCells[i].id = kFreeCellKind | i;
        foundations[i].id = kFoundationKind | i;
        AddPile(&freeCells[i]);
        AddPile(&foundations[i]);
    }
    for (std::uint32_t i = 0; i < columns.size(); ++i) {
        columns[i].id = kColumnKind | i;
        AddPile(&columns[i]);
    }
    carrier.id = kCarrierId;
    AddPile(&carrier);
    carrier.drawEmpty = false;
    carrier.floating = true;
    carrier.dropTarget = false;

    Rect client;
    GetClientRect(window, client);
    const int width = client.Width();
    const int cw = CardWidth;
    const int ch = CardHeight;
    const int cellStep = cw + kCellGap;
    const int cellCount = static_cast<int>(freeCells.size());
    // With a width of 240 and cards 25 wide, the step is 26 and the first foundation starts at 240
    // - 104 - 5 = 131; the last starts at 209 and ends at 234.
    const int firstFoundation = width - cellCount * cellStep - kMargin;
    for (int i = 0; i < cellCount; ++i) {
        freeCells[i].x = kMargin + i * cellStep;
        freeCells[i].y = kMargin;
        foundations[i].x = firstFoundation + i * cellStep;
        foundations[i].y = kMargin;
    }
    const int columnCount = static_cast<int>(columns.size());
    // The room left over is shared among the gaps between columns, one fewer than the columns. For
    // width 240 and cards 25 wide that is 30 / 7 = 4, a step of 29; the remainder stays at the
    // right.
    const int columnStep = cw + (width - columnCount * cw - 2 * kMargin) / (columnCount - 1);
    for (int i = 0; i < columnCount; ++i) {
        columns[i].x = kMargin + i * columnStep;
        columns[i].y = ch + kColumnGap;
        columns[i].SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
    }
    // A lifted run keeps the look it had in its column.
    carrier.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
    // The base call renders the table, so places and fans must be set before it.
    return Game::Layout();
}

int FreeCellGame::Deal(int number) {
    for (ColumnPile& column : columns) {
        column.Clear();
        // Fitting the columns in the last game may have changed the fan, so each deal starts again
        // from the full steps.
        column.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
    }
    for (std::size_t i = 0; i < freeCells.size(); ++i) {
        freeCells[i].Clear();
        foundations[i].Clear();
    }
    // The first free cell serves as the deck: the deal takes every card out of it.
    Pile& deck = freeCells[0];
    // The seed that comes back, rather than number, is what the title shows and the caller gets.
    const int seed = FillFreeCellDeck(deck, number);
    std::array<Pile*, 8> destinations{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        destinations[i] = &columns[i];
    }
    auto deal = std::make_unique<DealRoundRobinAction>();
    deal->Init(&deck, destinations, &carrier);
    deal->SetStepTiming(kOpeningDealStepBase, kOpeningDealStepIncrement, kOpeningDealStepGroup);
    QueueAction(std::move(deal));
    Game::Deal(seed);
    return seed;
}

void FreeCellGame::ActionFinished(Action& action) {
    // Game calls this before it draws the tick's changes, so a column that has just grown or
    // shrunk is refitted in the same frame.
    FitColumnsInWindow(columns, kColumnFan);
    Game::ActionFinished(action);
}

void FreeCellGame::OnStylusDown(Pile& pile, int index) {
    (void)pile;
    (void)index;
}

void FreeCellGame::OnDoubleTap(Pile& pile, int index) {
    (void)pile;
    (void)index;
}

int FreeCellGame::MaxMovableCards() const {
    int emptyFreeCells = 0;
    for (const Pile& cell : freeCells) {
        emptyFreeCells += cell.IsEmpty() ? 1 : 0;
    }
    int emptyColumns = 0;
    for (const ColumnPile& column : columns) {
        emptyColumns += column.IsEmpty() ? 1 : 0;
    }
    // Two empty free cells allow 3 cards, and still 3 with one empty column; with two empty
    // columns they allow 6.
    return MoveLimit(emptyFreeCells, emptyColumns);
}

bool FreeCellGame::BeginDrag(Pile& pile, int index, int x, int y) {
    // A queued drag or flight makes the game busy, so two actions never compete for the carrier.
    // An index of -1 is HitTest's answer for no card.
    if (IsBusy() || !carrier.IsEmpty() || index < 0 || index >= pile.Count()) {
        return false;
    }
    // The card at index is lifted with all those on it: index 4 of 7 cards gives 3.
    const int count = pile.Count() - index;
    bool legal = false;
    if (IsKind(pile, kFreeCellKind | kFoundationKind)) {
        legal = count == 1;
    } else if (IsKind(pile, kColumnKind)) {
        // The carrier's id matches neither kind, so legal stays false for it.
        legal = IsAlternatingRun(pile.cards, index) && count <= MaxMovableCards();
    }
    return legal && QueueDrag(pile, index, carrier, x, y);
}

void FreeCellGame::SetDropTarget(Pile* pile) {
    // Free cells and foundations take single cards only; a column takes any run whose bottom
    // card fits, and an empty column any run at all.
    const bool accepted = pile != nullptr && !carrier.IsEmpty() &&
                          (IsKind(*pile, kColumnKind) || carrier.Count() == 1) &&
                          FitsOnPile(*pile, carrier.cards.front());
    // With null the drag lands back on its source and does not count as a move.
    LandFrontDrag(accepted ? pile : nullptr);
}

// Queues one flight at most. When it has landed and the queue is empty, CheckEnd calls this again,
// so a chain of safe cards goes home one after another.
void FreeCellGame::AutoPlay() {
    if (!autoPlay) {
        return;
    }
    for (std::size_t f = 0; f < foundations.size(); ++f) {
        Pile& foundation = foundations[f];
        const int count = foundation.Count();
        if (count == kCardsPerSuit) {
            continue;
        }
        int rank = 0;
        int suit = 0;
        if (count > 0) {
            const Card& top = foundation.TopCard();
            // Leaving out foundation f gives exactly three entries. An empty foundation enters
            // with count 0 and as not red.
            std::array<FoundationLevel, 3> others;
            std::size_t next = 0;
            for (std::size_t o = 0; o < foundations.size(); ++o) {
                const Pile& other = foundations[o];
                if (o != f) {
                    others[next++] = {other.Count(),
                                      !other.IsEmpty() && other.cards.front().IsRed()};
                }
            }
            // The test is given the foundation's present top, not the card that would follow it. A
            // refusal only passes on to the next foundation.
            if (!IsSafeToPlayHome(top.Rank(), top.IsRed(), others)) {
                continue;
            }
            // A five of spades on top asks for the six of spades. An empty foundation keeps rank 0
            // and skips the safety test.
            rank = top.Rank() + 1;
            suit = top.Suit();
        }
        if (PlayToFoundation(rank, suit, foundation)) {
            // The queued card has not left its pile yet, so looking further would judge a table
            // about to change.
            return;
        }
    }
}

bool FreeCellGame::PlayToFoundation(int rank, int suit, Pile& foundation) {
    // Any ace may start an empty foundation.
    auto wanted = [rank, suit](const Pile& pile) {
        if (pile.IsEmpty()) {
            return false;
        }
        const Card& top = pile.cards.back();
        // Only a pile's top card is looked at; an ace matches whatever suit was passed.
        return top.Rank() == rank && (rank == kAce || top.Suit() == suit);
    };
    Pile* from = nullptr;
    for (Pile& cell : freeCells) {
        // Once from is set, later matches are ignored, so a free cell is emptied in preference to
        // a column.
        if (from == nullptr && wanted(cell)) {
            from = &cell;
        }
    }
    for (ColumnPile& column : columns) {
        if (from == nullptr && wanted(column)) {
            from = &column;
        }
    }
    if (from == nullptr) {
        return false;
    }
    auto move = std::make_unique<CardMoveAction>();
    move->Init(from, &foundation, &carrier, kFoundationFlightSteps);
    QueueAction(std::move(move));
    return true;
}

// The foundations are not counted: once a deal has begun, cards that are in no cell, no column and
// not in the carrier can only be there. A table never dealt would pass too, but CheckEnd leaves
// idle games alone.
bool FreeCellGame::IsWon() const {
    // A card still flying home has not reached its foundation.
    if (!carrier.IsEmpty()) {
        return false;
    }
    for (const Pile& cell : freeCells) {
        if (!cell.IsEmpty()) {
            return false;
        }
    }
    for (const ColumnPile& column : columns) {
        if (!column.IsEmpty()) {
            return false;
        }
    }
    return true;
}

bool FreeCellGame::FitsOnPile(const Pile& pile, const Card& card) const {
    if (IsKind(pile, kFreeCellKind)) {
        return pile.IsEmpty();
    }
    if (IsKind(pile, kColumnKind)) {
        // On a column a red six fits a black seven.
        return pile.IsEmpty() || FollowsOtherColourDown(pile.cards.back(), card);
    }
    if (IsKind(pile, kFoundationKind)) {
        return pile.IsEmpty() ? card.Rank() == kAce : FollowsSameSuitUp(pile.cards.back(), card);
    }
    return false;
}

// The card's own pile needs no exception: its free cell is occupied, and on a column or foundation
// it cannot follow itself.
bool FreeCellGame::FitsAnywhere(const Card& card) const {
    for (std::size_t i = 0; i < freeCells.size(); ++i) {
        if (FitsOnPile(freeCells[i], card) || FitsOnPile(foundations[i], card)) {
            return true;
        }
    }
    for (const ColumnPile& column : columns) {
        if (FitsOnPile(column, card)) {
            return true;
        }
    }
    return false;
}

// Only single top cards count: a run, or a card back from a foundation, is no move left.
bool FreeCellGame::HasMoves() const {
    // A won game also answers false, so CheckEnd must ask IsWon first to tell a win from a loss.
    if (IsWon()) {
        return false;
    }
    for (const Pile& cell : freeCells) {
        if (cell.IsEmpty()) {
            return true;
        }
    }
    for (const ColumnPile& column : columns) {
        if (column.IsEmpty()) {
            return true;
        }
    }
    // The loops above have returned if a cell or column was empty, which makes back() valid here
    // and below.
    for (const Pile& cell : freeCells) {
        if (FitsAnywhere(cell.cards.back())) {
            return true;
        }
    }
    for (const ColumnPile& column : columns) {
        if (FitsAnywhere(column.cards.back())) {
            return true;
        }
    }
    return false;
}

void FreeCellGame::EndGame(bool noRecord) {
    // This lets a game be counted once only, however often its end is reported.
    if (!inProgress) {
        return;
    }
    // The result and the table leaving it: one update.
    const RegistryUpdate update;
    // The kept table goes even when noRecord is set. The KeepTable that follows CheckEnd in the
    // timer tick stores nothing, since inProgress is false by then.
    ForgetKeptTable();
    if (!noRecord) {
        // A game ended before it is won counts as a loss.
        const bool won = IsWon();
        if (won) {
            ++sessionWins;
        } else {
            ++sessionLosses;
        }
        RecordResult(won, Name());
    }
    inProgress = false;
}

// Called once the piles have been filled from the kept table. A failed check makes
// RestoreKeptTable set the table aside instead of resuming it.
void FreeCellGame::ReadTable(TableReader& reader) {
    std::vector<Card> inPlay;
    for (const Pile* pile : Piles()) {
        inPlay.insert(inPlay.end(), pile->cards.begin(), pile->cards.end());
        reader.Check(AllFaceUp(pile->cards), "a card lies face down where none can");
    }
    for (std::size_t i = 0; i < freeCells.size(); ++i) {
        reader.Check(freeCells[i].Count() <= 1, "a free cell holds more than one card");
        reader.Check(IsFoundationFromAce(foundations[i].cards),
                     "a foundation is not one suit from the ace");
    }
    Pile deck;
    deck.FillStandardDeck();
    // Comparing with a full deck catches a wrong total as well as a duplicate that hides a missing
    // card.
    reader.Check(SameCards(std::move(inPlay), deck), "a card is missing or there twice");
    // No action finishes during a restore, so the columns are fitted here.
    FitColumnsInWindow(columns, kColumnFan);
}

bool FreeCellGame::ShowOptions(Window* owner) {
    (void)owner;
    return false;
}

// Statistics never ask for a new deal.
bool FreeCellGame::ShowStatistics(Window* owner) {
    FreeCellStatsDialog::Run(owner, *this);
    return false;
}

int FreeCellGame::SessionWins() const {
    return sessionWins;
}

int FreeCellGame::SessionLosses() const {
    return sessionLosses;
}

std::string FreeCellGame::PileName(const Pile& pile) const {
    // The low byte of the id is the index from 0: id 0x402 gives "Column 3".
    const std::string number = FormatDecimal((pile.id & 0xFF) + 1);
    if (IsKind(pile, kFreeCellKind)) {
        return "Free cell " + number;
    }
    if (IsKind(pile, kFoundationKind)) {
        return "Foundation " + number;
    }
    if (IsKind(pile, kColumnKind)) {
        return "Column " + number;
    }
    return Game::PileName(pile);
}

}  // namespace quinterra
