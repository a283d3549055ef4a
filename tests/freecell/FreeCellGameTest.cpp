/*
 * Plays FreeCell through stylus events and timer ticks, and checks the layout, the deal, the
 * pick-up limit, the drop rules, automatic play and the recording of wins and losses. Most tests
 * start a dealt game, replace its cards with a chosen position through Arrange, drag something and
 * compare the piles. WatchedFreeCell logs decisions that the final piles do not show. Cards travel
 * over several ticks, so piles are compared only once the table is idle, except in the tests that
 * look into a deal or a flight on purpose.
 */
#include "FreeCellTable.h"
#include "actions/CardMoveAction.h"
#include "actions/DragAction.h"
#include "cards/Decks.h"
#include "freecell/FreeCellGame.h"
#include "records/RegistryLayout.h"
#include "records/StatsRecord.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// Remembers what the game decided: whether each drop counted as a move, which piles each
// automatic flight joined, and how many actions each pass of the automatic play left queued.
class WatchedFreeCell : public FreeCellGame {
public:
    using FreeCellGame::FreeCellGame;

    // Called for each finished action. The log is written before the base class reacts to it, so
    // an entry describes the action as it ended. Actions of other types pass through without an
    // entry.
    void ActionFinished(Action& action) override {
        if (const auto* drag = dynamic_cast<const DragAction*>(&action)) {
            dropsCounted.push_back(drag->CountsAsMove());
        } else if (const auto* flight = dynamic_cast<const CardMoveAction*>(&action)) {
            // Piles are noted by id, so that expected flights can be written as plain numbers.
            flights.push_back({flight->source->id, flight->destination->id, flight->steps});
        }
        FreeCellGame::ActionFinished(action);
    }

    // The base class runs first, so the size noted is what this pass left in the queue, 0 when it
    // found nothing to send.
    void AutoPlay() override {
        FreeCellGame::AutoPlay();
        queuedAfterAutoPlay.push_back(ActionQueue().size());
    }

    // Comparable, so that whole lists of flights can be matched at once. PrintTo is the hook
    // GoogleTest uses for failure messages; it shows ids in hexadecimal, as the tables of this
    // test write them.
    struct Flight {
        std::uint32_t from;
        std::uint32_t to;
        int steps;
        bool operator==(const Flight&) const = default;
        friend void PrintTo(const Flight& flight, std::ostream* os) {
            *os << std::hex << "0x" << flight.from << " -> 0x" << flight.to << std::dec << " in "
                << flight.steps << " steps";
        }
    };
    std::vector<bool> dropsCounted;
    std::vector<Flight> flights;
    std::vector<std::size_t> queuedAfterAutoPlay;
};

using FreeCellPlay = FreeCellTable;

TEST_F(FreeCellPlay, LaysOutTheTableForA240PixelWideClientArea) {
    Start<FreeCellGame>();
    // Cells and foundations stand 28 pixels apart in their groups, columns 29 apart. The last
    // column ends at 208 + 27 = 235, which leaves the same 5 pixels on the right as on the left.
    // The top row ends at 5 + 41 = 46, 5 pixels above the columns.
    struct Place {
        std::uint32_t id;
        int x;
        int y;
    };
    // Registration order is drawing order: cells and foundations in pairs, columns, carrier last.
    const Place expected[] = {
        {0x100, 5, 5},    {0x200, 123, 5},  {0x101, 33, 5},   {0x201, 151, 5},
        {0x102, 61, 5},   {0x202, 179, 5},  {0x103, 89, 5},   {0x203, 207, 5},
        {0x400, 5, 51},   {0x401, 34, 51},  {0x402, 63, 51},  {0x403, 92, 51},
        {0x404, 121, 51}, {0x405, 150, 51}, {0x406, 179, 51}, {0x407, 208, 51},
    };
    const std::vector<Pile*>& piles = CurrentGame()->Piles();
    // One more than the table lists, for the carrier.
    ASSERT_EQ(piles.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(piles[i]->id, expected[i].id);
        EXPECT_EQ(piles[i]->x, expected[i].x);
        EXPECT_EQ(piles[i]->y, expected[i].y);
        EXPECT_TRUE(piles[i]->drawEmpty);
        EXPECT_FALSE(piles[i]->floating);
        EXPECT_TRUE(piles[i]->dropTarget);
    }
    // The carrier holds the cards while they are dragged or in flight. Being last in drawing order
    // it is painted over the other piles; empty it must show no slot, and it must not be offered
    // as a target for its own cards.
    const Pile& carrier = *piles.back();
    EXPECT_EQ(carrier.id, 0x800u);
    EXPECT_FALSE(carrier.drawEmpty);
    EXPECT_TRUE(carrier.floating);
    EXPECT_FALSE(carrier.dropTarget);
}

