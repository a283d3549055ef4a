/*
 * Checks how colour and monochrome bitmaps are made, resized and refused. Bad sizes and malformed
 * pictures are reported through a null pointer, an empty optional or false, which the tests read
 * as a condition. Bitmap::FailNextCreations lets a test force such a failure; its count carries
 * over from call to call, so a test that sets it has to use it up before it ends.
 */
#include "platform/Geometry.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MonoBitmap.h"

#include <array>
#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(Bitmap, CreateRefusesSizesOutsideOneTo4096) {
    struct Case {
        int width;
        int height;
        bool made;
    };
    // Each side is tried just past its limits while the other is valid, so one side's check cannot
    // hide that the other's is missing.
    for (const Case c : {Case{0, 5, false}, Case{5, 0, false}, Case{-1, 5, false},
                         Case{5, -3, false}, Case{4097, 1, false}, Case{1, 4097, false},
                         Case{4096, 1, true}, Case{1, 4096, true}, Case{240, 268, true}}) {
        const std::unique_ptr<Bitmap> bitmap = Bitmap::Create(c.width, c.height);
        EXPECT_EQ(bitmap != nullptr, c.made) << c.width << " x " << c.height;
        if (bitmap) {
            EXPECT_EQ(bitmap->Width(), c.width);
            EXPECT_EQ(bitmap->Height(), c.height);
        }
    }
}

TEST(Bitmap, NewBitmapIsBlack) {
    const std::unique_ptr<Bitmap> bitmap = Bitmap::Create(3, 2);
    ASSERT_TRUE(bitmap);
    for (Color pixel : bitmap->Pixels()) {
        EXPECT_EQ(pixel, kBlack);
    }
}

TEST(Bitmap, ReshapeKeepsItsMemoryWhileItSufficesAndRefusesWhatCreateRefuses) {
    const std::unique_ptr<Bitmap> bitmap = Bitmap::Create(4, 4);
    ASSERT_TRUE(bitmap);
    const Color* memory = bitmap->Pixels().data();
    // None of these sizes needs more than the 16 pixels of the 4 x 4 bitmap: 6, 16 and 16. The
    // last one restores 4 x 4, which the checks after the refusals rely on.
    for (const Size size : {Size{2, 3}, Size{16, 1}, Size{4, 4}}) {
        ASSERT_TRUE(bitmap->Reshape(size.width, size.height)) << size.width << " x " << size.height;
        EXPECT_EQ(bitmap->Width(), size.width);
        EXPECT_EQ(bitmap->Height(), size.height);
        EXPECT_EQ(bitmap->Pixels().size(), static_cast<std::size_t>(size.width * size.height));
        EXPECT_EQ(bitmap->Pixels().data(), memory) << size.width << " x " << size.height;
    }

    // A size that is refused, or a failure a test asked for, leaves the bitmap as it was.
    Bitmap::FailNextCreations(1);
    // This call uses up the one failure asked for, so the sizes below are refused on their own
    // account and the later Reshape(5, 5) can succeed.
    EXPECT_FALSE(bitmap->Reshape(5, 5));
    for (const Size refused : {Size{0, 4}, Size{4, -1}, Size{4097, 1}}) {
        EXPECT_FALSE(bitmap->Reshape(refused.width, refused.height));
    }
    EXPECT_EQ(bitmap->Width(), 4);
    EXPECT_EQ(bitmap->Height(), 4);
    EXPECT_EQ(bitmap->Pixels().data(), memory);

    // Outgrown, it takes new memory, black as a new bitmap is.
    for (Color& pixel : bitmap->Pixels()) {
        // White beforehand, so that black pixels after the reshape cannot be left over from the
        // old contents.
        pixel = kWhite;
    }
    ASSERT_TRUE(bitmap->Reshape(5, 5));
    for (Color pixel : bitmap->Pixels()) {
        EXPECT_EQ(pixel, kBlack);
    }
}

