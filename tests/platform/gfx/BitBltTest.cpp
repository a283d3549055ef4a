/*
 * Checks block copies by painting a small picture onto a red target and comparing the result, row
 * by row, with the letters expected. Most of the cases share one source whose pixels read as
 * letters, so a shifted or wrongly clipped copy shows up as the wrong letter, and an untouched
 * pixel as 'r'. The cases go from a plain copy through clipping, the viewport origin and overlap
 * to sources that are another context or a monochrome bitmap.
 */
#include "Picture.h"
#include "platform/gfx/DrawingContext.h"

#include <array>
#include <gtest/gtest.h>

namespace quinterra {
namespace {

constexpr Color kMarker = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 128, 0);
constexpr Color kDarkRed = Rgb(121, 0, 0);
const std::map<Color, char> kLegend{
    {kMarker, 'r'}, {kBlack, '#'}, {kWhite, '.'}, {kGreen, 'g'}, {kDarkRed, 'd'}};

// A 4 x 3 source whose every pixel is distinct: column a..d, row 0..2.
std::unique_ptr<Bitmap> Source() {
    std::unique_ptr<Bitmap> source = Bitmap::Create(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            source->SetPixel(x, y,
                             Rgb(10, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)));
        }
    }
    return source;
}

// Repeats the colour formula of Source(), so the two must change together. The pixel at x 2, y 1
// is Rgb(10, 2, 1) in both and reads as 'e' + 2, which is 'g'. Source colours have 10 in red where
// the marker has 255, so no letter can be confused with 'r'.
const std::map<Color, char> kSourceLegend = [] {
    std::map<Color, char> legend{{kMarker, 'r'}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            legend[Rgb(10, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y))] =
                static_cast<char>(y == 0 ? 'a' + x : (y == 1 ? 'e' + x : 'i' + x));
        }
    }
    return legend;
}();
// Source() reads as:  abcd / efgh / ijkl.

TEST(BitBlt, CopiesTheSourceRegionToTheDestination) {
    const std::unique_ptr<Bitmap> source = Source();
    const std::unique_ptr<Bitmap> target = FilledBitmap(5, 3, kMarker);
    DrawingContext dc(target.get());
    // Takes columns 1 and 2 of source rows 0 and 1, which read bc and fg, and puts them at columns
    // 2 and 3 of target rows 1 and 2.
    dc.BitBlt(2, 1, 2, 2, *source, 1, 0);
    EXPECT_EQ(Picture(*target, kSourceLegend), (std::vector<std::string>{
                                                   "rrrrr",
                                                   "rrbcr",
                                                   "rrfgr",
                                               }));
}

// When a copy loses its left or top part, source and destination must move on together. From
// source -1, -1 the first real pixel, 'a', lands at 1, 1 and not at 0, 0. With the destination at
// -2, -1, two columns and one row are skipped, so the target's corner shows 'g'. Sizes of zero or
// less paint nothing.
TEST(BitBlt, ClipsToSourceTargetAndClipRectangle) {
    struct Case {
        const char* name;
        int x, y, w, h, srcX, srcY;
        Rect clip;
        std::vector<std::string> expected;
    };
    const Rect all{0, 0, 5, 3};
    const std::vector<Case> cases{
        {"past the source's right and bottom", 1, 1, 9, 9, 2, 1, all, {"rrrrr", "rghrr", "rklrr"}},
        {"before the source's left and top", 0, 0, 4, 3, -1, -1, all, {"rrrrr", "rabcr", "refgr"}},
        {"before the target's left and top", -2, -1, 4, 3, 0, 0, all, {"ghrrr", "klrrr", "rrrrr"}},
        {"past the target's right", 3, 0, 4, 1, 0, 0, all, {"rrrab", "rrrrr", "rrrrr"}},
        {"outside the clip rectangle", 0, 0, 4, 3, 0, 0, {1, 1, 3, 5}, {"rrrrr", "rfgrr", "rjkrr"}},
        {"entirely outside the target", 6, 0, 4, 3, 0, 0, all, {"rrrrr", "rrrrr", "rrrrr"}},
        {"with no width", 0, 0, 0, 3, 0, 0, all, {"rrrrr", "rrrrr", "rrrrr"}},
        {"with a negative height", 0, 0, 4, -1, 0, 0, all, {"rrrrr", "rrrrr", "rrrrr"}},
    };
    const std::unique_ptr<Bitmap> source = Source();
    for (const Case& c : cases) {
        // A new target for each case, so that nothing painted by one case can satisfy or spoil the
        // next.
        const std::unique_ptr<Bitmap> target = FilledBitmap(5, 3, kMarker);
        DrawingContext dc(target.get());
        dc.SetClipRect(c.clip);
        dc.BitBlt(c.x, c.y, c.w, c.h, *source, c.srcX, c.srcY);
        EXPECT_EQ(Picture(*target, kSourceLegend), c.expected) << c.name;
    }
}

TEST(BitBlt, AddsTheViewportOriginToTheDestinationOnly) {
    const std::unique_ptr<Bitmap> source = Source();
    const std::unique_ptr<Bitmap> target = FilledBitmap(5, 3, kMarker);
    DrawingContext dc(target.get());
    // The origin turns destination -1, 0 into 2, 1. The source position 2, 2 stays as it is, so
    // the pixels read are 'k' and 'l'.
    dc.SetViewportOrigin({3, 1});
    dc.BitBlt(-1, 0, 2, 1, *source, 2, 2);
    EXPECT_EQ(Picture(*target, kSourceLegend), (std::vector<std::string>{
                                                   "rrrrr",
                                                   "rrklr",
                                                   "rrrrr",
                                               }));
}

