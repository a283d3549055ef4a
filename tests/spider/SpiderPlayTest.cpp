/*
 * Plays Spider by presses, drags and timer ticks, then checks the piles, the score, the message
 * boxes and the stored records. A test starts either from a numbered deal or from an emptied table
 * on which it puts its own cards, bottom card first. Moves are animated, so piles are compared
 * once the table has settled, except in the tests that stop in mid-flight on purpose. Ranks count
 * from zero, ace 0 to king 12, so Up(kSpades, 8) is the nine of spades.
 */
#include "SpiderTable.h"
#include "game/GameMessages.h"
#include "records/RegistryLayout.h"
#include "render/CardGraphics.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quinterra {
namespace {

class SpiderPlay : public SpiderTable {
protected:
    // Counts neither the stock nor the carrier, so a card in the air is missing from the total. A
    // finished opening deal gives 4 x 6 + 6 x 5 = 54, and five more rows bring it to 104.
    int CardsOnColumns() const {
        int count = 0;
        for (const ColumnPile& column : game_->columns) {
            count += column.Count();
        }
        return count;
    }
};

TEST_F(SpiderPlay, LaysOutTwoRowsOfColumnsAndTheStacksAlongTheBottom) {
    SpiderGame& game = StartSpider();
    // Both rows step by 47 pixels, and the lower one starts 15 further right, so each lower column
    // sits between two upper ones or, for the last, beyond them.
    const int upperX[] = {5, 52, 99, 146, 193};
    const int lowerX[] = {20, 67, 114, 161, 208};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((Point{game.columns[i].x, game.columns[i].y}), (Point{upperX[i], 5}));
        EXPECT_EQ((Point{game.columns[i + 5].x, game.columns[i + 5].y}), (Point{lowerX[i], 103}));
    }
    EXPECT_EQ(game.topRowY, 5);
    EXPECT_EQ(game.bottomRowY, 103);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ((Point{game.stockPiles[k].x, game.stockPiles[k].y}), (Point{208 - 10 * k, 222}));
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ((Point{game.foundations[k].x, game.foundations[k].y}), (Point{5 + 10 * k, 222}));
    }
}

TEST_F(SpiderPlay, RegistersFoundationsStockColumnsAndCarrierWithTheirIdsAndFlags) {
    SpiderGame& game = StartSpider();
    // Collects the piles' addresses in the expected order of registration. The comparison with
    // Piles() below therefore fails on a swapped, missing or additional pile, even when the ids
    // are right.
    std::vector<Pile*> order;
    for (int k = 0; k < 8; ++k) {
        order.push_back(&game.foundations[k]);
        EXPECT_EQ(game.foundations[k].id, 0x200u + k);
    }
    for (int k = 0; k < 6; ++k) {
        order.push_back(&game.stockPiles[k]);
        EXPECT_EQ(game.stockPiles[k].id, 0x100u + k);
    }
    for (int i = 0; i < 10; ++i) {
        order.push_back(&game.columns[i]);
        EXPECT_EQ(game.columns[i].id, 0x800u + i);
    }
    order.push_back(&game.carrier);
    EXPECT_EQ(game.carrier.id, 0x1000u);
    EXPECT_EQ(game.Piles(), order);

    for (const Pile* pile : game.Piles()) {
        // An id is a kind bit plus an index, so column 7 is 0x807 and the mask 0x800 picks out the
        // columns alone: stock, foundation and carrier ids do not contain that bit.
        const bool column = (pile->id & 0x800) != 0;
        EXPECT_EQ(pile->drawEmpty, column) << std::hex << pile->id;
        EXPECT_EQ(pile->dropTarget, column) << std::hex << pile->id;
        EXPECT_EQ(pile->floating, pile == &game.carrier) << std::hex << pile->id;
    }
    // Puts direction, face-up step and face-down step into one vector, so that a single comparison
    // covers a pile's fan. The carrier's steps, 10 and 4, are wider than a column's 9 and 2.
    auto fan = [](const ColumnPile& pile) {
        return std::vector<int>{pile.direction, pile.faceUpOffset, pile.faceDownOffset};
    };
    EXPECT_EQ(fan(game.columns[7]), (std::vector<int>{kFanDown, 9, 2}));
    EXPECT_EQ(fan(game.stockPiles[2]), (std::vector<int>{kFanRight, 0, 0}));
    EXPECT_EQ(fan(game.foundations[3]), (std::vector<int>{kFanRight, 0, 0}));
    EXPECT_EQ(fan(game.carrier), (std::vector<int>{kFanDown, 10, 4}));
}