TEST(Bitmap, FailNextCreationsFailsExactlyThatMany) {
    constexpr std::array<std::string_view, 1> rows{"#"};
    constexpr std::array<Bitmap::LegendEntry, 1> legend{{{'#', kBlack}}};
    // Create and FromRows draw on the same count: one call of each fails, then one of each
    // succeeds.
    Bitmap::FailNextCreations(2);
    EXPECT_FALSE(Bitmap::Create(4, 4));
    EXPECT_FALSE(Bitmap::FromRows(rows, legend));
    EXPECT_TRUE(Bitmap::Create(4, 4));
    EXPECT_TRUE(Bitmap::FromRows(rows, legend));
}

TEST(Bitmap, FromRowsLooksEveryPixelUpInTheLegend) {
    constexpr std::array<std::string_view, 2> rows{"#.r", "rr#"};
    constexpr Color red = Rgb(255, 0, 0);
    constexpr std::array<Bitmap::LegendEntry, 3> legend{{{'#', kBlack}, {'.', kWhite}, {'r', red}}};
    const std::unique_ptr<Bitmap> bitmap = Bitmap::FromRows(rows, legend);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 3);
    EXPECT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(bitmap->Pixel(0, 0), kBlack);
    EXPECT_EQ(bitmap->Pixel(1, 0), kWhite);
    EXPECT_EQ(bitmap->Pixel(2, 0), red);
    EXPECT_EQ(bitmap->Pixel(0, 1), red);
    EXPECT_EQ(bitmap->Pixel(2, 1), kBlack);
}

// The pictures fail for different reasons: a second row shorter than the first, a symbol missing
// from the legend, a row of no width, and no rows at all.
TEST(Bitmap, FromRowsRefusesMalformedPictures) {
    constexpr std::array<Bitmap::LegendEntry, 2> legend{{{'#', kBlack}, {'.', kWhite}}};
    constexpr std::array<std::string_view, 2> ragged{"#.", "#"};
    constexpr std::array<std::string_view, 2> unknownSymbol{"#.", "#x"};
    constexpr std::array<std::string_view, 1> emptyRow{""};
    EXPECT_FALSE(Bitmap::FromRows(ragged, legend));
    EXPECT_FALSE(Bitmap::FromRows(unknownSymbol, legend));
    EXPECT_FALSE(Bitmap::FromRows(emptyRow, legend));
    EXPECT_FALSE(Bitmap::FromRows({}, legend));
}

TEST(MonoBitmap, FromRowsMarksZeroBitsBySymbol) {
    constexpr std::array<std::string_view, 2> rows{"#..", ".#x"};
    // With no symbol given, '#' marks the 0 bits. Anything else is a 1 bit, even the 'x', since
    // there is no legend that could refuse it.
    const std::optional<MonoBitmap> mono = MonoBitmap::FromRows(rows);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Width(), 3);
    EXPECT_EQ(mono->Height(), 2);
    EXPECT_FALSE(mono->Bit(0, 0));
    EXPECT_TRUE(mono->Bit(1, 0));
    EXPECT_TRUE(mono->Bit(0, 1));
    EXPECT_FALSE(mono->Bit(1, 1));
    EXPECT_TRUE(mono->Bit(2, 1));

    // The same rows with '.' as the zero symbol turn the first two bits round: '#' at 0, 0 is now
    // 1 and '.' at 1, 0 is 0.
    const std::optional<MonoBitmap> dotted = MonoBitmap::FromRows(rows, '.');
    ASSERT_TRUE(dotted);
    EXPECT_TRUE(dotted->Bit(0, 0));
    EXPECT_FALSE(dotted->Bit(1, 0));
}

TEST(MonoBitmap, FromRowsRefusesMissingOrRaggedRows) {
    constexpr std::array<std::string_view, 2> ragged{"#..", "#."};
    constexpr std::array<std::string_view, 1> emptyRow{""};
    EXPECT_FALSE(MonoBitmap::FromRows(ragged));
    EXPECT_FALSE(MonoBitmap::FromRows(emptyRow));
    EXPECT_FALSE(MonoBitmap::FromRows({}));
}

}  // namespace
}  // namespace quinterra
