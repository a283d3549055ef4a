/*
 * Checks how a column of cards is laid out, hit-tested and painted. Column builds a pile at a
 * fixed corner, and tables of cases compare its card positions, size, next free place and hits
 * with worked-out coordinates. The paint fixture draws one such column on a blank table and
 * compares parts of it with separately drawn cards. Its tests paint the same column several times,
 * because the picture in imageCache and the dirty flag carry over from one Draw to the next.
 */
#include "../render/CardPixels.h"
#include "cards/ColumnPile.h"

#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

// A column at (20, 30) built from faceDown flags, codes counting up from 1.
ColumnPile Column(int direction, int upOffset, int downOffset, const std::vector<int>& faceDown) {
    ColumnPile column;
    column.x = 20;
    column.y = 30;
    column.SetFan(direction, upOffset, downOffset);
    int code = 1;
    for (int flag : faceDown) {
        column.AddCard(Card(code++, flag));
    }
    return column;
}

// Collects the card corners from index 0 up. The check inside the loop makes a refused index fail
// the test instead of passing a default point on to the comparison.
std::vector<Point> Positions(const ColumnPile& column) {
    std::vector<Point> points;
    for (int i = 0; i < column.Count(); ++i) {
        Point point;
        EXPECT_TRUE(column.GetCardPos(i, point));
        points.push_back(point);
    }
    return points;
}

TEST(ColumnPileTest, StartsWithAFourPixelFaceDownStepAndNoFaceUpStep) {
    const ColumnPile column;
    EXPECT_EQ(column.faceUpOffset, 0);
    EXPECT_EQ(column.faceDownOffset, 4);
    EXPECT_EQ(column.direction, 0);
}