// The parameter is the number of suits in play. It changes which cards are dealt, while the shape
// of the layout must be the same for 1, 2 and 4.
class SpiderDeal : public SpiderPlay, public testing::WithParamInterface<int> {};

TEST_P(SpiderDeal, DealsFiftyFourCardsAndKeepsFiveRowsOfTenInTheStock) {
    const int suitCount = GetParam();
    // The option is stored before the game is started, and the expected card codes further down
    // are worked out from the same number.
    StoreOption(kSuitsValue, static_cast<std::uint32_t>(suitCount));
    SpiderGame& game = StartSpider();
    EXPECT_EQ(Deal(815), 815);
    RunUntilIdle();
    EXPECT_EQ(Title(), "Quinterra (815)");

    // codes counts how often each card occurs on the whole table. first keeps the piles for the
    // second deal, the ten columns followed by the five stock piles, which is why stock pile k is
    // found at first[10 + k].
    std::map<int, int> codes;
    std::vector<std::vector<Card>> first;
    for (int i = 0; i < 10; ++i) {
        const std::vector<Card>& cards = game.columns[i].cards;
        ASSERT_EQ(cards.size(), i < 4 ? 6u : 5u) << "column " << i;
        for (std::size_t j = 0; j < cards.size(); ++j) {
            EXPECT_EQ(cards[j].faceDown, j + 1 == cards.size() ? 0 : 1)
                << "column " << i << " card " << j;
            ++codes[cards[j].code];
        }
        first.push_back(cards);
    }
    for (int k = 0; k < 5; ++k) {
        const std::vector<Card>& cards = game.stockPiles[k].cards;
        ASSERT_EQ(cards.size(), 10u) << "stock pile " << k;
        EXPECT_TRUE(std::all_of(cards.begin(), cards.end(),
                                [](const Card& card) { return card.faceDown == 1; }));
        for (const Card& card : cards) {
            ++codes[card.code];
        }
        first.push_back(cards);
    }
    EXPECT_TRUE(game.stockPiles[5].IsEmpty());
    EXPECT_TRUE(game.carrier.IsEmpty());

    // Eight runs of thirteen: spades only, spades and hearts, or all four suits in turn.
    std::map<int, int> expected;
    // Eight runs make 8 x 13 = 104 cards. One suit gives each spade eight times, two suits give
    // each card four times and four suits give it twice. Comparing whole maps also catches a card
    // of a suit that should not be there.
    for (int run = 0; run < 8; ++run) {
        int suit = kSpades;
        if (suitCount == 2) {
            suit = run % 2 == 0 ? kSpades : kHearts;
        } else if (suitCount == 4) {
            suit = run % 4;
        }
        for (int rank = kAce; rank <= kKing; ++rank) {
            ++expected[suit * kCardsPerSuit + rank];
        }
    }
    EXPECT_EQ(codes, expected);

    // Dealing the same number again must bring back every pile card for card, in the same order
    // and facing the same way.
    DealAndSettle(815);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(game.columns[i].cards, first[i]) << "column " << i;
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(game.stockPiles[k].cards, first[10 + k]) << "stock pile " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(SuitCounts, SpiderDeal, testing::Values(1, 2, 4),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "Suits";
                         });

