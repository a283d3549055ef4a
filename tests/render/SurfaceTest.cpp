/*
 * Tests that painting reaches exactly the pixels it should, for a bitmap surface, a strip of cells
 * and the table background. The copying tests fill a target with kUntouched, draw, then compare
 * every pixel, so a stray write fails as surely as a missing one. Numbered gives each source pixel
 * a colour made from its position, which exposes a wrong offset as well as a wrong size. The
 * remaining Surface tests follow the locked context: Lock opens it or hands back the open one, and
 * Unlock or a change of bitmap ends it.
 */
#include "CardPixels.h"
#include "render/ImageStrip.h"
#include "render/Surface.h"
#include "render/TableBackground.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quinterra {
namespace {

constexpr Color kInk = Rgb(200, 10, 10);

// A surface whose bitmap is w x h with pixel (x, y) coloured (10, x, y), so that every copied
// pixel tells where it came from.
Surface& Numbered(Surface& surface, int w, int h) {
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The fixed red of 10 keeps these colours apart from kUntouched, whose red is 1.
            // Coordinates must stay below 256 to survive the casts; the largest source here is 6 x
            // 4.
            bitmap->SetPixel(x, y,
                             Rgb(10, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)));
        }
    }
    surface.SetBitmap(std::move(bitmap));
    return surface;
}

TEST(SurfaceTest, WithoutBitmapLocksNothingAndPaintsNothing) {
    Surface surface;
    EXPECT_EQ(surface.Lock(), nullptr);
    std::unique_ptr<Bitmap> target = FilledBitmap(4, 4);
    DrawingContext dc(target.get());
    // A negative size asks for the whole bitmap, so this call depends on the surface noticing that
    // it has none.
    surface.Draw(dc, 0, 0, -1, -1, 0, 0);
    EXPECT_TRUE(AllPixels(*target, kUntouched));
}

TEST(SurfaceTest, LockAnswersOneContextOnTheBitmapUntilUnlock) {
    Surface surface;
    ASSERT_TRUE(surface.CreateBitmap(3, 2));
    DrawingContext* first = surface.Lock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(surface.Lock(), first);
    EXPECT_EQ(first->Target(), surface.GetBitmap());
    first->SelectBrush(Brush::Solid(kInk));
    // Without an outline, the brush alone has to fill all 3 x 2 pixels, right and bottom edges
    // included, for the colour check below to hold.
    first->SelectPen(Pen::Null());
    first->Rectangle(0, 0, 3, 2);
    surface.Unlock();
    EXPECT_TRUE(AllPixels(*surface.GetBitmap(), kInk));

    // A fresh lock starts from the defaults again.
    DrawingContext* again = surface.Lock();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->TextColor(), kBlack);
    EXPECT_EQ(again->BkColor(), kWhite);
    surface.Unlock();
}

TEST(SurfaceTest, ReplacingTheBitmapClosesTheLockedContext) {
    Surface surface;
    ASSERT_TRUE(surface.CreateBitmap(3, 2));
    ASSERT_NE(surface.Lock(), nullptr);
    ASSERT_TRUE(surface.CreateBitmap(5, 5));
    DrawingContext* dc = surface.Lock();
    ASSERT_NE(dc, nullptr);
    // The target is what tells a new context from a stale one, since a new one may land at the old
    // address.
    EXPECT_EQ(dc->Target(), surface.GetBitmap());
    surface.SetBitmap(nullptr);
    EXPECT_EQ(surface.Lock(), nullptr);
}

TEST(SurfaceTest, FailedBitmapLeavesTheSurfaceEmpty) {
    Surface surface;
    ASSERT_TRUE(surface.CreateBitmap(3, 2));
    Bitmap::FailNextCreations(1);
    // The bitmap already held has this very size, yet it must not survive: a failed creation
    // leaves no bitmap at all.
    EXPECT_FALSE(surface.CreateBitmap(3, 2));
    EXPECT_FALSE(surface.HasBitmap());
    EXPECT_EQ(surface.Lock(), nullptr);
}

