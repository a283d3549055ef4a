/*
 * Drives the card-moving actions one tick at a time on small hand-made piles and checks where the
 * cards lie, in what order, and after how many ticks the action reports itself done. A test fills
 * a source pile, hands it to an action's Init with the destinations and usually a carrier that
 * holds the cards in flight, then steps it by hand or through the shared run loop. Card codes
 * serve as identities, so comparing a pile's codes from bottom to top also proves the order of
 * arrival. Init has to come before the first step, and settings such as step timing or the drop
 * destination are changed between Init and the step that uses them.
 */
#include "actions/CardMoveAction.h"
#include "actions/DealRoundRobinAction.h"
#include "actions/DealTenAction.h"
#include "actions/DealTriangleAction.h"
#include "actions/DistributeAction.h"
#include "actions/DragAction.h"
#include "actions/DrawMoveAction.h"
#include "actions/RepeatMoveAction.h"
#include "actions/TransferPileAction.h"
#include "actions/TurnCardsAction.h"
#include "cards/Card.h"
#include "cards/ColumnPile.h"
#include "cards/Pile.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// A pile that notes the batch hooks an action calls on it.
class BatchPile : public Pile {
public:
    // The count is noted at the moment of the call, so an entry shows whether the hook ran before
    // or after the cards arrived.
    void BeginBatch() override { log.push_back("begin " + std::to_string(Count())); }
    void EndBatch() override { log.push_back("end " + std::to_string(Count())); }
    std::vector<std::string> log;
};

// Cards go in face up, and the last code given ends up as the top card, the first one to leave.
void AddCodes(Pile& pile, std::initializer_list<int> codes) {
    for (int code : codes) {
        pile.AddCard(Card(code, 0));
    }
}

// Lists from the bottom card to the top one, the same order in which AddCodes takes its codes.
std::vector<int> Codes(const Pile& pile) {
    std::vector<int> codes;
    for (const Card& card : pile.cards) {
        codes.push_back(card.code);
    }
    return codes;
}

// Steps the action as the game's tick does, until it is done; answers the steps it took.
int RunToEnd(Action& action, int maxSteps = 1000) {
    // An action is stepped before it is asked whether it is done, so the answer is at least 1 even
    // when nothing can move. One that never finishes gives maxSteps, which fails the caller's
    // comparison instead of hanging the test.
    int steps = 0;
    while (steps < maxSteps) {
        action.Step();
        ++steps;
        if (action.IsDone()) {
            break;
        }
    }
    return steps;
}

// A carrier is an ordinary fanned column marked as floating and barred as a drop target. Its fan
// matches that of the deal table's columns.
ColumnPile MakeCarrier() {
    ColumnPile carrier;
    carrier.SetFan(kFanDown, 10, 4);
    carrier.floating = true;
    carrier.dropTarget = false;
    return carrier;
}

// The first tick only lifts the card onto the carrier at the source's position. The second shows
// it a third of the way, at 10 + 30 / 3 = 20 and 20 + 60 / 3 = 40, and the third puts it on the
// destination.
TEST(CardMoveAction, ThreeStepFlightShowsTheCardAtItsStartAThirdOfTheWayThenLands) {
    Pile source;
    source.x = 10;
    source.y = 20;
    Pile destination;
    destination.x = 40;
    destination.y = 80;
    ColumnPile carrier = MakeCarrier();
    AddCodes(source, {5});

    CardMoveAction move;
    ASSERT_TRUE(move.Init(&source, &destination, &carrier, 3));

    move.Step();
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(Codes(carrier), std::vector<int>{5});
    EXPECT_EQ(carrier.x, 10);
    EXPECT_EQ(carrier.y, 20);
    EXPECT_FALSE(move.IsDone());

    move.Step();
    EXPECT_EQ(carrier.x, 20);
    EXPECT_EQ(carrier.y, 40);
    EXPECT_FALSE(move.IsDone());

    move.Step();
    EXPECT_TRUE(carrier.IsEmpty());
    EXPECT_EQ(Codes(destination), std::vector<int>{5});
    EXPECT_TRUE(move.IsDone());
}

