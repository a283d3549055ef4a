/*
 * Plays Klondike through the stylus: presses, double taps and drags go in at table points, and the
 * piles, score and messages are checked once the queued actions have run. Most tests deal first,
 * then clear the table and put down just the cards the rule in question needs. An action takes
 * time to run, so a test calls RunUntilIdle before looking at the result, and leaves the call out
 * on purpose where input has to arrive in the middle of a move. Limits that depend on the options
 * are covered by tables of cases.
 */
#include "KlondikeTable.h"
#include "klondike/KlondikePileIds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

class KlondikePlay : public KlondikeTable {};

// Without autoplay the game neither turns nor sends home a card by itself, so a test sees just the
// effect of its own input. The defaults are draw three under Vegas scoring.
KlondikeOptions WithoutAutoPlay(std::int32_t drawCount = kDrawThree,
                                std::int32_t scoreSystem = kScoreVegas) {
    KlondikeOptions options;
    options.drawCount = drawCount;
    options.scoreSystem = scoreSystem;
    options.autoPlay = false;
    return options;
}

TEST_F(KlondikePlay, LaysOutTheTableForA240PixelWideClientArea) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    // The foundations stand above the last four columns: 11 + 32 x 3 = 107. Cards are 27 wide, so
    // the last column ends at 203 + 27 = 230, inside the 240 pixels.
    const int foundationX[] = {107, 139, 171, 203};
    for (int i = 0; i < KlondikeGame::kFoundationCount; ++i) {
        EXPECT_EQ(game.foundations[i].x, foundationX[i]);
        EXPECT_EQ(game.foundations[i].y, 5);
        // An id joins the kind of pile with its index in the low bits.
        EXPECT_EQ(game.foundations[i].id, kFoundationKind | static_cast<std::uint32_t>(i));
    }
    for (int i = 0; i < KlondikeGame::kColumnCount; ++i) {
        EXPECT_EQ(game.columns[i].x, 11 + 32 * i);
        EXPECT_EQ(game.columns[i].y, 51);
        EXPECT_EQ(game.columns[i].id, kColumnKind | static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ((Point{game.stock.x, game.stock.y}), (Point{11, 5}));
    EXPECT_EQ((Point{game.waste.x, game.waste.y}), (Point{43, 5}));

    // The list is compared by address and in order: foundations, columns, stock, waste and the
    // carrier last.
    std::vector<Pile*> order;
    for (Pile& foundation : game.foundations) {
        order.push_back(&foundation);
    }
    for (ColumnPile& column : game.columns) {
        order.push_back(&column);
    }
    order.insert(order.end(), {&game.stock, &game.waste, &game.carrier});
    EXPECT_EQ(game.Piles(), order);
    EXPECT_TRUE(game.carrier.floating);
    EXPECT_FALSE(game.carrier.dropTarget);
    EXPECT_FALSE(game.carrier.drawEmpty);
}

TEST_F(KlondikePlay, DealsTheTriangleWithOnlyTheTopsFaceUp) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    // Deal returns the number it dealt, the same one the window title shows.
    EXPECT_EQ(Deal(4711), 4711);
    RunUntilIdle();
    EXPECT_EQ(Title(), "Quinterra (4711)");
    std::vector<std::vector<Card>> first;
    for (int i = 0; i < KlondikeGame::kColumnCount; ++i) {
        const std::vector<Card>& cards = game.columns[i].cards;
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(i + 1));
        for (int j = 0; j <= i; ++j) {
            EXPECT_EQ(cards[j].faceDown, j == i ? 0 : 1) << "column " << i << " card " << j;
        }
        first.push_back(cards);
    }
    // The triangle takes 1 + 2 + ... + 7 = 28 cards, which leaves 24 of 52.
    ASSERT_EQ(game.stock.Count(), 24);
    EXPECT_TRUE(std::all_of(game.stock.cards.begin(), game.stock.cards.end(),
                            [](const Card& card) { return card.faceDown == 1; }));
    EXPECT_TRUE(game.waste.IsEmpty());
    // Copied before the second deal, which refills the same piles. The same number must give the
    // same cards in the same order.
    const std::vector<Card> stock = game.stock.cards;

    DealAndSettle(4711);
    for (int i = 0; i < KlondikeGame::kColumnCount; ++i) {
        EXPECT_EQ(game.columns[i].cards, first[i]) << "column " << i;
    }
    EXPECT_EQ(game.stock.cards, stock);
}