TEST_F(SpiderPlay, EachPressOnTheStockDealsTheNextRowFromTheHighestPile) {
    SpiderGame& game = StartSpider();
    DealAndSettle(12);
    for (int row = 0; row < 5; ++row) {
        // The piles are used up from the highest index: row 0 takes pile 4 and row 4 takes pile 0.
        // The source is copied before the press because it is empty afterwards.
        const int source = 4 - row;
        const std::vector<Card> stock = game.stockPiles[source].cards;
        std::vector<std::vector<Card>> before;
        for (const ColumnPile& column : game.columns) {
            before.push_back(column.cards);
        }
        PressStock();
        EXPECT_TRUE(game.stockPiles[source].IsEmpty()) << "row " << row;
        for (int k = 0; k < source; ++k) {
            EXPECT_EQ(game.stockPiles[k].Count(), 10) << "row " << row;
        }
        for (int i = 0; i < 10; ++i) {
            const std::vector<Card>& cards = game.columns[i].cards;
            ASSERT_EQ(cards.size(), before[i].size() + 1) << "row " << row << " column " << i;
            // The stock pile's top card goes to column 0, the next to column 1, ...
            EXPECT_EQ(cards.back(), Card(stock[9 - i].code, 0)) << "row " << row;
            // The card that was on top before the row came must stay face up beneath the new one.
            EXPECT_EQ(cards[cards.size() - 2].faceDown, 0) << "row " << row;
        }
    }
    EXPECT_EQ(CardsOnColumns(), 104);

    // With all five rows dealt, a sixth press has nothing to deal. It must start no animation,
    // move no card and show no message, unlike the refusal for an empty column.
    const std::vector<Card> column = game.columns[0].cards;
    PressStock();
    EXPECT_FALSE(game.IsBusy());
    EXPECT_EQ(game.columns[0].cards, column);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(SpiderPlay, RefusesARowWhileAColumnIsEmpty) {
    SpiderGame& game = StartSpider();
    DealAndSettle(12);
    game.columns[6].Clear();
    // Clearing column 6 takes its five cards out of play, so the count to be kept is 54 - 5 = 49
    // and not 54.
    const int before = CardsOnColumns();
    PressStock();
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"You are not allowed to deal a new row while there are any "
                                       "empty slots!"});
    EXPECT_EQ(CardsOnColumns(), before);
    EXPECT_EQ(game.stockPiles[4].Count(), 10);
    EXPECT_EQ(game.score, 500);
}

TEST_F(SpiderPlay, ARowPressedDuringTheOpeningDealDealsNothingAndKeepsTheFiveRows) {
    SpiderGame& game = StartSpider();
    // Deal only starts the dealing, where DealAndSettle would also wait for its end. The press has
    // to come while cards are still on their way.
    Deal(12);
    // Ten cards of two ticks each: by then every column holds a card.
    while (std::any_of(game.columns.begin(), game.columns.end(),
                       [](const ColumnPile& column) { return column.IsEmpty(); })) {
        Tick();
    }
    // Cards left in pile 5 prove that the opening deal is still running. Without this check the
    // test could pass on a settled table and show nothing about an early press.
    ASSERT_FALSE(game.stockPiles[5].IsEmpty());
    PressStock();
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(CardsOnColumns(), 54);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(game.stockPiles[k].Count(), 10) << "stock pile " << k;
    }
    EXPECT_TRUE(game.carrier.IsEmpty());
}

TEST_F(SpiderPlay, PicksUpOnlyAtACardOfTheTopSameSuitRun) {
    SpiderGame& game = StartOnEmptyTable();
    // Bottom to top: a face-down card, the nine and eight of spades, the seven of hearts.
    Put(game.columns[0], {Down(kClubs, 1), Up(kSpades, 8), Up(kSpades, 7), Up(kHearts, 6)});
    // The nine, eight and seven of spades.
    Put(game.columns[1], {Up(kSpades, 8), Up(kSpades, 7), Up(kSpades, 6)});
    // The three targets are the ten of diamonds, the eight of clubs and the nine of hearts, each
    // one rank above a card tried below. A refusal is thus due to the card picked up and not to
    // the place it is dropped on.
    Put(game.columns[2], {Up(kDiamonds, 9)});
    Put(game.columns[3], {Up(kClubs, 7)});
    Put(game.columns[4], {Up(kHearts, 8)});

    // The nine and eight of spades are held down by the seven of hearts, though a ten and a
    // nine wait for them; the face-down card never moves.
    DragOnto(game.columns[0], 1, game.columns[2]);
    DragOnto(game.columns[0], 2, game.columns[4]);
    DragOnto(game.columns[0], 0, game.columns[5]);
    EXPECT_EQ(game.columns[0].Count(), 4);
    EXPECT_EQ(game.columns[2].Count(), 1);
    EXPECT_EQ(game.columns[4].Count(), 1);
    EXPECT_TRUE(game.columns[5].IsEmpty());
    // The seven of hearts is a run of its own, as the card under it has another suit. It may go on
    // the eight of clubs, since a drop compares ranks only.
    DragOnto(game.columns[0], 3, game.columns[3]);
    EXPECT_EQ(game.columns[3].cards, (std::vector<Card>{Up(kClubs, 7), Up(kHearts, 6)}));

    // A same-suit run goes from any of its cards.
    DragOnto(game.columns[1], 1, game.columns[4]);
    EXPECT_EQ(game.columns[4].cards,
              (std::vector<Card>{Up(kHearts, 8), Up(kSpades, 7), Up(kSpades, 6)}));
    DragOnto(game.columns[1], 0, game.columns[2]);
    EXPECT_EQ(game.columns[2].cards, (std::vector<Card>{Up(kDiamonds, 9), Up(kSpades, 8)}));
    EXPECT_TRUE(game.columns[1].IsEmpty());
    // The eight and seven of spades rejoin the nine they were parted from, which makes four cards
    // with the ten of diamonds at the bottom.
    DragOnto(game.columns[4], 1, game.columns[2]);
    EXPECT_EQ(game.columns[2].Count(), 4);
    // Four drags succeeded at one point each, 500 - 4 = 496. The three refused ones cost nothing.
    EXPECT_EQ(game.score, 496);
}

