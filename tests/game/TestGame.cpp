/*
 * Lays out a small table, queues a deal onto it, and logs the framework's calls so that tests can
 * check them. The deal and the automatic moves are queued as actions, so cards change piles on
 * later steps, not inside the call. Many hooks write to their log or counter first and then hand
 * over to the base class, which keeps the framework's own behavior in play. A drag goes from
 * BeginDrag, through the carrier, to SetDropTarget.
 */
#include "TestGame.h"

#include "actions/CardMoveAction.h"
#include "actions/DealRoundRobinAction.h"
#include "platform/Format.h"

#include <memory>

namespace quinterra {

namespace {

constexpr int kTableTop = 60;
constexpr int kColumnSpacing = 40;

}  // namespace

TestGame::TestGame(Window* owner) : Game(owner) {
    type = 99;
}

bool TestGame::Layout() {
    deck.x = 5;
    deck.y = 5;
    home.x = 200;
    home.y = 5;
    AddPile(&deck);
    AddPile(&home);
    for (int i = 0; i < kColumnCount; ++i) {
        ColumnPile& column = columns[static_cast<std::size_t>(i)];
        column.SetFan(0, 10, 4);
        // Columns stand 40 apart, at x 5, 45, 85 and 125.
        column.x = 5 + i * kColumnSpacing;
        column.y = kTableTop;
        AddPile(&column);
    }
    carrier.SetFan(0, 10, 4);
    carrier.drawEmpty = false;
    carrier.floating = true;
    carrier.dropTarget = false;
    AddPile(&carrier);
    return Game::Layout();
}

int TestGame::Deal(int number) {
    for (ColumnPile& column : columns) {
        column.Clear();
    }
    home.Clear();
    deck.FillStandardDeck();
    const int seed = deck.Shuffle(number);
    auto deal = std::make_unique<DealRoundRobinAction>();
    std::array<Pile*, kColumnCount> targets{};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i] = &columns[i];
    }
    deal->Init(&deck, targets, &carrier);
    QueueAction(std::move(deal));
    // The base class gets the seed that Shuffle returned, not the requested number.
    Game::Deal(seed);
    return seed;
}

void TestGame::AutoPlay() {
    if (autoMoves <= 0 || columns[0].IsEmpty()) {
        return;
    }
    // Counted down when the move is queued; an empty column 0 leaves the count untouched.
    --autoMoves;
    auto move = std::make_unique<CardMoveAction>();
    move->Init(&columns[0], &home, &carrier, 3);
    QueueAction(std::move(move));
}

void TestGame::CheckEnd() {
    events.push_back("check");
    Game::CheckEnd();
}

void TestGame::ActionFinished(Action& action) {
    finishedTypes.push_back(action.TypeId());
    Game::ActionFinished(action);
}

void TestGame::EndGame(bool noRecord) {
    // Clearing inProgress below means that a second call counts no further ending.
    if (inProgress && !noRecord) {
        ++endings;
    }
    inProgress = false;
}

void TestGame::DrawOverlay(DrawingContext& dc) {
    ++renders;
    Game::DrawOverlay(dc);
}

void TestGame::OnStylusDown(Pile& pile, int index) {
    (void)pile;
    events.push_back("down " + FormatDecimal(index));
}

void TestGame::OnDoubleTap(Pile& pile, int index) {
    (void)pile;
    events.push_back("double " + FormatDecimal(index));
}

void TestGame::HandleStylusUp(int x, int y) {
    events.push_back("up");
    Game::HandleStylusUp(x, y);
}

bool TestGame::BeginDrag(Pile& pile, int index, int x, int y) {
    if (refuseDrags || IsBusy() || !carrier.IsEmpty() || index < 0) {
        return false;
    }
    // QueueDrag can still refuse, as for an index above the top card, so "drag" is logged only
    // after it succeeds.
    if (!QueueDrag(pile, index, carrier, x, y)) {
        return false;
    }
    events.push_back("drag " + FormatDecimal(index));
    return true;
}

void TestGame::SetDropTarget(Pile* pile) {
    // A null target is recorded too: it stands for a refused drop.
    dropTargets.push_back(pile);
    LandFrontDrag(pile);
}

int TestGame::CardsOnTable() const {
    int cards = deck.Count() + home.Count() + carrier.Count();
    for (const ColumnPile& column : columns) {
        cards += column.Count();
    }
    return cards;
}

}  // namespace quinterra
