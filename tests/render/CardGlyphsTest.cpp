/*
 * Checks the small bitmaps from which card faces and backs are built: suit signs in colour, ranks
 * in one bit per pixel, and a dot pattern. Each sheet is a row of equal cells, so a cell is found
 * by multiplying its index by the cell width. The helpers compare two cells pixel by pixel, either
 * as a half turn of each other or over the top rows that stay visible on a covered card.
 */
#include "render/CardGlyphs.h"

#include <gtest/gtest.h>
#include <set>

namespace quinterra {
namespace {

constexpr Color kGrey = Rgb(128, 128, 128);
constexpr Color kDarkRed = Rgb(128, 0, 0);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kLightGrey = Rgb(192, 192, 192);

// A covered face-up card shows its top 9 pixels in a Spider column (10 in FreeCell and
// Klondike). The glyphs stand 3 pixels down, under the outline and the margin, so a strip shows
// their top 6 rows, and those must tell every rank and every suit apart.
constexpr int kStripGlyphRows = 9 - 3;
// Of the 42 pixels in a suit strip (7 x 6) or the 54 in a rank strip (9 x 6), at least this many
// must differ.
constexpr int kStripMinDifference = 6;

constexpr const char* kRankNames[] = {"A", "2", "3",  "4", "5", "6", "7",
                                      "8", "9", "10", "J", "Q", "K"};
constexpr const char* kSuitNames[] = {"spade", "club", "heart", "diamond"};

// The exact set of colours in one cell. Comparing it with an expected set catches a missing colour
// as well as a stray one.
std::set<Color> CellColors(const Bitmap& glyphs, int cell) {
    std::set<Color> colors;
    for (int y = 0; y < kSuitGlyphHeight; ++y) {
        for (int x = 0; x < kSuitGlyphWidth; ++x) {
            colors.insert(glyphs.Pixel(cell * kSuitGlyphWidth + x, y));
        }
    }
    return colors;
}

// Whether suit cell b is cell a turned by 180 degrees.
bool SuitCellTurned(const Bitmap& glyphs, int a, int b) {
    // A half turn takes pixel (x, y) to (width - 1 - x, height - 1 - y), so the top left corner is
    // compared with the bottom right. With a equal to b this asks whether the cell looks the same
    // upside down.
    for (int y = 0; y < kSuitGlyphHeight; ++y) {
        for (int x = 0; x < kSuitGlyphWidth; ++x) {
            if (glyphs.Pixel(a * kSuitGlyphWidth + x, y) !=
                glyphs.Pixel(b * kSuitGlyphWidth + kSuitGlyphWidth - 1 - x,
                             kSuitGlyphHeight - 1 - y)) {
                return false;
            }
        }
    }
    return true;
}

// How many of the pixels in the top rows of the two upright suit cells differ in colour.
int SuitStripDifference(const Bitmap& glyphs, int a, int b) {
    int differing = 0;
    for (int y = 0; y < kStripGlyphRows; ++y) {
        for (int x = 0; x < kSuitGlyphWidth; ++x) {
            if (glyphs.Pixel(a * kSuitGlyphWidth + x, y) !=
                glyphs.Pixel(b * kSuitGlyphWidth + x, y)) {
                ++differing;
            }
        }
    }
    return differing;
}

// The same for two upright rank cells.
int RankStripDifference(const MonoBitmap& ranks, int a, int b) {
    int differing = 0;
    for (int y = 0; y < kStripGlyphRows; ++y) {
        for (int x = 0; x < kRankGlyphWidth; ++x) {
            if (ranks.Bit(a * kRankGlyphWidth + x, y) != ranks.Bit(b * kRankGlyphWidth + x, y)) {
                ++differing;
            }
        }
    }
    return differing;
}

TEST(CardGlyphsTest, SuitGlyphsHoldFourUprightAndThreeTurnedCellsInTheirColours) {
    const std::unique_ptr<Bitmap> glyphs = LoadSuitGlyphs();
    ASSERT_NE(glyphs, nullptr);
    // Seven cells of 7 pixels: four upright, then the turned spade, club and heart.
    EXPECT_EQ(glyphs->Width(), 49);
    EXPECT_EQ(glyphs->Height(), 8);
    struct Turn {
        int upright, turned;
    };
    // The diamond serves both ways.
    const Turn turns[] = {{0, 4}, {1, 5}, {2, 6}, {3, 3}};
    for (const Turn& turn : turns) {
        EXPECT_TRUE(SuitCellTurned(*glyphs, turn.upright, turn.turned)) << kSuitNames[turn.upright];
    }
    // The first three signs look different upside down; otherwise their turned cells would be
    // superfluous.
    for (int cell = 0; cell < 3; ++cell) {
        EXPECT_FALSE(SuitCellTurned(*glyphs, cell, cell)) << "cell " << cell << " needs its turn";
    }
    const std::set<Color> black{kWhite, kBlack, kGrey};
    const std::set<Color> red{kWhite, kDarkRed, kRed, kLightGrey};
    EXPECT_EQ(CellColors(*glyphs, 0), black);
    EXPECT_EQ(CellColors(*glyphs, 1), black);
    EXPECT_EQ(CellColors(*glyphs, 2), red);
    EXPECT_EQ(CellColors(*glyphs, 3), red);
}

TEST(CardGlyphsTest, RankGlyphsHoldThirteenCellsUprightAndTurned) {
    const std::optional<MonoBitmap> ranks = LoadRankGlyphs();
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->Width(), 117);
    // Two rows of 9 pixels: the upright ranks above, the turned ones below.
    EXPECT_EQ(ranks->Height(), 18);
    for (int rank = 0; rank < 13; ++rank) {
        SCOPED_TRACE(rank);
        int ink = 0;
        for (int y = 0; y < kRankGlyphHeight; ++y) {
            for (int x = 0; x < kRankGlyphWidth; ++x) {
                const bool upright = ranks->Bit(rank * kRankGlyphWidth + x, y);
                // Counted back from the bottom right of the cell, so y = 0 of the upright rank
                // meets row 17 of the sheet.
                const bool turned = ranks->Bit(rank * kRankGlyphWidth + kRankGlyphWidth - 1 - x,
                                               2 * kRankGlyphHeight - 1 - y);
                ASSERT_EQ(upright, turned) << x << "," << y;
                // A zero bit is ink and a one bit is background.
                ink += upright ? 0 : 1;
            }
        }
        // A blank cell equals its own half turn and would pass the comparison above.
        EXPECT_GT(ink, 0);
    }
    // The "10" spans the whole cell: ink in its first and its last column.
    auto columnHasInk = [&](int x) {
        for (int y = 0; y < kRankGlyphHeight; ++y) {
            if (!ranks->Bit(x, y)) {
                return true;
            }
        }
        return false;
    };
    // The "10" is cell 9, so its columns are 81 to 89.
    EXPECT_TRUE(columnHasInk(9 * kRankGlyphWidth));
    EXPECT_TRUE(columnHasInk(9 * kRankGlyphWidth + 8));
}

TEST(CardGlyphsTest, EveryTwoSuitsDifferInTheRowsACoveredCardShows) {
    const std::unique_ptr<Bitmap> glyphs = LoadSuitGlyphs();
    ASSERT_NE(glyphs, nullptr);
    for (int a = 0; a < 4; ++a) {
        // Starting at a + 1 visits each pair once and never compares a suit with itself, which
        // would differ in 0 pixels.
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_GE(SuitStripDifference(*glyphs, a, b), kStripMinDifference)
                << kSuitNames[a] << " and " << kSuitNames[b];
        }
    }
}

TEST(CardGlyphsTest, EveryTwoRanksDifferInTheRowsACoveredCardShows) {
    const std::optional<MonoBitmap> ranks = LoadRankGlyphs();
    ASSERT_TRUE(ranks);
    for (int a = 0; a < 13; ++a) {
        for (int b = a + 1; b < 13; ++b) {
            EXPECT_GE(RankStripDifference(*ranks, a, b), kStripMinDifference)
                << kRankNames[a] << " and " << kRankNames[b];
        }
    }
}

TEST(CardGlyphsTest, DotPatternHasZeroBitsAtEverySecondPixelOfEverySecondRow) {
    const std::optional<MonoBitmap> dots = LoadDotPattern();
    ASSERT_TRUE(dots);
    ASSERT_EQ(dots->Width(), 6);
    ASSERT_EQ(dots->Height(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Zero only where both x and y are even: 9 of the 36 pixels.
            EXPECT_EQ(dots->Bit(x, y), !(x % 2 == 0 && y % 2 == 0)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace quinterra