TEST_F(SpiderPlay, DropsOnAnyCardOneRankHigherOrAnEmptyColumnAndNowhereElse) {
    SpiderGame& game = StartOnEmptyTable();
    Put(game.columns[0], {Up(kHearts, 7)});
    Put(game.columns[1], {Up(kClubs, 6)});
    Put(game.columns[2], {Up(kDiamonds, 8)});
    Put(game.columns[3], {Up(kSpades, 3)});
    Put(game.stockPiles[0], {Down(kSpades, 1)});

    // The seven of clubs: not on the nine of diamonds, a foundation or the stock.
    DragOnto(game.columns[1], 0, game.columns[2]);
    DragOnto(game.columns[1], 0, game.foundations[0]);
    DragOnto(game.columns[1], 0, game.stockPiles[0]);
    EXPECT_EQ(game.columns[1].cards, std::vector<Card>{Up(kClubs, 6)});
    EXPECT_EQ(game.columns[2].Count(), 1);
    EXPECT_EQ(game.score, 500);

    // On the eight of hearts, and the four of spades on an empty column.
    DragOnto(game.columns[1], 0, game.columns[0]);
    EXPECT_EQ(game.columns[0].cards, (std::vector<Card>{Up(kHearts, 7), Up(kClubs, 6)}));
    DragOnto(game.columns[3], 0, game.columns[5]);
    EXPECT_EQ(game.columns[5].cards, std::vector<Card>{Up(kSpades, 3)});
    EXPECT_EQ(game.score, 498);
}

TEST_F(SpiderPlay, ClearsACompletedSuitAsSoonAsItsAceLandsAndTurnsTheCardBelow) {
    SpiderGame& game = StartOnEmptyTable();
    // Foundations 0 and 1 are taken, so the completed suit must go to foundation 2 and leave
    // foundation 3 empty.
    FillFoundations(2);
    Put(game.columns[4], {Down(kClubs, 4)});
    // The run stops at rank 1, the two, so the ace from column 8 is the one card that completes
    // the suit. The five of clubs lies face down beneath it and must be turned once the suit has
    // left.
    PutRun(game.columns[4], kHearts, kKing, 1);
    Put(game.columns[8], {Up(kHearts, kAce)});
    Put(game.columns[9], {Up(kDiamonds, 2)});

    DragOnto(game.columns[8], 0, game.columns[4]);
    EXPECT_EQ(game.columns[4].cards, std::vector<Card>{Up(kClubs, 4)});
    // The foundation is expected in the reverse order of the column: the suit leaves from its top
    // card, so the ace arrives first and the king ends on top.
    std::vector<Card> hearts;
    for (int rank = kAce; rank <= kKing; ++rank) {
        hearts.push_back(Up(kHearts, rank));
    }
    EXPECT_EQ(game.foundations[2].cards, hearts);
    EXPECT_TRUE(game.foundations[3].IsEmpty());
    // The drag costs its one point, and clearing the suit neither adds to the score nor takes from
    // it.
    EXPECT_EQ(game.score, 499);
    EXPECT_TRUE(game.InProgress());
}