TEST_F(KlondikePlay, DrawThreeWithTwoLeftDrawsAndFansTwo) {
    KlondikeGame& game = StartWith(WithoutAutoPlay(kDrawThree));
    DealAndSettle();
    // Takes 22 of the 24 stock cards off the top, so the last two remain. Index 1 is then the top
    // one and is drawn first.
    game.stock.MoveTopTo(22, nullptr);
    const Card second = game.stock.cards[0];
    const Card first = game.stock.cards[1];

    Press(TopPoint(game.stock));
    RunUntilIdle();
    EXPECT_TRUE(game.stock.IsEmpty());
    // The card drawn first lies lowest; both are shown, fanned to the right.
    EXPECT_EQ(game.waste.cards, (std::vector<Card>{Card(first.code, 0), Card(second.code, 0)}));
    EXPECT_EQ(game.waste.VisibleCount(), 2);
    Rect rect;
    game.waste.GetRect(rect);
    // The waste starts at 43, 5. One card is 27 by 41 and the second sticks out 10 to the right,
    // so the pile is 37 wide.
    EXPECT_EQ(rect, (Rect{43, 5, 43 + 27 + 10, 5 + 41}));
}

struct RecycleCase {
    const char* name;
    std::int32_t scoreSystem;
    std::int32_t drawCount;
    // Four tries are enough to tell the limits apart: Vegas stops after one recycle with draw one
    // and after two with draw three, while the other scorings accept all four.
    int recycles;  // of four tried
};

class KlondikeRecycle : public KlondikeTable, public testing::WithParamInterface<RecycleCase> {};

TEST_P(KlondikeRecycle, TurnsTheWasteOverAsOftenAsTheScoringAllows) {
    const RecycleCase& c = GetParam();
    KlondikeGame& game = StartWith(WithoutAutoPlay(c.drawCount, c.scoreSystem));
    DealAndSettle();
    int recycled = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        DrawAll();
        // Copied before the press, because a recycle empties the waste.
        std::vector<Card> waste = game.waste.cards;
        Press(TopPoint(game.stock));
        RunUntilIdle();
        // A stock still empty after the press means the recycle was refused. The remaining tries
        // then press again and must be refused too.
        if (game.stock.IsEmpty()) {
            EXPECT_EQ(game.waste.cards, waste) << "a refused recycle changes nothing";
            continue;
        }
        ++recycled;
        // The card drawn first is the next to draw again, all face down.
        std::reverse(waste.begin(), waste.end());
        for (Card& card : waste) {
            card.faceDown = 1;
        }
        EXPECT_EQ(game.stock.cards, waste);
        EXPECT_TRUE(game.waste.IsEmpty());
    }
    EXPECT_EQ(recycled, c.recycles);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, KlondikeRecycle,
    testing::Values(RecycleCase{"VegasDrawOne", kScoreVegas, kDrawOne, 1},
                    RecycleCase{"VegasDrawThree", kScoreVegas, kDrawThree, 2},
                    RecycleCase{"StandardDrawOne", kScoreStandard, kDrawOne, 4},
                    RecycleCase{"NoScoringDrawThree", kScoreNone, kDrawThree, 4}),
    [](const testing::TestParamInfo<RecycleCase>& param) { return std::string(param.param.name); });

TEST_F(KlondikePlay, RecyclesAnEmptyWasteUnderStandardScoring) {
    KlondikeGame& game = StartWith(WithoutAutoPlay(kDrawOne, kScoreStandard));
    DealAndSettle();
    // With the stock cleared and nothing drawn, both piles are empty. Each press still counts as a
    // recycle, though no card moves.
    game.stock.Clear();
    for (int i = 1; i <= 3; ++i) {
        Press(TopPoint(game.stock));
        RunUntilIdle();
        EXPECT_EQ(game.recycles, i);
    }
}

TEST_F(KlondikePlay, PressesOnTheEmptyStockWhileARecycleIsOnItsWayRecycleOnce) {
    KlondikeGame& game = StartWith(WithoutAutoPlay(kDrawOne, kScoreStandard));
    DealAndSettle();
    DrawAll();
    Press(TopPoint(game.stock));
    // Pressed before anything has run, so the stock is still empty and the first recycle is only
    // queued. A second one must not be queued behind it: the count stays at 1 and the 100 points
    // are charged once.
    Press(TopPoint(game.stock));
    RunUntilIdle();
    EXPECT_EQ(game.recycles, 1);
    EXPECT_EQ(game.score, -100);
    EXPECT_EQ(game.stock.Count(), 24);
}

