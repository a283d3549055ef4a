/*
 * Draws rectangles, pattern fills and plain fills into bitmaps a few pixels wide and compares the
 * result with pictures written out as text. A test typically fills a bitmap with a marker colour,
 * draws through a DrawingContext that points at it, and reads it back through one shared legend of
 * colours to letters. The context keeps its pen, brush, colours, origin and clip between calls, so
 * a selection has to come before the drawing it should affect. The last two tests cover a context
 * without a bitmap and the values a new context starts with.
 */
#include "Picture.h"
#include "platform/gfx/DrawingContext.h"

#include <array>
#include <gtest/gtest.h>

namespace quinterra {
namespace {

// No test draws in this colour, so an r in a picture is a pixel that the drawing left alone.
constexpr Color kMarker = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 128, 0);
constexpr Color kPeach = Rgb(255, 191, 125);
const std::map<Color, char> kLegend{
    {kMarker, 'r'}, {kBlack, '#'}, {kWhite, '.'}, {kGreen, 'g'}, {kPeach, 'p'}};

TEST(Rectangle, DefaultPenOutlinesAndDefaultBrushFillsWhite) {
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(7, 5, kMarker);
    DrawingContext dc(bitmap.get());
    // Right and bottom are exclusive: (1, 1)-(6, 5) covers columns 1 to 5 and rows 1 to 4. The
    // outline lies inside those bounds, which leaves 3 x 2 pixels for the white brush.
    dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(*bitmap, kLegend), (std::vector<std::string>{
                                             "rrrrrrr",
                                             "r#####r",
                                             "r#...#r",
                                             "r#...#r",
                                             "r#####r",
                                         }));
}

TEST(Rectangle, WidePenCoversTheOutermostRings) {
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(8, 7, kMarker);
    DrawingContext dc(bitmap.get());
    dc.SelectPen(Pen::Solid(kGreen, 2));
    dc.SelectBrush(Brush::Solid(kWhite));
    // The wide pen grows inwards: 7 x 6 less two pixels at either side leaves 3 x 2 for the brush.
    // Column 7 and row 6 lie on the exclusive edges and keep the marker.
    dc.Rectangle(0, 0, 7, 6);
    EXPECT_EQ(Picture(*bitmap, kLegend), (std::vector<std::string>{
                                             "gggggggr",
                                             "gggggggr",
                                             "gg...ggr",
                                             "gg...ggr",
                                             "gggggggr",
                                             "gggggggr",
                                             "rrrrrrrr",
                                         }));
    // A pen as wide as half the rectangle leaves no inside.
    dc.SelectPen(Pen::Solid(kBlack, 3));
    // 5 - 2 * 3 is below zero and 6 - 2 * 3 is zero, so even the middle rows 2 and 3 are black
    // through column 4. The green in columns 5 and 6 is left from the first rectangle.
    dc.Rectangle(0, 0, 5, 6);
    EXPECT_EQ(Picture(*bitmap, kLegend)[2], "#####ggr");
    EXPECT_EQ(Picture(*bitmap, kLegend)[3], "#####ggr");
}

TEST(Rectangle, NullPenFillsTheWholeRectangleAndNullBrushLeavesTheInside) {
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(6, 4, kMarker);
    DrawingContext dc(bitmap.get());
    dc.SelectPen(Pen::Null());
    dc.SelectBrush(Brush::Solid(kGreen));
    // Without an outline the brush reaches the outer pixels: columns 0 to 5 of rows 0 to 2 turn
    // green, and row 3 stays marker.
    dc.Rectangle(0, 0, 6, 3);
    dc.SelectPen(Pen::Solid(kBlack));
    dc.SelectBrush(Brush::Null());
    // Drawn over the green so that the untouched inside, columns 3 and 4 of rows 1 and 2, can be
    // told from a white fill.
    dc.Rectangle(2, 0, 6, 4);
    EXPECT_EQ(Picture(*bitmap, kLegend), (std::vector<std::string>{
                                             "gg####",
                                             "gg#gg#",
                                             "gg#gg#",
                                             "rr####",
                                         }));
}