TEST_F(FreeCellPlay, DealsTheShuffledDeckRoundRobinAndStartsTheClockWhenTheDealEnds) {
    auto& freeCell = Start<FreeCellGame>();
    EXPECT_EQ(Deal(7), 7);
    EXPECT_EQ(Title(), "Quinterra (7)");

    // This deal takes 128 ticks: after 127 the clock still stands, and the next tick starts it.
    Tick(127);
    EXPECT_FALSE(freeCell.ClockRunning());
    Tick();
    EXPECT_TRUE(freeCell.ClockRunning());

    // The deck's top card goes to column 0, the next to column 1, and round again.
    Pile deck;
    FillFreeCellDeck(deck, 7);
    // 52 cards over 8 columns give 6 each, and the 4 left over go to the first four.
    const int sizes[] = {7, 7, 7, 7, 6, 6, 6, 6};
    for (int c = 0; c < 8; ++c) {
        const Pile& column = freeCell.columns[c];
        ASSERT_EQ(column.Count(), sizes[c]) << "column " << c;
        for (int i = 0; i < column.Count(); ++i) {
            // The top of the deck is its last entry, 51. Card i of column c is dealt after i * 8 +
            // c others, so card 1 of column 2 is deck entry 51 - 10 = 41.
            EXPECT_EQ(column.cards[i].code, deck.cards[51 - (i * 8 + c)].code);
            EXPECT_EQ(column.cards[i].faceDown, 0);
        }
    }
    for (const Pile& cell : freeCell.freeCells) {
        EXPECT_TRUE(cell.IsEmpty());
    }
}

TEST_F(FreeCellPlay, TheSameNumberDealsTheSameColumns) {
    auto& freeCell = Start<FreeCellGame>();
    // The columns as the deal leaves them: read when the clock starts, before automatic play
    // has moved a card, whatever the number of ticks the deal takes.
    auto columnsAfterDeal = [&](int number) {
        Deal(number);
        // The bound makes a deal that never ends fail the test instead of hanging it.
        for (int ticks = 0; ticks < 1000 && !freeCell.ClockRunning(); ++ticks) {
            Tick();
        }
        EXPECT_TRUE(freeCell.ClockRunning()) << "deal " << number << " did not end";
        std::vector<std::vector<int>> columns;
        for (const Pile& column : freeCell.columns) {
            columns.push_back(CodesOf(column));
        }
        return columns;
    };
    const auto first = columnsAfterDeal(4242);
    // Dealing another number in between also shows that the repeated deal owes nothing to what the
    // table held before.
    EXPECT_NE(columnsAfterDeal(4243), first);
    EXPECT_EQ(columnsAfterDeal(4242), first);
}