TEST_F(SpiderPlay, KeepsAKingToAceRunOfMixedSuits) {
    SpiderGame& game = StartOnEmptyTable();
    // Even ranks are spades and odd ones hearts, so the ranks descend without a gap while no two
    // neighbours share a suit. The ace of spades may be dropped on the two of hearts, but the
    // thirteen cards must not count as a completed suit.
    for (int rank = kKing; rank >= 1; --rank) {
        Put(game.columns[0], {Up(rank % 2 == 0 ? kSpades : kHearts, rank)});
    }
    Put(game.columns[1], {Up(kSpades, kAce)});
    DragOnto(game.columns[1], 0, game.columns[0]);
    EXPECT_EQ(game.columns[0].Count(), 13);
    EXPECT_TRUE(game.foundations[0].IsEmpty());
}

TEST_F(SpiderPlay, ACardCarriedBeyondTheTopOrLeftEdgeStaysPartlyInViewAndComesBack) {
    struct Case {
        const char* what;
        int column;
        Point release;
    };
    const Case cases[] = {
        // An eight of spades from the lower row, straight up, its lower left corner over the
        // king that tops column 4.
        {"beyond the top edge", 9, {221, -4}},
        // The eight of spades of column 5, at its own height, beside every pile.
        {"beyond the left edge", 5, {-4, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts and deals anew, so the second does not depend on where the first left
        // its card. Both rely on game 30993, which has the eights of spades on top of columns 5
        // and 9.
        SpiderGame& game = StartSpider();
        DealAndSettle(30993);
        CarryOffTheTableAndLetGo(game.columns[c.column], c.release);
    }
}

TEST_F(SpiderPlay, APressTurnsAFaceDownTopCard) {
    SpiderGame& game = StartOnEmptyTable();
    Put(game.columns[7], {Down(kSpades, 4), Down(kHearts, 9)});
    Press(TopPoint(game.columns[7]));
    // The game is busy straight after the press, and one tick is enough for the ten of hearts to
    // lie face up. The five of spades below it stays face down.
    ASSERT_TRUE(game.IsBusy());
    Tick();
    EXPECT_EQ(game.columns[7].cards, (std::vector<Card>{Down(kSpades, 4), Up(kHearts, 9)}));
}

// A lower-row column of face-up cards whose bottom edge lies at y + 41 + 9 (n - 1).
TEST_F(SpiderPlay, ALowerRowColumnRisesByItsOverflowAndSinksBackHome) {
    SpiderGame& game = StartOnEmptyTable();
    ColumnPile& column = game.columns[5];
    // The clubs run upwards from two to king and then start again at two, so they never form a
    // descending run. Together with the eight of diamonds they make fourteen cards, and the seven
    // and six of spades bring the column to sixteen.
    for (int i = 0; i < 13; ++i) {
        Put(column, {Up(kClubs, (i % 12) + 1)});
    }
    Put(column, {Up(kDiamonds, 7)});
    PutRun(game.columns[0], kSpades, 6, 5);
    Put(game.columns[1], {Up(kClubs, 7)});

    // Sixteen cards reach y 103 + 41 + 135 = 279, eleven pixels below the window.
    DragOnto(game.columns[0], 0, column);
    ASSERT_EQ(column.Count(), 16);
    EXPECT_EQ(column.y, 92);
    Rect rect;
    column.GetRect(rect);
    EXPECT_EQ(rect.bottom, 268);

    // Lifting off the two spades leaves 41 + 9 x 13 = 158 pixels. From y 103 the column then ends
    // at 261, inside the window's 268, so it can return to its own row.
    DragOnto(column, 14, game.columns[1]);
    ASSERT_EQ(column.Count(), 14);
    EXPECT_EQ(column.y, 103);
    // Upper-row columns stay where they are.
    EXPECT_EQ(game.columns[1].y, 5);
}

TEST_F(SpiderPlay, ALowerRowColumnRisesNoHigherThanTheUpperRow) {
    SpiderGame& game = StartOnEmptyTable();
    ColumnPile& column = game.columns[9];
    for (int i = 0; i < 26; ++i) {
        Put(column, {Up(kHearts, (i % 11) + 2)});
    }
    // The last of the 26 hearts has rank 25 % 11 + 2 = 5, the six, so the five of clubs fits on
    // it.
    Put(game.columns[3], {Up(kClubs, column.cards.back().Rank() - 1)});

    // Twenty-seven cards are 275 pixels high: more than the window can show below y 5. The
    // card is dropped on the part of the column that the window shows.
    const Point grab = CardPoint(game.columns[3], 0);
    Drag(grab, {column.x + CardWidth / 2, 220});
    ASSERT_EQ(column.Count(), 27);
    // Rising by the full overflow, 103 + 275 - 268 = 110, would put the column at y -7. It stops
    // at 5, the upper row's height.
    EXPECT_EQ(column.y, 5);
}

TEST_F(SpiderPlay, ANewDealPutsTheColumnsBackOnTheirRows) {
    SpiderGame& game = StartOnEmptyTable();
    // Stands in for a column that had risen in the game before. The next deal must not inherit its
    // height.
    game.columns[6].y = 40;
    DealAndSettle(3);
    EXPECT_EQ(game.columns[6].y, 103);
}

TEST_F(SpiderPlay, TheLastSuitClearedByItselfWinsTheGameAndRecordsIt) {
    SpiderGame& game = StartOnEmptyTable();
    FillFoundations(7);
    // The run ends at the three, so two more drags are needed. After the two of spades the suit is
    // still short of its ace, and the game must go on without a message.
    PutRun(game.columns[2], kSpades, kKing, 2);
    Put(game.columns[5], {Up(kSpades, 1)});
    Put(game.columns[8], {Up(kSpades, kAce)});

    DragOnto(game.columns[5], 0, game.columns[2]);
    ASSERT_TRUE(MessageBoxes().empty());
    ASSERT_TRUE(game.InProgress());
    // The ace completes the suit, which leaves for the last foundation by itself.
    DragOnto(game.columns[8], 0, game.columns[2]);
    Tick();

    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
    EXPECT_TRUE(game.IsWon());
    EXPECT_FALSE(game.InProgress());
    EXPECT_EQ(game.foundations[7].Count(), 13);
    EXPECT_EQ(game.SessionWins(1), 1);
    EXPECT_EQ(game.SessionLosses(1), 0);
    EXPECT_EQ(StoredLevel(1, kWinsValue), 1);
    EXPECT_EQ(StoredLevel(1, kLosesValue), 0);
    EXPECT_EQ(StoredLevel(1, kCurrentValue), 1);
    EXPECT_EQ(StoredLevel(1, kCurrentTypeValue), 1);
    // The two drags leave 500 - 2 = 498. With a single win on record, that is the best score as
    // well.
    EXPECT_EQ(StoredLevel(1, kScoresValue), 498);
    EXPECT_EQ(StoredLevel(1, kBestScoresValue), 498);

    // The table stays as it ended; the timer announces nothing more.
    Tick(10);
    EXPECT_EQ(MessageBoxes().size(), 1u);
}

TEST_F(SpiderPlay, AGameResignedWhileItsLastSuitFliesHomeIsALoss) {
    SpiderGame& game = StartOnEmptyTable();
    FillFoundations(7);
    PutRun(game.columns[2], kSpades, kKing, kAce + 1);
    Put(game.columns[8], {Up(kSpades, kAce)});
    // This drag returns while the suit is still on its way. DragOnto would let the animation
    // finish, and the game would be won before it could be resigned.
    DragWithoutIdling(CardPoint(game.columns[8], 0),
                      DropPoint(game.columns[8], 0, game.columns[2]));
    // The suit leaves its column card by card: its last card in the air, no column holds one.
    for (int ticks = 0; ticks < 100 && !game.columns[2].IsEmpty(); ++ticks) {
        Tick();
    }
    // The last card in the air is the king, since the suit leaves from its ace. Empty columns
    // alone must not count as a win while the carrier still holds a card.
    ASSERT_TRUE(game.columns[2].IsEmpty());
    ASSERT_EQ(game.carrier.Count(), 1);
    EXPECT_FALSE(game.IsWon());

    // As the window does when the player resigns.
    game.EndGame(false);
    EXPECT_EQ(StoredLevel(1, kLosesValue), 1);
    EXPECT_EQ(StoredLevel(1, kWinsValue), 0);
    EXPECT_EQ(game.SessionLosses(1), 1);
    EXPECT_EQ(game.SessionWins(1), 0);
    // The card lands, but the game has ended: no win to announce.
    RunUntilIdle();
    EXPECT_EQ(game.foundations[7].Count(), 13);
    EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
}  // namespace quinterra