TEST(CardMoveAction, PositionsAreTruncatedTowardZeroInBothDirections) {
    // From (0, 0) to (-10, 10) in 3 steps: a third of the way is -3.33 and 3.33, shown as -3, 3.
    Pile source;
    Pile destination;
    destination.x = -10;
    destination.y = 10;
    ColumnPile carrier = MakeCarrier();
    AddCodes(source, {1});
    CardMoveAction move;
    move.Init(&source, &destination, &carrier, 3);
    move.Step();
    move.Step();
    // Rounding down would give -4 here, so the negative direction is what tells truncation from
    // flooring.
    EXPECT_EQ(carrier.x, -3);
    EXPECT_EQ(carrier.y, 3);
}

TEST(CardMoveAction, ShortFlightsAndFlightsWithoutCarrierLandAsTimed) {
    struct Case {
        int steps;
        bool withCarrier;
        int ticksUntilOnDestination;
        int ticksUntilDone;
    };
    const Case cases[] = {
        {1, true, 1, 1},   // jumps at once
        {2, true, 2, 2},   // shown once at its start, lands on the next tick
        {3, false, 1, 3},  // without a carrier the card jumps, the action still takes its steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, carrier " << c.withCarrier);
        Pile source;
        Pile destination;
        ColumnPile carrier = MakeCarrier();
        AddCodes(source, {7});
        CardMoveAction move;
        move.Init(&source, &destination, c.withCarrier ? &carrier : nullptr, c.steps);
        // Zero means "not yet", so the first tick at which each event is seen is the one kept.
        int landed = 0;
        int done = 0;
        // Five ticks exceed the longest case, so an action that never finishes leaves done at 0
        // and fails below rather than looping on.
        for (int tick = 1; tick <= 5 && done == 0; ++tick) {
            move.Step();
            if (landed == 0 && destination.Count() == 1) {
                landed = tick;
            }
            if (move.IsDone()) {
                done = tick;
            }
        }
        EXPECT_EQ(landed, c.ticksUntilOnDestination);
        EXPECT_EQ(done, c.ticksUntilDone);
        EXPECT_TRUE(carrier.IsEmpty());
    }
}

TEST(CardMoveAction, WithoutDestinationMovesNothingButStillFinishesAfterItsSteps) {
    Pile source;
    AddCodes(source, {3});
    ColumnPile carrier = MakeCarrier();
    CardMoveAction move;
    // Init answers false, yet the action can still be stepped and uses up its two steps, leaving
    // the card on its source.
    EXPECT_FALSE(move.Init(&source, nullptr, &carrier, 2));
    EXPECT_EQ(RunToEnd(move), 2);
    EXPECT_EQ(source.Count(), 1);
    EXPECT_TRUE(carrier.IsEmpty());
}

TEST(CardMoveAction, ResetLetsTheSameFlightRunAgain) {
    Pile source;
    Pile destination;
    AddCodes(source, {1, 2});
    CardMoveAction move;
    move.Init(&source, &destination, nullptr, 1);
    RunToEnd(move);
    // Reset rewinds the flight but not the cards: the first run moved the top card 2, so the
    // second finds 1 on top and lays it over 2.
    move.Reset();
    EXPECT_FALSE(move.IsDone());
    RunToEnd(move);
    EXPECT_EQ(Codes(destination), (std::vector<int>{2, 1}));
}

// A deck, ten fanned columns and a carrier for the dealing tests. The actions receive pointers
// into this object, so it has to stay in place and outlive them.
struct DealTable {
    Pile deck;
    std::array<ColumnPile, 10> columns;
    ColumnPile carrier = MakeCarrier();

    explicit DealTable(int cards) {
        for (int i = 0; i < cards; ++i) {
            // Codes repeat after 52 cards, so a 54-card deck holds codes 0 and 1 twice, and its
            // top card is the second 1.
            deck.AddCard(Card(i % 52, 0));
        }
        for (ColumnPile& column : columns) {
            column.SetFan(kFanDown, 10, 4);
        }
    }
    // The columns are taken from the left, and count must not exceed ten.
    std::vector<Pile*> Targets(std::size_t count) {
        std::vector<Pile*> targets;
        for (std::size_t i = 0; i < count; ++i) {
            targets.push_back(&columns[i]);
        }
        return targets;
    }
    std::vector<int> Counts(std::size_t count) const {
        std::vector<int> counts;
        for (std::size_t i = 0; i < count; ++i) {
            counts.push_back(columns[i].Count());
        }
        return counts;
    }
};