TEST_F(FreeCellPlay, ACardCarriedBeyondTheTopOrLeftEdgeStaysPartlyInViewAndComesBack) {
    struct Case {
        const char* what;
        int column;
        Point release;
    };
    // Each release point has one coordinate at -4, just off the table, while the other stays well
    // inside it.
    const Case cases[] = {
        // The five of diamonds, its lower corners over two empty foundations.
        {"beyond the top edge", 5, {205, -4}},
        // The nine of spades, below the columns.
        {"beyond the left edge", 4, {-4, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number is fixed because the cases rely on which cards lie on top of columns 4 and 5
        // in this deal.
        FreeCellGame& freeCell = StartDealt(30993);
        CarryOffTheTableAndLetGo(freeCell.columns[c.column], c.release);
    }
}

TEST_F(FreeCellPlay, WhileTheDealRunsNothingCanBePickedUp) {
    auto& freeCell = Start<FreeCellGame>();
    Deal(3);
    // Deal 7 above runs for 128 ticks, so 20 ticks should leave this one well under way.
    Tick(20);
    const Point card = CardPoint(freeCell.columns[0], 0);
    StylusDown(card);
    // Pressing and moving on one and the same point is enough to lift a card once a game is dealt,
    // as the pick-up test below shows, so it is the running deal that prevents the drag here.
    StylusMove(card);
    EXPECT_FALSE(Dragging());
    StylusUp(card);
}

TEST_F(FreeCellPlay, TapsAndDoubleTapsChangeNothing) {
    auto& freeCell = StartDealt(5);
    // All piles are recorded, the carrier included, so a card left in the air would show up too.
    std::vector<std::vector<int>> before;
    for (const Pile* pile : freeCell.Piles()) {
        before.push_back(CodesOf(*pile));
    }
    // The casts give the three elements one pointer type, which the braced list needs to have its
    // type deduced. A column, a cell and a foundation stand for the three kinds of pile.
    for (const Pile* pile : {static_cast<const Pile*>(&freeCell.columns[2]),
                             static_cast<const Pile*>(&freeCell.freeCells[1]),
                             static_cast<const Pile*>(&freeCell.foundations[0])}) {
        // An empty pile has no card to aim at, so the tap goes 5 pixels into its slot.
        const Point point =
            pile->IsEmpty() ? Point{pile->x + 5, pile->y + 5} : CardPoint(*pile, pile->Count() - 1);
        Press(point);
        DoubleTap(point);
        // Gives anything a tap might have started time to show.
        Tick(5);
    }
    EXPECT_TRUE(freeCell.ActionQueue().empty());
    std::vector<std::vector<int>> after;
    for (const Pile* pile : freeCell.Piles()) {
        after.push_back(CodesOf(*pile));
    }
    EXPECT_EQ(after, before);
}

// A run of ten in column 0, fillers elsewhere, so that only the empty cells and columns vary.
FreeCellTable::Position RunOfTen(int emptyFreeCells, int emptyColumns) {
    FreeCellTable::Position position;
    position.columns = {{"KS", "QH", "JS", "TH", "9S", "8H", "7S", "6H", "5S", "4H"},
                        {"5C"},
                        {"QC"},
                        {"QS"},
                        {"JD"},
                        {"JH"},
                        {"TC"},
                        {"TS"}};
    // Columns are cut from the right, so column 7 is empty as soon as emptyColumns is at least 1,
    // and column 0 with the run is kept.
    position.columns.resize(8 - emptyColumns);
    position.freeCells = {"2C", "3C", "2D", "3D"};
    for (int i = 0; i < emptyFreeCells; ++i) {
        // Cells are emptied from the last one backwards: with one empty cell it is cell 3.
        position.freeCells[3 - i] = "--";
    }
    return position;
}

TEST_F(FreeCellPlay, ThePickUpIsLimitedByTheEmptyFreeCellsAndColumns) {
    struct Case {
        int emptyFreeCells;
        int emptyColumns;
        int lift;
        bool lifted;
    };
    // Without empty columns the limit is the number of empty cells plus one: 1 with none, 5 with
    // four. A single empty column adds nothing, so the limit stays 5. A second one doubles it: one
    // cell gives 2 cards, and with two empty columns 4. Each limit is tried at its value and,
    // where the run is long enough, one card above it.
    const Case cases[] = {
        {0, 0, 1, true},  {0, 0, 2, false}, {4, 0, 5, true},  {4, 0, 6, false},
        {4, 1, 5, true},  {4, 1, 6, false}, {1, 2, 4, true},  {1, 2, 5, false},
        {4, 2, 10, true}, {0, 2, 2, true},  {0, 2, 3, false}, {4, 3, 10, true},
    };
    auto& freeCell = StartDealt();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emptyFreeCells << " free cells, " << c.emptyColumns
                                        << " columns, lifting " << c.lift);
        Arrange(RunOfTen(c.emptyFreeCells, c.emptyColumns));
        const std::vector<int> column = CodesOf(freeCell.columns[0]);
        // The grabbed card is the lowest of the part to lift: for 4 cards out of 10 that is index
        // 6, and the cards above it come along.
        const Point grab = CardPoint(freeCell.columns[0], 10 - c.lift);
        StylusDown(grab);
        StylusMove(grab);
        EXPECT_EQ(Dragging(), c.lifted);
        // A run over the limit is refused as a whole, not shortened to what would be allowed.
        EXPECT_EQ(freeCell.carrier.Count(), c.lifted ? c.lift : 0);
        // Let go where it was picked up, a lifted run returns to its column, so both outcomes must
        // end in the same cards.
        StylusUp(grab);
        RunUntilIdle();
        EXPECT_EQ(CodesOf(freeCell.columns[0]), column);
        EXPECT_TRUE(freeCell.InProgress());
    }
}

