#include "../render/CardPixels.h"
#include "SpiderTable.h"
#include "render/CardGraphics.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

// Columns on an emptied table, one card on each but column 9, and the last row in stock pile 0
// at (208, 222), under lower-row column 9 at x 208 and upper-row column 4 at x 193.
class SpiderColumnFit : public SpiderTable {
protected:
    ShownSpider& StartWithTheLastRow() {
        ShownSpider& game = StartSpider<ShownSpider>();
        DealAndSettle();
        ClearTable();
        for (int i = 0; i < 10; ++i) {
            Put(game.stockPiles[0], {Down(kSpades, i)});
        }
        for (int i = 0; i < 9; ++i) {
            Put(game.columns[i], {Up(kDiamonds, kKing)});
        }
        return game;
    }

    // Face-down cards under face-up hearts of ranks running 2 to king over and over, placed as
    // the game places it, and a club one rank below its top waiting on column 3 to be dropped
    // on it.
    void BuildLongColumn(ColumnPile& column, int faceDown, int faceUp) {
        column.Clear();
        for (int i = 0; i < faceDown; ++i) {
            Put(column, {Down(kClubs, i % 13)});
        }
        for (int i = 0; i < faceUp; ++i) {
            Put(column, {Up(kHearts, (i % 11) + 2)});
        }
        game_->FitColumn(column);
        Put(game_->columns[3], {Up(kClubs, column.cards.back().Rank() - 1)});
    }

    // Whether the frame shows the card's upper half, its rank and suit, where the pile says it
    // lies (the status line may cover the bottom rows of the window).
    static bool ShowsCard(const ShownSpider& game, const Pile& pile, int index) {
        Point at;
        pile.GetCardPos(index, at);
        const Card& card = pile.cards[static_cast<std::size_t>(index)];
        return SameRegion(game.Frame(), at.x, at.y, *DrawnCard(card.code, card.faceDown), 0, 0,
                          CardWidth, CardHeight / 2);
    }
};

TEST_F(SpiderColumnFit, ALowerRowColumnStaysAboveTheStockAndSinksBackWhenTheStockIsGone) {
    ShownSpider& game = StartWithTheLastRow();
    ColumnPile& column = game.columns[9];
    BuildLongColumn(column, 2, 14);
    // Seventeen cards are 41 + 2 x 2 + 14 x 9 = 171 high: from y 103 they would reach 274.
    DragOnto(game.columns[3], 1, column);
    ASSERT_EQ(column.Count(), 17);
    EXPECT_EQ(column.y, 51);
    EXPECT_EQ(Bottom(column), 222);
    EXPECT_EQ(column.faceUpOffset, 9);
    EXPECT_EQ(column.faceDownOffset, 2);

    ColumnPile& stock = game.stockPiles[0];
    EXPECT_TRUE(ShowsCard(game, stock, stock.Count() - 1)) << "the last row is in view";
    const Pile* pressed = game.PileAt(stock.x + CardWidth / 2, stock.y + 2);
    ASSERT_NE(pressed, nullptr);
    EXPECT_NE(pressed->id & spider::kStockKind, 0U) << "a press there finds the stock";
    PressStock();
    EXPECT_TRUE(stock.IsEmpty()) << "a press on the stock dealt the last row";
    ASSERT_EQ(column.Count(), 18);
    // With the stock gone the column may reach the window's bottom edge: 268 - 180.
    EXPECT_EQ(column.y, 88);
    EXPECT_EQ(Bottom(column), 268);
}

TEST_F(SpiderColumnFit, AColumnTooLongForItsHighestPlaceTightensItsFaceDownStep) {
    ShownSpider& game = StartWithTheLastRow();
    ColumnPile& column = game.columns[9];
    BuildLongColumn(column, 12, 17);
    // 41 + 12 x 2 + 17 x 9 = 218 high from y 5 would end at 223, a pixel into the stock.
    DragOnto(game.columns[3], 1, column);
    ASSERT_EQ(column.Count(), 30);
    EXPECT_EQ(column.y, 5);
    EXPECT_EQ(column.faceDownOffset, 1);
    EXPECT_EQ(column.faceUpOffset, 9);
    EXPECT_LE(Bottom(column), 222);
    // Painting and hit testing follow the tightened fan.
    EXPECT_TRUE(ShowsCard(game, column, column.Count() - 1));
    EXPECT_EQ(column.HitTest(column.x + 5, Bottom(column) - 5), column.Count() - 1);

    PressStock();
    ASSERT_EQ(column.Count(), 31);
    EXPECT_EQ(column.faceDownOffset, 2) << "the game's own step as soon as it fits again";
    EXPECT_LE(Bottom(column), 268);
}

TEST_F(SpiderColumnFit, ATwentyFiveCardUpperRowColumnKeepsItsTopCardInTheWindow) {
    ShownSpider& game = StartWithTheLastRow();
    ColumnPile& column = game.columns[2];
    BuildLongColumn(column, 0, 24);
    DragOnto(game.columns[3], 1, column);
    ASSERT_EQ(column.Count(), 25);
    EXPECT_EQ(column.y, 5);
    EXPECT_EQ(column.faceUpOffset, 9) << "a column that fits keeps Spider's own steps";
    EXPECT_EQ(column.faceDownOffset, 2);
    EXPECT_LE(Bottom(column), 268);
    EXPECT_TRUE(ShowsCard(game, column, 24));

    // The top card can be picked up and moves onto a card one rank higher.
    const Card top = column.cards.back();
    game.columns[7].Clear();
    Put(game.columns[7], {Up(kSpades, top.Rank() + 1)});
    DragOnto(column, 24, game.columns[7]);
    EXPECT_EQ(column.Count(), 24);
    EXPECT_EQ(game.columns[7].cards.back(), top);
}

}  // namespace
}  // namespace quinterra