TEST(Rectangle, FollowsTheViewportOriginAndStaysInsideTargetAndClip) {
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(6, 5, kMarker);
    DrawingContext dc(bitmap.get());
    dc.SetViewportOrigin({2, 1});
    // Logical (-4, -3)-(2, 2) lands on device (-2, -2)-(4, 3): only its lower right part shows.
    dc.Rectangle(-4, -3, 2, 2);
    dc.SetViewportOrigin({0, 0});
    dc.SetClipRect({0, 3, 6, 5});
    dc.Rectangle(3, 1, 9, 9);
    // The first rectangle shows its right edge in column 3 and its bottom edge in row 2; its left
    // and top edges fall off the bitmap and are not redrawn along the border. The clip keeps rows
    // 3 and 4 of the second, so its top edge in row 1 is missing.
    EXPECT_EQ(Picture(*bitmap, kLegend), (std::vector<std::string>{
                                             "...#rr",
                                             "...#rr",
                                             "####rr",
                                             "rrr#..",
                                             "rrr#..",
                                         }));
}

TEST(Rectangle, SwappedCornersDrawTheSameRectangle) {
    const std::unique_ptr<Bitmap> expected = FilledBitmap(5, 5, kMarker);
    const std::unique_ptr<Bitmap> swapped = FilledBitmap(5, 5, kMarker);
    DrawingContext(expected.get()).Rectangle(1, 1, 4, 5);
    // The corners must be put in order before the right and bottom edges are taken as exclusive;
    // otherwise the picture would shift by a pixel.
    DrawingContext(swapped.get()).Rectangle(4, 5, 1, 1);
    EXPECT_EQ(Picture(*swapped, kLegend), Picture(*expected, kLegend));
}

// The card back: a 6 x 6 dot pattern, peach background, black text colour.
TEST(PatternBrush, PaintsZeroBitsInTextColourAndOneBitsInBackground) {
    // A # cell comes out in the text colour, left at its default black here, and a dot in the
    // background colour.
    constexpr std::array<std::string_view, 6> dots{"#.#.#.", "......", "#.#.#.",
                                                   "......", "#.#.#.", "......"};
    const std::optional<MonoBitmap> pattern = MonoBitmap::FromRows(dots);
    ASSERT_TRUE(pattern);
    const std::unique_ptr<Bitmap> back = FilledBitmap(27, 41, kMarker);
    DrawingContext dc(back.get());
    dc.SetBkColor(kPeach);
    const Brush old = dc.SelectBrush(Brush::Pattern(*pattern));
    dc.Rectangle(0, 0, 27, 41);
    dc.SelectBrush(old);
    const std::vector<std::string> picture = Picture(*back, kLegend);
    EXPECT_EQ(picture[0], std::string(27, '#'));
    EXPECT_EQ(picture[1], "#" + std::string(25, 'p') + "#");
    // The outline hides column 0 but does not shift the pattern: the dots stay on the even
    // columns, counted from the bitmap's edge and not from the inside of the outline. Row 38 looks
    // the same because 38 % 6 is 2.
    EXPECT_EQ(picture[2], "#p#p#p#p#p#p#p#p#p#p#p#p#p#");
    EXPECT_EQ(picture[3], picture[1]);
    EXPECT_EQ(picture[38], picture[2]);
    EXPECT_EQ(picture[40], std::string(27, '#'));
}

TEST(PatternBrush, RepeatsFromTheTargetOriginWhateverTheViewport) {
    constexpr std::array<std::string_view, 2> rows{"#..", "..."};
    const std::optional<MonoBitmap> pattern = MonoBitmap::FromRows(rows);
    ASSERT_TRUE(pattern);
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(7, 3, kMarker);
    DrawingContext dc(bitmap.get());
    dc.SetTextColor(kGreen);
    dc.SetViewportOrigin({1, 0});
    dc.SelectPen(Pen::Null());
    dc.SelectBrush(Brush::Pattern(*pattern));
    // Covers device columns 1 to 6. The pattern is three wide and still counts from device column
    // 0, so its dots land on columns 3 and 6; if it moved with the viewport they would be on 1 and
    // 4.
    dc.Rectangle(0, 0, 6, 3);
    EXPECT_EQ(Picture(*bitmap, kLegend), (std::vector<std::string>{
                                             "r..g..g",
                                             "r......",
                                             "r..g..g",
                                         }));
}