TEST_F(FreeCellPlay, ARunLiftedThanksToAnEmptyColumnMayBeDroppedOnIt) {
    struct Case {
        int emptyFreeCells;
        int emptyColumns;
        int lift;
    };
    // Once the run is in the air the target no longer counts as empty, yet the limit counted
    // at the pick-up holds.
    for (const Case c : {Case{0, 2, 2}, Case{4, 1, 5}, Case{4, 2, 10}}) {
        SCOPED_TRACE(testing::Message() << c.emptyFreeCells << " free cells, " << c.emptyColumns
                                        << " columns, lifting " << c.lift);
        // A new game for each case starts with an empty log, so exactly one drop is expected
        // below.
        auto& freeCell = StartDealt<WatchedFreeCell>();
        Arrange(RunOfTen(c.emptyFreeCells, c.emptyColumns));
        const std::vector<int> run = CodesOf(freeCell.columns[0]);
        // Column 7 is empty in all three cases. In the last one the whole run of ten moves and
        // leaves column 0 empty.
        DragOnto(freeCell.columns[0], 10 - c.lift, freeCell.columns[7]);
        EXPECT_EQ(CodesOf(freeCell.columns[7]), std::vector<int>(run.end() - c.lift, run.end()));
        EXPECT_EQ(freeCell.columns[0].Count(), 10 - c.lift);
        EXPECT_EQ(freeCell.dropsCounted, std::vector<bool>{true});
    }
}

// Table stands for letting go where there is no pile; its index is not used.
enum class Kind { Cell, Home, Column, Table };
// Names a pile before it exists: the cases are written once, while each of them starts a new game
// with piles of its own.
struct PileRef {
    Kind kind;
    int index;
};