TEST(BitBlt, FullFrameCopyIsExact) {
    const std::unique_ptr<Bitmap> source = Bitmap::Create(240, 268);
    for (std::size_t i = 0; i < source->Pixels().size(); ++i) {
        // The multiplier is odd, so the low 24 bits differ for all 64320 pixels, and a pixel
        // copied from the wrong place cannot match by chance.
        source->Pixels()[i] = static_cast<Color>(i * 2654435761u) & 0xffffffu;
    }
    const std::unique_ptr<Bitmap> target = Bitmap::Create(240, 268);
    DrawingContext dc(target.get());
    dc.BitBlt(0, 0, 240, 268, *source, 0, 0);
    EXPECT_TRUE(
        std::equal(source->Pixels().begin(), source->Pixels().end(), target->Pixels().begin()));
    // Moved down by one row, the frame loses its last row and keeps the target's first.
    const Color first = target->Pixel(0, 0);
    dc.BitBlt(0, 1, 240, 268, *source, 0, 0);
    EXPECT_EQ(target->Pixel(0, 0), first);
    EXPECT_EQ(target->Pixel(17, 1), source->Pixel(17, 0));
    EXPECT_EQ(target->Pixel(239, 267), source->Pixel(239, 266));
}

// The copy is two pixels wide and the source four. Read as one run of four pixels, the source
// would give fg and then hi; the expected jk needs the second row to start again at column 1 of
// source row 2.
TEST(BitBlt, TargetAsWideAsTheCopyStillReadsEachRowOfAWiderSource) {
    const std::unique_ptr<Bitmap> source = Source();
    const std::unique_ptr<Bitmap> target = FilledBitmap(2, 2, kMarker);
    DrawingContext dc(target.get());
    dc.BitBlt(0, 0, 2, 2, *source, 1, 1);
    EXPECT_EQ(Picture(*target, kSourceLegend), (std::vector<std::string>{"fg", "jk"}));
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
    // The offsets go both ways because no single copying order suits them all. Moved right by one
    // from left to right in place, a row abcd would become aaaa; moved up and left, copying from
    // the far end would spoil it instead.
    for (const Point offset : {Point{1, 1}, Point{-1, -1}, Point{1, 0}, Point{0, 1}}) {
        const std::unique_ptr<Bitmap> bitmap = Source();
        // A second, untouched copy to compare with, since the bitmap under test is both source and
        // target.
        const std::unique_ptr<Bitmap> original = Source();
        DrawingContext dc(bitmap.get());
        dc.BitBlt(offset.x, offset.y, 4, 3, *bitmap, 0, 0);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int fromX = x - offset.x;
                const int fromY = y - offset.y;
                // Pixels that the moved picture does not reach keep their old value. At offset 1,
                // 1 these are row 0 and column 0.
                const bool copied = fromX >= 0 && fromX < 4 && fromY >= 0 && fromY < 3;
                EXPECT_EQ(bitmap->Pixel(x, y),
                          copied ? original->Pixel(fromX, fromY) : original->Pixel(x, y))
                    << offset.x << "," << offset.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(BitBlt, FromAContextReadsItsTargetAtItsLogicalCoordinates) {
    const std::unique_ptr<Bitmap> source = Source();
    DrawingContext sourceDc(source.get());
    sourceDc.SetViewportOrigin({1, 1});
    const std::unique_ptr<Bitmap> target = FilledBitmap(5, 3, kMarker);
    DrawingContext dc(target.get());
    // The source context's origin turns its 0, 0 into pixel 1, 1 of its bitmap, hence 'f' and 'g'.
    dc.BitBlt(0, 0, 2, 1, sourceDc, 0, 0);
    EXPECT_EQ(Picture(*target, kSourceLegend)[0], "fgrrr");

    // A context without a target has no pixels to give, so copying from it leaves row 1 as it was.
    DrawingContext empty;
    dc.BitBlt(0, 1, 2, 1, empty, 0, 0);
    EXPECT_EQ(Picture(*target, kSourceLegend)[1], "rrrrr");
}

// A rank glyph: its 0 bits take the text colour, its 1 bits the background colour.
TEST(BitBlt, MonochromeSourcePaintsZeroBitsInTextAndOneBitsInBackground) {
    constexpr std::array<std::string_view, 3> rows{"#..#", ".##.", "#..#"};
    const std::optional<MonoBitmap> glyph = MonoBitmap::FromRows(rows);
    ASSERT_TRUE(glyph);
    const std::unique_ptr<Bitmap> target = FilledBitmap(6, 4, kMarker);
    DrawingContext dc(target.get());
    dc.SetTextColor(kDarkRed);
    dc.SetViewportOrigin({1, 0});
    // Reads glyph columns 1 to 3 of the first two rows, "..#" and "##.", and the origin puts them
    // at target column 1. No background colour has been set yet, and the picture expects white for
    // the 1 bits.
    dc.BitBlt(0, 0, 3, 2, *glyph, 1, 0);
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kGreen);
    dc.SetClipRect({0, 0, 6, 3});
    // The origin moves the copy to column 3, row 2. Its size of 9 x 9 exceeds the glyph, the
    // target ends after column 5 and the clip rectangle after row 2, which leaves the first three
    // symbols of the top glyph row: "#..".
    dc.BitBlt(2, 2, 9, 9, *glyph, 0, 0);
    EXPECT_EQ(Picture(*target, kLegend), (std::vector<std::string>{
                                             "r..drr",
                                             "rdd.rr",
                                             "rrr#gg",
                                             "rrrrrr",
                                         }));
}

}  // namespace
}  // namespace quinterra
