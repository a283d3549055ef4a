#include "KlondikeTable.h"
#include "render/CardGraphics.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

class KlondikeColumnFit : public KlondikeTable {};

// Column 0 at y 51: six face-down cards under sixteen face-up ones ending with the five of
// hearts; the four of spades waits on column 1 and the five of diamonds on column 2.
TEST_F(KlondikeColumnFit, ALongColumnTightensItsFaceDownStepFirstAndWidensBack) {
    KlondikeOptions options;
    options.autoPlay = false;
    KlondikeGame& game = StartWith(options);
    DealAndSettle();
    ClearTable();
    ColumnPile& column = game.columns[0];
    for (int i = 0; i < 6; ++i) {
        Put(column, {Down(kClubs, i)});
    }
    for (int i = 0; i < 15; ++i) {
        Put(column, {Up(i % 2 == 0 ? kSpades : kDiamonds, kKing - i % 8)});
    }
    Put(column, {Up(kHearts, 5)});
    Put(game.columns[1], {Up(kSpades, 4)});
    Put(game.columns[2], {Up(kDiamonds, 5)});
    EXPECT_EQ(column.faceUpOffset, 10) << "a column that fits keeps the game's own steps";
    EXPECT_EQ(column.faceDownOffset, 4);

    // 41 + 6 x 4 + 16 x 10 = 225 high would end at 276: 2 pixels less per face-down card win 12.
    DragOnto(game.columns[1], 0, column);
    ASSERT_EQ(column.Count(), 23);
    EXPECT_EQ(column.faceDownOffset, 2);
    EXPECT_EQ(column.faceUpOffset, 10);
    EXPECT_EQ(Bottom(column), 51 + 41 + 6 * 2 + 16 * 10);
    Point top;
    column.GetCardPos(22, top);
    EXPECT_EQ(column.HitTest(top.x + 5, top.y + 5), 22);

    DragOnto(column, 22, game.columns[2]);
    ASSERT_EQ(column.Count(), 22);
    EXPECT_EQ(column.faceDownOffset, 4);
    EXPECT_EQ(Bottom(column), 51 + 41 + 6 * 4 + 15 * 10);
}

}  // namespace
}  // namespace quinterra