TEST(ColumnPileTest, FanGeometryFollowsTheStepAfterEachCardButTheTop) {
    struct Case {
        const char* name;
        int direction, up, down;
        std::vector<int> faceDown;
        std::vector<Point> positions;
        Size size;
    };
    // Each step depends on the flag of the card beneath: three face-down cards add 3 x 4 and one
    // face-up card adds 10, so the fifth card lies at 30 + 12 + 10 = 52 and the height is 41 + 22
    // = 63. The top card's own flag adds nothing, and an empty column keeps the size of one card.
    const Case cases[] = {
        {"three down under two up",
         0,
         10,
         4,
         {1, 1, 1, 0, 0},
         {{20, 30}, {20, 34}, {20, 38}, {20, 42}, {20, 52}},
         {27, 63}},
        {"one card, whatever its steps", 0, 10, 4, {1}, {{20, 30}}, {27, 41}},
        {"empty", 0, 10, 4, {}, {}, {27, 41}},
        {"Spider's steps", 0, 9, 2, {1, 0, 0}, {{20, 30}, {20, 32}, {20, 41}}, {27, 52}},
        {"to the right", 1, 10, 4, {1, 0, 0}, {{20, 30}, {24, 30}, {34, 30}}, {41, 41}},
        {"a stack", 1, 0, 0, {1, 0, 1}, {{20, 30}, {20, 30}, {20, 30}}, {27, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnPile column = Column(c.direction, c.up, c.down, c.faceDown);
        EXPECT_EQ(Positions(column), c.positions);
        Size size;
        column.GetSize(size);
        EXPECT_EQ(size, c.size);
        Rect rect;
        column.GetRect(rect);
        EXPECT_EQ(rect, (Rect{20, 30, 20 + c.size.width, 30 + c.size.height}));
        // The index just past the top and the one below zero are both refused, and the -1 marks
        // show that a refusal leaves the caller's point as it was.
        Point point{-1, -1};
        EXPECT_FALSE(column.GetCardPos(column.Count(), point));
        EXPECT_FALSE(column.GetCardPos(-1, point));
        EXPECT_EQ(point, (Point{-1, -1}));
    }
}

TEST(ColumnPileTest, NextCardGoesOneFaceUpStepPastTheTopCard) {
    struct Case {
        const char* name;
        int direction, up, down;
        std::vector<int> faceDown;
        Point next;
    };
    // The step is the face-up one even when the top card is face down: two face-down cards put the
    // top at 34 and the next at 44, not 38. An empty column adds the step too, giving 30 + 10 =
    // 40.
    const Case cases[] = {
        {"empty column", 0, 10, 4, {}, {20, 40}},
        {"after a face-down card", 0, 10, 4, {1, 1}, {20, 44}},
        {"after face-up cards", 0, 10, 4, {1, 0, 0}, {20, 54}},
        {"to the right", 1, 10, 4, {1}, {30, 30}},
        {"a stack", 1, 0, 0, {1, 1, 1}, {20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnPile column = Column(c.direction, c.up, c.down, c.faceDown);
        Point next;
        column.GetNextCardPos(next.x, next.y);
        EXPECT_EQ(next, c.next);
    }
}

TEST(ColumnPileTest, HitTestPicksTheUppermostCardUnderThePoint) {
    struct Case {
        const char* name;
        int direction, up, down;
        std::vector<int> faceDown;
        int dx, dy;
        int hit;
    };
    // dx and dy count from the column's corner. With a step of 10 the upper card covers rows 10 to
    // 50, so 50 still hits it and 51 misses. In the face-down case the cards start at rows 0, 4
    // and 8, which puts row 6 on card 1.
    const Case cases[] = {
        {"strip of the lower card", 0, 10, 0, {0, 0}, 5, 5, 0},
        {"the upper card", 0, 10, 0, {0, 0}, 5, 15, 1},
        {"the upper card's last row", 0, 10, 0, {0, 0}, 26, 50, 1},
        {"below the column", 0, 10, 0, {0, 0}, 5, 51, -1},
        {"left of the column", 0, 10, 0, {0, 0}, -1, 5, -1},
        {"a face-down strip", 0, 10, 4, {1, 1, 0}, 3, 6, 1},
        {"empty column", 0, 10, 4, {}, 5, 5, -1},
        {"rightward strip", 1, 10, 4, {1, 0}, 2, 2, 0},
        {"rightward top card", 1, 10, 4, {1, 0}, 4, 2, 1},
        {"a stack", 1, 0, 0, {1, 1, 0}, 1, 1, 2},
        {"a stack's far corner", 1, 0, 0, {1, 1, 0}, 26, 40, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnPile column = Column(c.direction, c.up, c.down, c.faceDown);
        EXPECT_EQ(column.HitTest(20 + c.dx, 30 + c.dy), c.hit);
    }
    // With no card to hit, the column still contains the area of one card: x 20 to 46 and y 30 to
    // 70. The right edge, 20 + 27 = 47, is already outside.
    const ColumnPile empty = Column(0, 10, 4, {});
    EXPECT_TRUE(empty.ContainsPoint(20, 30));
    EXPECT_TRUE(empty.ContainsPoint(46, 70));
    EXPECT_FALSE(empty.ContainsPoint(47, 70));
}

class ColumnPaintTest : public CardGraphicsTest {
protected:
    // The column painted on an untouched 60 x 100 table, while the first failures bitmaps that
    // it asks for cannot be made.
    std::unique_ptr<Bitmap> Painted(int failures = 0) {
        // The table is made before the failures are armed, so they can strike only during Draw.
        // Setting the count back to 0 keeps an unused failure from hitting a later bitmap.
        std::unique_ptr<Bitmap> table = FilledBitmap(60, 100);
        DrawingContext dc(table.get());
        Bitmap::FailNextCreations(failures);
        column.Draw(dc);
        Bitmap::FailNextCreations(0);
        return table;
    }

    // The cards lie at y 30, 34 and 44, so the picture is 41 + 4 + 10 = 55 high and its last row
    // on the table is 84.
    ColumnPile column = Column(0, 10, 4, {1, 0, 0});
};

TEST_F(ColumnPaintTest, PaintsTheFanAsTheCardsLieWithTheTopCardWhole) {
    const std::unique_ptr<Bitmap> table = Painted();
    EXPECT_TRUE(SameRegion(*table, 20, 30, *DrawnCard(1, 1), 0, 0, 27, 4)) << "the back's strip";
    EXPECT_TRUE(SameRegion(*table, 20, 34, *DrawnCard(2, 0), 0, 0, 27, 10)) << "the face's strip";
    EXPECT_TRUE(SameRegion(*table, 20, 44, *DrawnCard(3, 0), 0, 0, 27, 41)) << "the top card";
    EXPECT_EQ(table->Pixel(20, 85), kUntouched);
    EXPECT_EQ(table->Pixel(47, 30), kUntouched);
    EXPECT_FALSE(column.dirty);

    std::unique_ptr<Bitmap> wide = FilledBitmap(60, 100);
    DrawingContext dc(wide.get());
    ColumnPile fan = Column(1, 10, 4, {1, 0});
    fan.Draw(dc);
    EXPECT_TRUE(SameRegion(*wide, 20, 30, *DrawnCard(1, 1), 0, 0, 4, 41));
    EXPECT_TRUE(SameRegion(*wide, 24, 30, *DrawnCard(2, 0), 0, 0, 27, 41));
}

TEST_F(ColumnPaintTest, MakesANewBitmapOnlyWhenItsCardsChanged) {
    Painted();
    const Bitmap* picture = column.imageCache.GetBitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Height(), 55);

    // Unchanged cards ask for no bitmap, so a failing one cannot touch the picture.
    const std::unique_ptr<Bitmap> again = Painted(1);
    EXPECT_EQ(column.imageCache.GetBitmap(), picture);
    EXPECT_TRUE(SameRegion(*again, 20, 44, *DrawnCard(3, 0), 0, 0, 27, 41));

    // The fourth card lies one face-up step further down, so the new picture is 55 + 10 = 65 high.
    column.AddCard(Card(4));
    column.dirty = true;
    Painted();
    ASSERT_TRUE(column.imageCache.HasBitmap());
    EXPECT_EQ(column.imageCache.GetBitmap()->Height(), 65);
}

TEST_F(ColumnPaintTest, AColumnPaintedAgainAfterItsCardsChangedKeepsItsPictureMemory) {
    Painted();
    ASSERT_TRUE(column.imageCache.HasBitmap());
    // The address of the pixels is compared, not that of the Bitmap, because the memory is what
    // has to survive a repaint.
    const Color* memory = column.imageCache.GetBitmap()->Pixels().data();

    // Shorter by two cards, then longer again: each picture shows its own cards alone, though
    // it is painted over what the one before left in the same memory.
    column.MoveTopTo(2, nullptr);
    // One card of 41 rows is left, so row 71 must show bare table although the picture before
    // reached row 84.
    std::unique_ptr<Bitmap> table = Painted();
    EXPECT_EQ(column.imageCache.GetBitmap()->Pixels().data(), memory);
    EXPECT_TRUE(SameRegion(*table, 20, 30, *DrawnCard(1, 1), 0, 0, 27, 41));
    EXPECT_EQ(table->Pixel(20, 71), kUntouched);

    column.AddCard(Card(2));
    column.AddCard(Card(5));
    column.dirty = true;
    table = Painted();
    EXPECT_EQ(column.imageCache.GetBitmap()->Pixels().data(), memory);
    EXPECT_TRUE(SameRegion(*table, 20, 30, *DrawnCard(1, 1), 0, 0, 27, 4));
    EXPECT_TRUE(SameRegion(*table, 20, 34, *DrawnCard(2, 0), 0, 0, 27, 10));
    EXPECT_TRUE(SameRegion(*table, 20, 44, *DrawnCard(5, 0), 0, 0, 27, 41));
    EXPECT_EQ(table->Pixel(20, 85), kUntouched);
}

// A failed creation still clears dirty, so the second paint does not try again even though no
// failure is armed. Setting the flag is what starts a new attempt.
TEST_F(ColumnPaintTest, AFailedBitmapPaintsNothingUntilTheCardsChange) {
    EXPECT_TRUE(AllPixels(*Painted(1), kUntouched));
    EXPECT_FALSE(column.dirty);
    EXPECT_FALSE(column.imageCache.HasBitmap());
    EXPECT_TRUE(AllPixels(*Painted(), kUntouched));

    column.dirty = true;
    EXPECT_FALSE(AllPixels(*Painted(), kUntouched));
}

}  // namespace
}  // namespace quinterra