// 52 cards over eight columns make six full rounds and four cards more, so the first four columns
// get seven. With the timing 2, 1, 4 a card takes 2 ticks to columns 0 to 3 and 3 ticks to columns
// 4 to 7: 56 + 72 = 128.
TEST(DealRoundRobinAction, FreeCellDealTakes128TicksAndDealsSevensThenSixes) {
    DealTable table(52);
    // Read before the deal, which empties the deck; this card must end at the bottom of the first
    // column.
    const int deckTop = table.deck.cards.back().code;
    DealRoundRobinAction deal;
    ASSERT_TRUE(deal.Init(&table.deck, table.Targets(8), &table.carrier));
    deal.SetStepTiming(2, 1, 4);
    EXPECT_TRUE(deal.startsClock);

    EXPECT_EQ(RunToEnd(deal), 4 * 7 * 2 + 4 * 6 * 3);
    EXPECT_EQ(table.Counts(8), (std::vector<int>{7, 7, 7, 7, 6, 6, 6, 6}));
    EXPECT_EQ(table.columns[0].cards.front().code, deckTop);
    EXPECT_TRUE(table.deck.IsEmpty());
    EXPECT_TRUE(table.carrier.IsEmpty());
}

TEST(DealRoundRobinAction, StepTimingGivesEachGroupOfDestinationsItsSteps) {
    DealTable table(52);
    DealRoundRobinAction deal;
    deal.Init(&table.deck, table.Targets(8), &table.carrier);
    auto steps = [&deal] {
        std::vector<int> all;
        for (const CardMoveAction& move : deal.moves) {
            all.push_back(move.steps);
        }
        return all;
    };
    // Before any timing is set, every flight takes three steps.
    EXPECT_EQ(steps(), std::vector<int>(8, 3));
    deal.SetStepTiming(2, 1, 3);
    // Each further group of three destinations takes one step more than the group before: column 7
    // lies in the third group, so it needs 2 + 2 * 1 = 4.
    EXPECT_EQ(steps(), (std::vector<int>{2, 2, 2, 3, 3, 3, 4, 4}));
    // An increment of zero makes the group size irrelevant.
    deal.SetStepTiming(5, 0, 4);
    EXPECT_EQ(steps(), std::vector<int>(8, 5));
}

TEST(DealRoundRobinAction, InitWithoutSourceOrDestinationsCreatesNothing) {
    DealTable table(4);
    DealRoundRobinAction noSource;
    EXPECT_FALSE(noSource.Init(nullptr, table.Targets(2), &table.carrier));
    EXPECT_TRUE(noSource.moves.empty());
    DealRoundRobinAction noTargets;
    EXPECT_FALSE(noTargets.Init(&table.deck, {}, &table.carrier));
    EXPECT_TRUE(noTargets.moves.empty());
    // Nothing can move, so the action does not hold up its queue.
    EXPECT_EQ(RunToEnd(noTargets), 1);
    EXPECT_EQ(table.deck.Count(), 4);
}

// One to seven cards add up to 28, which leaves 52 - 28 = 24 in the deck.
TEST(DealTriangleAction, SevenPilesGetOneToSevenCardsAndTwentyFourStay) {
    DealTable table(52);
    DealTriangleAction deal;
    ASSERT_TRUE(deal.Init(&table.deck, table.Targets(7), &table.carrier));
    deal.SetStepTiming(2, 1, 4);
    EXPECT_EQ(deal.TypeId(), 2u);
    EXPECT_TRUE(deal.startsClock);
    RunToEnd(deal);
    EXPECT_EQ(table.Counts(7), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(table.deck.Count(), 24);
    EXPECT_TRUE(table.carrier.IsEmpty());
}

// 54 cards are five rounds of ten and four more, so the first four columns get a sixth card. Every
// flight takes the same two ticks, whatever its column.
TEST(DealTenAction, FiftyFourCardsGiveSixesThenFives) {
    DealTable table(54);
    std::array<Pile*, 10> targets{};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i] = &table.columns[i];
    }
    DealTenAction deal;
    deal.Init(&table.deck, targets, &table.carrier, 2);
    EXPECT_TRUE(deal.startsClock);
    EXPECT_EQ(RunToEnd(deal), 54 * 2);
    EXPECT_EQ(table.Counts(10), (std::vector<int>{6, 6, 6, 6, 5, 5, 5, 5, 5, 5}));
    EXPECT_TRUE(table.carrier.IsEmpty());
}