TEST(SurfaceTest, DrawCopiesTheWholeBitmapOrAGivenRegion) {
    struct Case {
        const char* name;
        int w, h, srcX, srcY;
        // The size expected after clipping. In the last case a 3 x 3 region starts at (2, 1) of a
        // 4 x 3 bitmap, so only 4 - 2 = 2 columns and 3 - 1 = 2 rows remain.
        int copiedW, copiedH;
    };
    const Case cases[] = {
        {"negative size: the whole bitmap", -1, -1, 0, 0, 4, 3},
        {"a region", 2, 1, 1, 2, 2, 1},
        {"a region reaching past the bitmap is clipped", 3, 3, 2, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface;
        Numbered(surface, 4, 3);
        std::unique_ptr<Bitmap> target = FilledBitmap(8, 8);
        DrawingContext dc(target.get());
        surface.Draw(dc, 3, 4, c.w, c.h, c.srcX, c.srcY);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool copied = x >= 3 && x < 3 + c.copiedW && y >= 4 && y < 4 + c.copiedH;
                // Goes back from the target pixel to its source. For the region at (1, 2) drawn at
                // (3, 4), target pixel (4, 4) must show source pixel (2, 2), which is Rgb(10, 2,
                // 2).
                const Color expected = copied ? Rgb(10, static_cast<std::uint8_t>(c.srcX + x - 3),
                                                    static_cast<std::uint8_t>(c.srcY + y - 4))
                                              : kUntouched;
                ASSERT_EQ(target->Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(ImageStripTest, DrawCellCopiesOneCellOfARowOrAColumnOrTheWholeBitmap) {
    struct Case {
        // A cell size of 0 means the full extent of the bitmap in that direction. With cellWidth 2
        // and cellHeight 0 on the 6 x 4 bitmap, index 2 starts at x = 4 and covers 2 x 4 pixels;
        // with both 0 the index has no effect.
        int cellWidth, cellHeight, index;
        int copiedW, copiedH, firstSrcX, firstSrcY;
    };
    const Case cases[] = {
        {0, 0, 0, 6, 4, 0, 0}, {0, 0, 3, 6, 4, 0, 0},  // the whole bitmap
        {2, 0, 0, 2, 4, 0, 0}, {2, 0, 2, 2, 4, 4, 0},  // a row of cells
        {0, 1, 0, 6, 1, 0, 0}, {0, 1, 3, 6, 1, 0, 3},  // a column of cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cellWidth " << c.cellWidth << " cellHeight "
                                        << c.cellHeight << " index " << c.index);
        ImageStrip strip;
        Numbered(strip, 6, 4);
        strip.cellWidth = c.cellWidth;
        strip.cellHeight = c.cellHeight;
        std::unique_ptr<Bitmap> target = FilledBitmap(8, 6);
        DrawingContext dc(target.get());
        // Drawing at (1, 1) leaves a one-pixel margin around even the whole 6 x 4 bitmap, where an
        // overrun on any side would show.
        strip.DrawCell(dc, c.index, 1, 1);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool copied = x >= 1 && x < 1 + c.copiedW && y >= 1 && y < 1 + c.copiedH;
                EXPECT_EQ(target->Pixel(x, y),
                          copied ? Rgb(10, static_cast<std::uint8_t>(c.firstSrcX + x - 1),
                                       static_cast<std::uint8_t>(c.firstSrcY + y - 1))
                                 : kUntouched)
                    << x << "," << y;
            }
        }
    }
}

// A frame paints the table only in the parts it draws anew, and there exactly as a whole frame
// would: green inside the client rectangle and the clip, nothing anywhere else.
TEST(TableBackgroundTest, PaintsTheClientAreaGreenInsideTheClipAlone) {
    std::unique_ptr<Bitmap> frame = FilledBitmap(40, 30);
    DrawingContext dc(frame.get());
    RectList clip({2, 2, 10, 8});
    clip.Add({20, 15, 40, 30});
    // The parts must stay separate, or the gap between them, such as (15, 10), would no longer
    // test the clip.
    ASSERT_EQ(clip.Rects().size(), 2U);
    dc.SetClipRects(clip);
    // Cuts through the second clip part: (25, 20) turns green, while (35, 20) lies in the clip but
    // outside the client and keeps its colour.
    const Rect client{0, 0, 30, 25};
    PaintTable(dc, client);
    for (int y = 0; y < frame->Height(); ++y) {
        for (int x = 0; x < frame->Width(); ++x) {
            const bool inClip = std::any_of(clip.begin(), clip.end(),
                                            [&](const Rect& part) { return PtInRect(part, {x, y}); });
            const bool painted = inClip && PtInRect(client, {x, y});
            EXPECT_EQ(frame->Pixel(x, y), painted ? kTableGreen : kUntouched) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace quinterra