TEST_F(FreeCellPlay, DropsFollowTheRulesOfTheirPileAndRefusedCardsReturnInOrder) {
    // Column 7 is not listed and so stays empty for the case that needs it. The hearts foundation
    // could take the five of hearts, but automatic play holds it back while the black foundations
    // are short of four, so that case depends on the drag alone.
    const FreeCellTable::Position position{
        {{"KS", "QH"}, {"8C"}, {"9D", "8S"}, {"JC"}, {"5H"}, {"KC"}, {"KD"}},
        {"7H", "--", "--", "--"},
        {{"AS"}, {}, {"AH", "2H", "3H", "4H"}}};
    struct Case {
        const char* what;
        PileRef from;
        int lift;
        PileRef to;
        bool accepted;
    };
    const Case cases[] = {
        {"free cell card on a black eight", {Kind::Cell, 0}, 1, {Kind::Column, 1}, true},
        {"queen on an empty free cell", {Kind::Column, 0}, 1, {Kind::Cell, 1}, true},
        {"two cards on an empty free cell", {Kind::Column, 2}, 2, {Kind::Cell, 1}, false},
        {"a card on an occupied free cell", {Kind::Column, 1}, 1, {Kind::Cell, 0}, false},
        {"next heart on the hearts", {Kind::Column, 4}, 1, {Kind::Home, 2}, true},
        {"a heart on the spades", {Kind::Column, 4}, 1, {Kind::Home, 0}, false},
        {"a jack on an empty foundation", {Kind::Column, 3}, 1, {Kind::Home, 1}, false},
        {"two cards on a foundation", {Kind::Column, 2}, 2, {Kind::Home, 1}, false},
        {"red queen on a black king", {Kind::Column, 0}, 1, {Kind::Column, 5}, true},
        {"red queen on a red king", {Kind::Column, 0}, 1, {Kind::Column, 6}, false},
        {"eight on a queen", {Kind::Column, 1}, 1, {Kind::Column, 0}, false},
        {"a run on an empty column", {Kind::Column, 2}, 2, {Kind::Column, 7}, true},
        {"a run on a black jack", {Kind::Column, 2}, 2, {Kind::Column, 3}, false},
        {"a foundation card back to a free cell", {Kind::Home, 2}, 1, {Kind::Cell, 2}, true},
        {"a card let go over the bare table", {Kind::Column, 4}, 1, {Kind::Table, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& freeCell = StartDealt<WatchedFreeCell>();
        // Turns a reference into a pile of the current game. Table would fall into the default
        // branch, so it must be handled before calling this, as is done below.
        auto pile = [&](PileRef ref) -> Pile& {
            switch (ref.kind) {
                case Kind::Cell:
                    return freeCell.freeCells[ref.index];
                case Kind::Home:
                    return freeCell.foundations[ref.index];
                default:
                    return freeCell.columns[ref.index];
            }
        };
        Arrange(position);
        std::vector<std::vector<int>> before;
        for (const Pile* each : freeCell.Piles()) {
            before.push_back(CodesOf(*each));
        }
        Pile& from = pile(c.from);
        const int index = from.Count() - c.lift;
        // The cards from index up, bottom first, are those that the drag takes along.
        std::vector<int> moved = CodesOf(from);
        moved.erase(moved.begin(), moved.begin() + index);
        if (c.to.kind == Kind::Table) {
            // Below the columns, where no corner of the card meets a pile.
            Drag(CardPoint(from, index), {120, 230});
        } else {
            DragOnto(from, index, pile(c.to));
        }
        // A refused drop is logged too, as false, so the list has one entry either way.
        EXPECT_EQ(freeCell.dropsCounted, std::vector<bool>{c.accepted});
        if (c.accepted) {
            std::vector<int> target = CodesOf(pile(c.to));
            // Without this check, end() - lift could point before the start of a target that is
            // too short.
            ASSERT_GE(target.size(), moved.size());
            EXPECT_EQ(std::vector<int>(target.end() - c.lift, target.end()), moved);
            EXPECT_EQ(from.Count(), index);
        } else {
            std::vector<std::vector<int>> after;
            for (const Pile* each : freeCell.Piles()) {
                after.push_back(CodesOf(*each));
            }
            // The comparison covers all piles: the cards must be back in their old order, none may
            // stay in the carrier, and no automatic play may have followed.
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(FreeCellPlay, AutomaticPlaySendsAcesAndTwosUpOneCardPerPassCellsFirst) {
    auto& freeCell = StartDealt<WatchedFreeCell>();
    Arrange({{{"5D", "2S"}, {"AH"}, {"9C", "AD"}, {"AC"}, {"9H"}, {"TS"}, {"KC"}, {"KD"}},
             {"AS", "--", "--", "--"},
             {}});
    // The deal may already have led to passes of automatic play, which do not belong to this test.
    freeCell.flights.clear();
    freeCell.queuedAfterAutoPlay.clear();
    // The nine of hearts on the ten of spades changes nothing for the aces; it is only the move
    // that sets automatic play going.
    DragTopOnto(freeCell.columns[4], freeCell.columns[5]);

    using Flight = WatchedFreeCell::Flight;
    // The search starts over after each flight. Once the ace of spades is home, column 0 is looked
    // at again before column 1, so the two of spades goes up ahead of the ace of hearts. Each new
    // ace takes the next empty foundation, from 0x200 to 0x203.
    const std::vector<Flight> expected = {
        {0x100, 0x200, 3},  // the ace in the free cell before the aces in the columns
        {0x400, 0x200, 3},  // its two at once
        {0x401, 0x201, 3}, {0x402, 0x202, 3}, {0x403, 0x203, 3},
    };
    EXPECT_EQ(freeCell.flights, expected);
    for (std::size_t queued : freeCell.queuedAfterAutoPlay) {
        // Each pass queues at most one flight, and the next pass decides again from the piles as
        // they then are.
        EXPECT_LE(queued, 1u);
    }
    ASSERT_FALSE(freeCell.queuedAfterAutoPlay.empty());
    // The last pass finds nothing more to send, which ends the chain.
    EXPECT_EQ(freeCell.queuedAfterAutoPlay.back(), 0u);
    EXPECT_EQ(CodesOf(freeCell.foundations[0]), Codes({"AS", "2S"}));
    // The five of diamonds stays, as its foundation holds only the ace.
    EXPECT_EQ(CodesOf(freeCell.columns[0]), Codes({"5D"}));
}

TEST_F(FreeCellPlay, ARedFiveWaitsUntilBothBlackFoundationsHoldFour) {
    auto& freeCell = StartDealt();
    Arrange({{{"KC", "5H"}, {"4S", "9D"}, {"TS"}, {"8C"}, {"QD"}, {"QH"}, {"JC"}, {"JS"}},
             {},
             {{"AS", "2S", "3S"},
              {"AC", "2C", "3C", "4C"},
              {"AH", "2H", "3H", "4H"},
              {"AD", "2D", "3D"}}});
    // A legal move that gives automatic play a chance. The hearts could take the five, but the
    // spades stand at three, with their four covered by the nine and now the eight.
    DragTopOnto(freeCell.columns[3], freeCell.columns[1]);
    EXPECT_EQ(CodesOf(freeCell.columns[0]), Codes({"KC", "5H"}));
    EXPECT_EQ(freeCell.foundations[2].Count(), 4);

    // Moving the nine and eight uncovers the four of spades: it goes up, and then the five.
    DragOnto(freeCell.columns[1], 1, freeCell.columns[2]);
    EXPECT_EQ(freeCell.foundations[0].Count(), 4);
    EXPECT_EQ(CodesOf(freeCell.foundations[2]).back(), Code("5H"));
    EXPECT_EQ(CodesOf(freeCell.columns[0]), Codes({"KC"}));
}

// Reads the record back from storage, so the tests see what was saved and not merely the game's
// own counters.
StatsRecord StoredRecord() {
    StatsRecord record;
    LoadStats(kFreecellKey, record);
    return record;
}

TEST_F(FreeCellPlay, TheLastCardHomeWinsOnceAndIsRecorded) {
    auto& freeCell = StartDealt();
    Arrange(OneKingShort());
    // This brings the king of hearts home; automatic play then sends the king of diamonds after
    // it, and that landing completes the game.
    DragTopOnto(freeCell.columns[0], freeCell.foundations[2]);
    // Extra ticks after the win, so that a second message or a second count would be noticed.
    Tick(10);
    EXPECT_TRUE(freeCell.IsWon());
    EXPECT_FALSE(freeCell.InProgress());
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
    EXPECT_EQ(freeCell.SessionWins(), 1);
    EXPECT_EQ(freeCell.SessionLosses(), 0);
    const StatsRecord record = StoredRecord();
    EXPECT_EQ(record.Wins, 1u);
    EXPECT_EQ(record.Loses, 0u);
    EXPECT_EQ(record.CurrentType, 1u);
}

TEST_F(FreeCellPlay, ABlockedPositionIsLostOnceAndIsRecorded) {
    auto& freeCell = StartDealt();
    Arrange(NineToBlock());
    // The drop itself is legal. The game is lost only because the position it leaves offers no
    // further move.
    DragTopOnto(freeCell.columns[0], freeCell.columns[1]);
    Tick(10);
    EXPECT_EQ(CodesOf(freeCell.columns[1]), Codes({"TS", "9H"}));
    EXPECT_FALSE(freeCell.InProgress());
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You loose!"});
    EXPECT_EQ(freeCell.SessionLosses(), 1);
    EXPECT_EQ(freeCell.SessionWins(), 0);
    const StatsRecord record = StoredRecord();
    EXPECT_EQ(record.Loses, 1u);
    EXPECT_EQ(record.Wins, 0u);
    EXPECT_EQ(record.StrikeLoses, 1u);
}

TEST_F(FreeCellPlay, AnyFreeCellOrEmptyColumnIsAMoveLeft) {
    auto& freeCell = StartDealt();
    FreeCellTable::Position position = NineToBlock();
    // One empty cell is the only difference from the position lost above, so it alone keeps the
    // game going.
    position.freeCells[2] = "--";
    Arrange(position);
    DragTopOnto(freeCell.columns[0], freeCell.columns[1]);
    EXPECT_TRUE(freeCell.InProgress());

    // Built anew so that the empty cell of the first half is not carried over; this time only
    // column 7 is empty.
    position = NineToBlock();
    position.columns[7] = {};
    Arrange(position);
    DragTopOnto(freeCell.columns[0], freeCell.columns[1]);
    EXPECT_TRUE(freeCell.InProgress());
    // A message may come some ticks after the move, so the test waits before it concludes that
    // there is none.
    Tick(10);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(FreeCellPlay, AGameEndedBeforeItIsWonCountsAsLost) {
    auto& freeCell = StartDealt();
    // The loss is booked within the call: both the session counter and the stored record are
    // checked without a tick in between.
    freeCell.EndGame(false);
    EXPECT_FALSE(freeCell.InProgress());
    EXPECT_EQ(freeCell.SessionLosses(), 1);
    EXPECT_EQ(StoredRecord().Loses, 1u);
    // Only once: the game is over.
    freeCell.EndGame(false);
    EXPECT_EQ(freeCell.SessionLosses(), 1);
    EXPECT_EQ(StoredRecord().Loses, 1u);
}

TEST_F(FreeCellPlay, AGameResignedWhileItsLastCardFliesHomeCountsAsLost) {
    auto& freeCell = StartDealt();
    Arrange(OneKingShort());
    // The king of hearts dropped home sends the king of diamonds after it.
    DragWithoutIdling(CardPoint(freeCell.columns[0], 0),
                      DropPoint(freeCell.columns[0], 0, freeCell.foundations[2]));
    // Stops as soon as the king of diamonds has left its column, with a bound of 10 ticks in case
    // it never does. At that moment the last card is in the carrier, on no foundation, so the game
    // is not yet won.
    for (int ticks = 0; ticks < 10 && !freeCell.columns[1].IsEmpty(); ++ticks) {
        Tick();
    }
    ASSERT_TRUE(freeCell.columns[1].IsEmpty());
    ASSERT_EQ(freeCell.carrier.Count(), 1);
    EXPECT_FALSE(freeCell.IsWon());

    freeCell.EndGame(false);
    EXPECT_EQ(freeCell.SessionLosses(), 1);
    EXPECT_EQ(freeCell.SessionWins(), 0);
    EXPECT_EQ(StoredRecord().Loses, 1u);
    EXPECT_EQ(StoredRecord().Wins, 0u);
    // The king lands, but the game has ended: no win to announce.
    RunUntilIdle();
    // All the cards of the suit are home now, which would win a running game; the earlier EndGame
    // must keep this landing from counting.
    EXPECT_EQ(freeCell.foundations[3].Count(), 13);
    EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
}  // namespace quinterra