// Thirteen flights of three ticks follow one another without a gap. The batch opens on the first
// tick, while the foundation is still empty, and closes only once the last card has landed.
TEST(RepeatMoveAction, ThirteenCardsTake39TicksWithOneBatchAroundThem) {
    ColumnPile column;
    for (int rank = 12; rank >= 0; --rank) {
        column.AddCard(Card(rank, 0));  // king at the bottom, ace on top
    }
    BatchPile foundation;
    ColumnPile carrier = MakeCarrier();
    RepeatMoveAction clear;
    clear.Init(&column, &foundation, &carrier, 13, 3);

    int ticks = 0;
    while (!clear.IsDone()) {
        clear.Step();
        ++ticks;
        if (ticks == 1) {
            EXPECT_EQ(foundation.log, std::vector<std::string>{"begin 0"});
        } else if (ticks < 39) {
            // Still a single entry: no batch is closed or reopened between two cards.
            EXPECT_EQ(foundation.log.size(), 1u) << "tick " << ticks;
        }
        // Ends the test if the action runs past its time, since the loop has no other limit.
        ASSERT_LE(ticks, 39);
    }
    EXPECT_EQ(ticks, 39);
    EXPECT_EQ(foundation.log, (std::vector<std::string>{"begin 0", "end 13"}));
    // The cards arrive in the order they left: the column's top card, the ace, lies lowest.
    EXPECT_EQ(foundation.cards.front().code, 0);
    EXPECT_EQ(foundation.cards.back().code, 12);
    EXPECT_TRUE(column.IsEmpty());
}

