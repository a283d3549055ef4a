#include "../render/CardPixels.h"
#include "FreeCellTable.h"
#include "render/CardGraphics.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

class ShownFreeCell : public FreeCellGame {
public:
    using FreeCellGame::FreeCellGame;
    const Bitmap& Frame() const { return *tableFrame.Picture(); }
};

class FreeCellColumnFit : public FreeCellTable {};

// Column 0 at y 51 holds nineteen cards from the kings down to the nine of hearts; the eight of
// spades waits on column 1 and the ten of spades on column 2.
TEST_F(FreeCellColumnFit, ALongColumnTightensItsFanToStayInTheWindowAndWidensBack) {
    ShownFreeCell& shown = StartDealt<ShownFreeCell>();
    Arrange({{{"KS", "KH", "KC", "KD", "QS", "QH", "QC", "QD", "JS", "JH", "JC", "JD", "TC", "TD",
               "TH", "9S", "9C", "9D", "9H"},
              {"8S"},
              {"TS"}},
             {},
             {}});
    ColumnPile& column = game->columns[0];
    EXPECT_EQ(column.faceUpOffset, 10) << "a column that fits keeps the game's own steps";
    EXPECT_EQ(column.faceDownOffset, 4);

    // Twenty cards with 10-pixel steps would end at 51 + 41 + 190 = 282.
    DragTopOnto(game->columns[1], column);
    ASSERT_EQ(column.Count(), 20);
    EXPECT_EQ(column.y, 51);
    EXPECT_EQ(column.faceUpOffset, 9);
    EXPECT_EQ(Bottom(column), 51 + 41 + 19 * 9);
    // The frame, the hit test and the next drag all see the tightened fan.
    Point top;
    column.GetCardPos(19, top);
    EXPECT_TRUE(SameRegion(shown.Frame(), top.x, top.y, *DrawnCard(Code("8S"), 0), 0, 0, CardWidth,
                           CardHeight));
    Point covered;
    column.GetCardPos(18, covered);
    EXPECT_EQ(top.y - covered.y, 9);
    EXPECT_TRUE(SameRegion(shown.Frame(), covered.x, covered.y, *DrawnCard(Code("9H"), 0), 0, 0,
                           CardWidth, 9));
    EXPECT_EQ(column.HitTest(top.x + 5, top.y + 5), 19);
    EXPECT_EQ(column.HitTest(top.x + 5, top.y - 5), 18);

    // Nineteen cards still need the tighter step (272 > 268); eighteen fit with the game's own.
    DragTopOnto(column, game->columns[1]);
    EXPECT_EQ(column.faceUpOffset, 9);
    DragTopOnto(column, game->columns[2]);
    ASSERT_EQ(column.Count(), 18);
    EXPECT_EQ(column.faceUpOffset, 10);
    EXPECT_EQ(Bottom(column), 51 + 41 + 17 * 10);
}

}  // namespace
}  // namespace quinterra