TEST_F(KlondikePlay, AnEmptyColumnTakesOnlyAKingOrARunHeadedByOne) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    auto& columns = game.columns;
    Put(columns[1], {Up(kSpades, kKing), Up(kHearts, kQueen)});
    Put(columns[2], {Up(kClubs, kQueen)});
    Put(columns[3], {Up(kDiamonds, kKing)});

    // The queen is tried while column 0 is still empty. The king's run fills that column next, and
    // the gap it leaves in column 1 then takes the single king.
    DragOnto(columns[2], 0, columns[0]);
    EXPECT_TRUE(columns[0].IsEmpty());
    EXPECT_EQ(columns[2].Count(), 1);

    DragOnto(columns[1], 0, columns[0]);
    EXPECT_EQ(columns[0].cards, (std::vector<Card>{Up(kSpades, kKing), Up(kHearts, kQueen)}));
    EXPECT_TRUE(columns[1].IsEmpty());

    DragOnto(columns[3], 0, columns[1]);
    EXPECT_EQ(columns[1].cards, (std::vector<Card>{Up(kDiamonds, kKing)}));
}

TEST_F(KlondikePlay, NothingIsPutOnAFaceDownCard) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    // A red queen fits a black king, so the face-down side is the one thing that can refuse this
    // drop.
    Put(game.columns[0], {Down(kSpades, kKing)});
    Put(game.columns[1], {Up(kHearts, kQueen)});
    DragOnto(game.columns[1], 0, game.columns[0]);
    EXPECT_EQ(game.columns[0].Count(), 1);
    EXPECT_EQ(game.columns[1].Count(), 1);
}

TEST_F(KlondikePlay, AFoundationNeverTakesTwoCards) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    Put(game.foundations[0], {Up(kHearts, kAce)});
    // Dragging from index 0 lifts the 2 of hearts with the ace of spades on it. The 2 alone would
    // fit on the ace of hearts, so the refusal comes from the number of cards.
    Put(game.columns[0], {Up(kHearts, 1), Up(kSpades, kAce)});

    DragOnto(game.columns[0], 0, game.foundations[0]);
    EXPECT_EQ(game.foundations[0].Count(), 1);
    EXPECT_EQ(game.columns[0].Count(), 2);

    DragOnto(game.columns[0], 1, game.foundations[1]);
    EXPECT_EQ(game.foundations[1].cards, (std::vector<Card>{Up(kSpades, kAce)}));
}

// Remembers how each finished action counted.
class RecordingKlondike : public KlondikeGame {
public:
    using KlondikeGame::KlondikeGame;
    // Notes the flag, then hands the action on to the base class, so the game itself carries on as
    // it would without the recording.
    void ActionFinished(Action& action) override {
        countedAsMove.push_back(action.CountsAsMove());
        KlondikeGame::ActionFinished(action);
    }
    std::vector<bool> countedAsMove;
};