// Three cards at two ticks each make six ticks. They leave from the top, so 4 lands first and lies
// lowest, while 1 stays in the stock.
TEST(DrawMoveAction, IsARepeatedFlightWithItsOwnTypeNumber) {
    Pile stock;
    AddCodes(stock, {1, 2, 3, 4});
    BatchPile waste;
    ColumnPile carrier = MakeCarrier();
    DrawMoveAction draw;
    draw.Init(&stock, &waste, &carrier, 3, 2);
    EXPECT_EQ(draw.TypeId(), 13u);
    EXPECT_EQ(RunToEnd(draw), 6);
    EXPECT_EQ(Codes(waste), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(waste.log, (std::vector<std::string>{"begin 0", "end 3"}));
}

// The grab offset is added to the stylus position: 100 - 4 = 96 and 150 - 6 = 144. The drag goes
// on as long as no destination has been set.
TEST(DragAction, CarrierFollowsTheStylusAtTheGrabOffset) {
    ColumnPile column;
    column.SetFan(kFanDown, 10, 4);
    column.x = 50;
    column.y = 60;
    AddCodes(column, {10, 11, 12});
    ColumnPile carrier = MakeCarrier();
    carrier.x = 200;
    carrier.y = 200;
    DragAction drag;
    drag.Init(&column, &carrier, 2, -4, -6);
    EXPECT_EQ(Codes(carrier), (std::vector<int>{11, 12}));
    EXPECT_EQ(Codes(column), std::vector<int>{10});
    // Until the first step the carried cards lie where they were lifted from.
    EXPECT_EQ(carrier.x, 50);
    // The lowest lifted card lay one face-up fan step below the column's origin, 60 + 10; the
    // carrier's earlier position of 200 must not survive Init.
    EXPECT_EQ(carrier.y, 70);

    drag.stylusX = 100;
    drag.stylusY = 150;
    drag.Step();
    EXPECT_EQ(carrier.x, 96);
    EXPECT_EQ(carrier.y, 144);
    EXPECT_FALSE(drag.IsDone());
}

// The drag ends on the step after its destination is set, here to its own source. The three cards
// come back as a block, so their order holds, unlike flights that move cards singly and reverse
// them.
TEST(DragAction, RefusedDropReturnsTheCardsToTheirPileInOrder) {
    ColumnPile column;
    AddCodes(column, {20, 21, 22, 23});
    ColumnPile carrier = MakeCarrier();
    DragAction drag;
    drag.Init(&column, &carrier, 3, 0, 0);
    drag.Step();
    // What a game does when it refuses the drop.
    drag.destination = drag.source;
    drag.countsAsMove = false;
    drag.Step();
    EXPECT_TRUE(drag.IsDone());
    EXPECT_FALSE(drag.CountsAsMove());
    EXPECT_EQ(Codes(column), (std::vector<int>{20, 21, 22, 23}));
    EXPECT_TRUE(carrier.IsEmpty());
}

TEST(TurnCardsAction, SetsTheTopCardsOfEachPileInOneTick) {
    Pile small;
    small.AddCard(Card(1, 1));
    Pile large;
    for (int code : {2, 3, 4}) {
        large.AddCard(Card(code, 1));
    }
    TurnCardsAction turn;
    const std::array<Pile*, 2> piles = {&small, &large};
    // The count applies to each pile separately: the large pile turns its top two cards and keeps
    // the bottom one face down.
    turn.Init(piles, 2);
    EXPECT_FALSE(turn.IsDone());
    turn.Step();
    EXPECT_TRUE(turn.IsDone());
    EXPECT_EQ(small.cards[0].faceDown, 0);  // fewer cards than asked: all of them
    EXPECT_EQ(large.cards[0].faceDown, 1);
    EXPECT_EQ(large.cards[1].faceDown, 0);
    EXPECT_EQ(large.cards[2].faceDown, 0);

    TurnCardsAction back;
    back.Init(std::array<Pile*, 1>{&large}, 1);
    // The action turns cards face up unless told otherwise, so the direction is set before the
    // step.
    back.faceDown = 1;
    back.Step();
    EXPECT_EQ(large.cards[2].faceDown, 1);
    EXPECT_EQ(large.cards[1].faceDown, 0);
}

// Cards go over from the top, so the waste's top card ends at the bottom of the stock. A missing
// destination still finishes in one tick and leaves the source as it was.
TEST(TransferPileAction, ReversesTheCardsOntoTheDestination) {
    Pile waste;
    AddCodes(waste, {0, 1, 2});  // ace, two, three of spades
    Pile stock;
    TransferPileAction transfer;
    transfer.Init(&waste, &stock);
    EXPECT_EQ(RunToEnd(transfer), 1);
    EXPECT_EQ(Codes(stock), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(waste.IsEmpty());

    TransferPileAction missing;
    missing.Init(&stock, nullptr);
    EXPECT_EQ(RunToEnd(missing), 1);
    EXPECT_EQ(stock.Count(), 3);
}

// With 15 cards the row ends after ten, leaving 5. With 3 the stock runs dry after the third
// column, and the action must finish anyway.
TEST(DistributeAction, GivesOneCardToEachDestinationAndStopsWhenAllAreServed) {
    struct Case {
        int stockCards;
        int expectedLeft;
        std::vector<int> expectedCounts;
    };
    const Case cases[] = {
        {15, 5, std::vector<int>(10, 1)},
        {3, 0, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stockCards << " cards in the stock");
        DealTable table(c.stockCards);
        const int first = table.deck.cards.back().code;
        DistributeAction row;
        row.Init(&table.deck, table.Targets(10), &table.carrier, 3);
        RunToEnd(row);
        // RunToEnd also returns when its step limit is reached, so being done is checked on its
        // own.
        EXPECT_TRUE(row.IsDone());
        EXPECT_EQ(table.deck.Count(), c.expectedLeft);
        EXPECT_EQ(table.Counts(10), c.expectedCounts);
        EXPECT_EQ(table.columns[0].cards.front().code, first);
        EXPECT_TRUE(table.carrier.IsEmpty());
    }
}

// The type numbers are fixed per class and can be read without Init. A plain flight counts as a
// move but does not start the clock, unlike the opening deals above.
TEST(Action, TypeNumbersAndDefaultFlags) {
    EXPECT_EQ(DealRoundRobinAction().TypeId(), 1u);
    EXPECT_EQ(DealTriangleAction().TypeId(), 2u);
    EXPECT_EQ(DealTenAction().TypeId(), 3u);
    EXPECT_EQ(DragAction().TypeId(), 4u);
    EXPECT_EQ(TurnCardsAction().TypeId(), 5u);
    EXPECT_EQ(TransferPileAction().TypeId(), 6u);
    EXPECT_EQ(CardMoveAction().TypeId(), 7u);
    EXPECT_EQ(RepeatMoveAction().TypeId(), 8u);
    EXPECT_EQ(DistributeAction().TypeId(), 9u);
    EXPECT_EQ(DrawMoveAction().TypeId(), 13u);
    CardMoveAction move;
    EXPECT_TRUE(move.CountsAsMove());
    EXPECT_FALSE(move.startsClock);
}

}  // namespace
}  // namespace quinterra