TEST(PatternBrush, OutlivesThePatternBitmap) {
    Brush brush;
    {
        constexpr std::array<std::string_view, 1> rows{"#."};
        // The temporary bitmap is gone at the end of this statement, so the brush has to keep the
        // pattern alive itself.
        brush = Brush::Pattern(*MonoBitmap::FromRows(rows));
    }
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(4, 1, kMarker);
    DrawingContext dc(bitmap.get());
    dc.FillRect({0, 0, 4, 1}, brush);
    EXPECT_EQ(Picture(*bitmap, kLegend)[0], "#.#.");
}

TEST(FillRect, FillsWithTheGivenBrushAndNoOutline) {
    const std::unique_ptr<Bitmap> bitmap = FilledBitmap(5, 3, kMarker);
    DrawingContext dc(bitmap.get());
    dc.SetViewportOrigin({1, 1});
    // Lands on device (1, 1)-(4, 6) and is cut off at the last row. The default black pen is
    // selected, yet no outline appears.
    dc.FillRect({0, 0, 3, 5}, Brush::Solid(kGreen));
    // A null brush paints nothing, so device pixel (1, 1) stays green.
    dc.FillRect({0, 0, 1, 1}, Brush::Null());
    EXPECT_EQ(Picture(*bitmap, kLegend), (std::vector<std::string>{
                                             "rrrrr",
                                             "rgggr",
                                             "rgggr",
                                         }));
}

TEST(DrawingContext, WithoutTargetEveryOperationDoesNothing) {
    DrawingContext dc;
    const std::unique_ptr<Bitmap> source = FilledBitmap(4, 4, kMarker);
    constexpr std::array<std::string_view, 1> rows{"#."};
    dc.Rectangle(0, 0, 4, 4);
    dc.FillRect({0, 0, 4, 4}, Brush::Solid(kGreen));
    dc.BitBlt(0, 0, 4, 4, *source, 0, 0);
    dc.BitBlt(0, 0, 2, 1, *MonoBitmap::FromRows(rows), 0, 0);
    Rect rect{0, 0, 50, 20};
    EXPECT_EQ(dc.DrawText("Menu", rect, DT_LEFT), 0);
    EXPECT_EQ(dc.Target(), nullptr);

    // Selecting a bitmap later draws into it; selecting none again answers it back.
    EXPECT_EQ(dc.SelectBitmap(source.get()), nullptr);
    dc.Rectangle(0, 0, 4, 4);
    EXPECT_EQ(source->Pixel(0, 0), kBlack);
    EXPECT_EQ(dc.SelectBitmap(nullptr), source.get());
}

// The first call of each setter on a new context also pins its default, and no bitmap is needed
// for that.
TEST(DrawingContext, SettersAnswerThePreviousValues) {
    DrawingContext dc;
    EXPECT_EQ(dc.SetTextColor(kGreen), kBlack);
    EXPECT_EQ(dc.SetBkColor(kPeach), kWhite);
    EXPECT_EQ(dc.SetBkMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
    EXPECT_EQ(dc.SetViewportOrigin({3, 4}), (Point{0, 0}));
    EXPECT_EQ(dc.SetViewportOrigin({0, 0}), (Point{3, 4}));
    const Pen pen = dc.SelectPen(Pen::Null());
    EXPECT_FALSE(pen.IsNull());
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.LineColor(), kBlack);
    const Brush brush = dc.SelectBrush(Brush::Null());
    EXPECT_FALSE(brush.IsNull());
    EXPECT_FALSE(brush.IsPattern());
    EXPECT_EQ(brush.SolidColor(), kWhite);
}

}  // namespace
}  // namespace quinterra