TEST_F(KlondikePlay, ACardOffAFoundationGoesToAColumnOrBackAsAMove) {
    RecordingKlondike& game = StartWith<RecordingKlondike>(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    Put(game.foundations[0], {Up(kHearts, kAce), Up(kHearts, 1)});
    Put(game.columns[0], {Up(kSpades, 2)});
    const std::int32_t before = game.score;

    // Forgets the deal and the setup, so the list holds just the action of the next drag.
    game.countedAsMove.clear();
    // Dropped back on its own foundation, the card counts as a move but leaves the score
    // unchanged.
    DragOnto(game.foundations[0], 1, game.foundations[0]);
    EXPECT_EQ(game.foundations[0].Count(), 2);
    EXPECT_EQ(game.countedAsMove, std::vector<bool>{true});
    EXPECT_EQ(game.score, before);

    DragOnto(game.foundations[0], 1, game.columns[0]);
    EXPECT_EQ(game.columns[0].cards, (std::vector<Card>{Up(kSpades, 2), Up(kHearts, 1)}));
    // Under Vegas scoring, taking a card off a foundation costs 5.
    EXPECT_EQ(game.score, before - 5);

    game.countedAsMove.clear();
    // The waste accepts no dropped card, so the 2 of hearts returns to its column. That return
    // finishes an action too, but not one that counts as a move.
    DragOnto(game.columns[0], 1, game.waste);
    EXPECT_EQ(game.columns[0].Count(), 2);
    EXPECT_EQ(game.countedAsMove, std::vector<bool>{false});
}

struct WasteAutoPlayCase {
    const char* name;
    std::int32_t drawCount;
    bool stockEmpty;
    bool playedHome;
};

class KlondikeWasteAutoPlay : public KlondikeTable,
                              public testing::WithParamInterface<WasteAutoPlayCase> {};

TEST_P(KlondikeWasteAutoPlay, PlaysTheWasteTopHomeOnlyWhenNothingIsHiddenBehindIt) {
    const WasteAutoPlayCase& c = GetParam();
    // Autoplay is left at its default, on; this test depends on it.
    KlondikeOptions options;
    options.drawCount = c.drawCount;
    KlondikeGame& game = StartWith(options);
    DealAndSettle();
    ClearTable();
    if (!c.stockEmpty) {
        Put(game.stock, {Down(kHearts, 5)});
    }
    // The ace of spades can go home at once, and the 8 of diamonds under it can't follow. The
    // waste therefore ends with one card or, if nothing is played, with two.
    Put(game.waste, {Up(kDiamonds, 7), Up(kSpades, kAce)});
    Put(game.columns[0], {Up(kClubs, kKing)});
    // Letting the king go over the table changes no pile, but the finished action gives the game
    // its chance to play cards home.
    DropOnTable(game.columns[0]);
    RunUntilIdle();
    // Adds up all four foundations, because the test doesn't fix which one the ace chooses.
    EXPECT_EQ(game.foundations[0].Count() + game.foundations[1].Count() +
                  game.foundations[2].Count() + game.foundations[3].Count(),
              c.playedHome ? 1 : 0);
    EXPECT_EQ(game.waste.Count(), c.playedHome ? 1 : 2);
}

// With draw three the ace is held back while the stock still has a card, and played once the stock
// is empty. With draw one it is played either way.
INSTANTIATE_TEST_SUITE_P(
    Draws, KlondikeWasteAutoPlay,
    testing::Values(WasteAutoPlayCase{"DrawThreeWithStock", kDrawThree, false, false},
                    WasteAutoPlayCase{"DrawThreeStockEmpty", kDrawThree, true, true},
                    WasteAutoPlayCase{"DrawOneWithStock", kDrawOne, false, true}),
    [](const testing::TestParamInfo<WasteAutoPlayCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(KlondikePlay, ACardCarriedBeyondTheTopOrLeftEdgeStaysPartlyInViewAndComesBack) {
    struct Case {
        const char* what;
        int column;
        Point release;
    };
    // The points lie 4 pixels outside the window, the first above it and the second to its left.
    // The cards named here come from deal 30993, so the number and the column indices belong
    // together.
    const Case cases[] = {
        // The jack of clubs, straight up, its lower corners over the last, empty foundation.
        {"beyond the top edge", 6, {216, -4}},
        // The queen of spades, below the columns.
        {"beyond the left edge", 3, {-4, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, so the second doesn't start from what the first left behind.
        KlondikeGame& game = StartWith(KlondikeOptions{});
        DealAndSettle(30993);
        CarryOffTheTableAndLetGo(game.columns[c.column], c.release);
    }
}

TEST_F(KlondikePlay, AutocompleteTurnsTheUncoveredCardAndPlaysSafeCardsHome) {
    KlondikeGame& game = StartWith(KlondikeOptions{});
    DealAndSettle();
    ClearTable();
    // From the bottom: the 2 of spades, the ace of clubs face down, the queen of hearts. Moving
    // the queen onto the king of clubs sets off a chain, in which the ace is turned and played and
    // the 2 is freed to follow the ace of spades from column 2.
    Put(game.columns[0], {Up(kSpades, 1), Down(kClubs, kAce), Up(kHearts, kQueen)});
    Put(game.columns[1], {Up(kClubs, kKing)});
    Put(game.columns[2], {Up(kSpades, kAce)});

    DragOnto(game.columns[0], 2, game.columns[1]);
    RunUntilIdle();
    // The ace of clubs is turned and goes home, so do the ace and two of spades.
    EXPECT_EQ(game.foundations[0].Count() + game.foundations[1].Count(), 3);
    EXPECT_TRUE(game.columns[0].IsEmpty());
}

TEST_F(KlondikePlay, WithoutAutocompleteTheUncoveredCardWaitsForAPress) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    Put(game.columns[0], {Down(kClubs, 4), Up(kHearts, kQueen)});
    Put(game.columns[1], {Up(kClubs, kKing)});

    DragOnto(game.columns[0], 1, game.columns[1]);
    ASSERT_EQ(game.columns[0].Count(), 1);
    EXPECT_EQ(game.columns[0].cards[0].faceDown, 1);

    // The same kind of uncovered card that autoplay turns by itself stays face down here until it
    // is pressed.
    Press(TopPoint(game.columns[0]));
    RunUntilIdle();
    EXPECT_EQ(game.columns[0].cards[0].faceDown, 0);
}

TEST_F(KlondikePlay, DoubleTapSendsATopCardHomeAndNothingElse) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    // The ace lies on the third foundation, so the double tap has to find the matching pile and
    // not just the first one.
    Put(game.foundations[2], {Up(kHearts, kAce)});
    Put(game.columns[0], {Up(kClubs, 4), Up(kHearts, 1)});
    Put(game.columns[1], {Up(kDiamonds, 5)});
    Put(game.stock, {Down(kSpades, 8), Down(kSpades, 9)});

    // The 6 of diamonds has no diamond to go on, so the tap leaves it where it is.
    DoubleTap(TopPoint(game.columns[1]));
    RunUntilIdle();
    EXPECT_EQ(game.columns[1].Count(), 1);

    // A tap on the card below the top one sends nothing.
    DoubleTap(CardPoint(game.columns[0], 0));
    RunUntilIdle();
    EXPECT_EQ(game.columns[0].Count(), 2);

    DoubleTap(TopPoint(game.columns[0]));
    RunUntilIdle();
    EXPECT_EQ(game.foundations[2].Count(), 2);

    // On the stock the first tap draws; the second one sends nothing home.
    DoubleTap(TopPoint(game.stock));
    RunUntilIdle();
    EXPECT_EQ(game.waste.Count(), 2);
    EXPECT_TRUE(game.stock.IsEmpty());
}

TEST_F(KlondikePlay, ADoubleTapWhileCardsAreMovingIsIgnored) {
    KlondikeGame& game = StartWith(WithoutAutoPlay(kDrawOne));
    DealAndSettle();
    ClearTable();
    Put(game.waste, {Up(kSpades, kAce)});
    Put(game.stock, {Down(kDiamonds, 8)});

    // The draw covers the ace before the tap's move could run: the eight must not go home.
    Press(TopPoint(game.stock));
    // The tap arrives before the draw has run, while the ace is still the top of the waste. The
    // card drawn then lands on the ace, and both must stay in the waste.
    DoubleTap(TopPoint(game.waste));
    RunUntilIdle();
    for (const Pile& foundation : game.foundations) {
        EXPECT_TRUE(foundation.IsEmpty());
    }
    EXPECT_EQ(game.waste.cards, (std::vector<Card>{Up(kSpades, kAce), Up(kDiamonds, 8)}));
}

TEST_F(KlondikePlay, TheLastCardHomeWinsAndAGameWithoutMovesStaysInProgress) {
    KlondikeGame& game = StartWith(WithoutAutoPlay());
    DealAndSettle();
    ClearTable();
    for (int suit = 0; suit < 4; ++suit) {
        // Fills each foundation to the king except spades, which stops at the queen with 12 cards.
        for (int rank = 0; rank < kCardsPerSuit - (suit == kSpades ? 1 : 0); ++rank) {
            game.foundations[suit].AddCard(Up(suit, rank));
        }
    }
    Put(game.columns[0], {Up(kSpades, kKing)});
    // Finishes an action with one card still to go home: the king returns to its column, the game
    // stays in progress and no message appears.
    DropOnTable(game.columns[0]);
    EXPECT_TRUE(game.InProgress());
    EXPECT_TRUE(MessageBoxes().empty());

    // The foundations were filled by suit number, so kSpades is also the index of the pile waiting
    // for this king.
    DragOnto(game.columns[0], 0, game.foundations[kSpades]);
    Tick();
    EXPECT_TRUE(game.IsWon());
    EXPECT_FALSE(game.InProgress());
    // Compares the whole list, so a win announced twice would fail as well.
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
}

}  // namespace
}  // namespace quinterra
