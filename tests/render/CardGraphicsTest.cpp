/*
 * Checks card pictures pixel by pixel: the 27 x 41 faces, the back, and what drawing a card puts
 * on a bitmap. Faces are kept in one tall strip and composed there from the glyphs when first
 * drawn, so what a draw yields depends on whether the graphics are initialized and which faces
 * were drawn earlier. The last fixture starts without any pictures, to test drawing before
 * initialization and recovery from bitmaps that could not be created.
 */
#include "CardPixels.h"
#include "render/CardGlyphs.h"
#include "render/CardGraphics.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

// Ranks count from 0 for the ace, so the ten is 9.
constexpr int kTen = 9;

// The 7 x 8 suit cell as it lands on a white card.
std::unique_ptr<Bitmap> SuitCell(int cell) {
    // Copies one cell out of the glyph sheet, so that it can be compared with a region of a face.
    const std::unique_ptr<Bitmap> glyphs = LoadSuitGlyphs();
    std::unique_ptr<Bitmap> out = Bitmap::Create(kSuitGlyphWidth, kSuitGlyphHeight);
    DrawingContext dc(out.get());
    dc.BitBlt(0, 0, kSuitGlyphWidth, kSuitGlyphHeight, *glyphs, cell * kSuitGlyphWidth, 0);
    return out;
}

// The face of code as the strip holds it.
std::unique_ptr<Bitmap> Face(int code) {
    return DrawnCard(code, 0);
}

using CardFaceTest = CardGraphicsTest;

TEST_F(CardFaceTest, FaceStripHoldsFiftyTwoCellsEndingAtItsBottomEdge) {
    const Bitmap* strip = FaceStrip().GetBitmap();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Width(), 27);
    // The cells lie one below the other in code order: card c takes the 41 rows from c * 41.
    EXPECT_EQ(strip->Height(), 52 * 41);
    EXPECT_EQ(FaceStrip().cellWidth, 0);
    EXPECT_EQ(FaceStrip().cellHeight, 41);
    // The king of diamonds' bottom outline is the strip's last row.
    const std::unique_ptr<Bitmap> king = Face(51);
    // The king is drawn just above because a face enters the strip only when first drawn. Its cell
    // covers rows 2091 to 2131.
    EXPECT_TRUE(SameRegion(*strip, 0, 51 * 41, *king, 0, 0, 27, 41));
    for (int x = 0; x < 27; ++x) {
        ASSERT_EQ(strip->Pixel(x, 52 * 41 - 1), kBlack) << x;
    }
}

TEST_F(CardFaceTest, EveryFaceIsAnOutlinedWhiteCardWithItsSuitsAtTheFourPoints) {
    for (int code = 0; code < 52; ++code) {
        SCOPED_TRACE(code);
        // A code is suit * 13 + rank, with the suits in the order of the glyph cells: spade, club,
        // heart, diamond.
        const int suit = code / 13;
        const int rank = code % 13;
        const std::unique_ptr<Bitmap> face = Face(code);
        for (int x = 0; x < 27; ++x) {
            ASSERT_EQ(face->Pixel(x, 0), kBlack);
            ASSERT_EQ(face->Pixel(x, 40), kBlack);
        }
        for (int y = 0; y < 41; ++y) {
            ASSERT_EQ(face->Pixel(0, y), kBlack);
            ASSERT_EQ(face->Pixel(26, y), kBlack);
        }
        EXPECT_EQ(face->Pixel(13, 13), kWhite) << "the middle stays blank";

        const std::unique_ptr<Bitmap> upright = SuitCell(suit);
        // The turned cells 4 to 6 follow the four upright ones; the diamond has none and uses its
        // own cell 3.
        const std::unique_ptr<Bitmap> turned = SuitCell(suit == 3 ? 3 : suit + 4);
        EXPECT_TRUE(SameRegion(*face, 11, 3, *upright, 0, 0, 7, 8)) << "top";
        EXPECT_TRUE(SameRegion(*face, 3, 17, *upright, 0, 0, 7, 8)) << "left";
        EXPECT_TRUE(SameRegion(*face, 17, 17, *turned, 0, 0, 7, 8)) << "right";
        // The turned rank begins at column 17. A sign at 10 ends at column 16, right beside it,
        // and the ten has ink in its outermost columns; at 8 the sign ends at 14 and leaves a gap
        // of two.
        const int bottomX = rank == kTen ? 8 : 10;
        EXPECT_TRUE(SameRegion(*face, bottomX, 30, *turned, 0, 0, 7, 8)) << "bottom";
    }
}

TEST_F(CardFaceTest, TheTensBottomSuitStandsTwoPixelsFurtherLeft) {
    for (int suit = 0; suit < 4; ++suit) {
        const std::unique_ptr<Bitmap> ten = Face(suit * 13 + kTen);
        const std::unique_ptr<Bitmap> nine = Face(suit * 13 + kTen - 1);
        const std::unique_ptr<Bitmap> turned = SuitCell(suit == 3 ? 3 : suit + 4);
        // Each card is tested at the other's position, so the match in the test above cannot hold
        // for both places at once.
        EXPECT_FALSE(SameRegion(*ten, 10, 30, *turned, 0, 0, 7, 8)) << suit;
        EXPECT_FALSE(SameRegion(*nine, 8, 30, *turned, 0, 0, 7, 8)) << suit;
    }
}

TEST_F(CardFaceTest, RanksStandTopLeftAndTurnedBottomRightInTheSuitsInk) {
    const std::optional<MonoBitmap> ranks = LoadRankGlyphs();
    for (int code = 0; code < 52; ++code) {
        SCOPED_TRACE(code);
        const int rank = code % 13;
        // Codes from 26 up are hearts and diamonds.
        const Color ink = code >= 26 ? Rgb(121, 0, 0) : kBlack;
        const std::unique_ptr<Bitmap> face = Face(code);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int glyphX = rank * 9 + x;
                ASSERT_EQ(face->Pixel(1 + x, 3 + y), ranks->Bit(glyphX, y) ? kWhite : ink)
                    << "top left " << x << "," << y;
                // The turned rank comes from the lower half of the glyph sheet, hence 9 + y. Its
                // place at (17, 29) mirrors (1, 3) in a card of 27 x 41: 26 - 1 - 8 = 17 and 40 -
                // 3 - 8 = 29.
                ASSERT_EQ(face->Pixel(17 + x, 29 + y), ranks->Bit(glyphX, 9 + y) ? kWhite : ink)
                    << "bottom right " << x << "," << y;
            }
        }
    }
}

TEST_F(CardFaceTest, RenderFaceComposesAtTheGivenCornerAndRestoresTheContext) {
    std::unique_ptr<Bitmap> target = FilledBitmap(40, 50);
    DrawingContext dc(target.get());
    dc.SetViewportOrigin({2, 1});
    // An unusual text colour, so that a context left with the colour of the ink would be noticed.
    dc.SetTextColor(kUntouched);
    RenderFace(27, dc, 5, 4);
    // The viewport origin is added to the given corner: 2 + 5 = 7 across and 1 + 4 = 5 down. The
    // pixels just left of and above that point must stay as they were.
    EXPECT_TRUE(SameRegion(*target, 7, 5, *Face(27), 0, 0, 27, 41));
    EXPECT_EQ(target->Pixel(6, 5), kUntouched);
    EXPECT_EQ(target->Pixel(7, 4), kUntouched);
    EXPECT_EQ(dc.ViewportOrigin(), (Point{2, 1}));
    EXPECT_EQ(dc.TextColor(), kUntouched);
    EXPECT_EQ(dc.BkColor(), kWhite);
}

TEST_F(CardFaceTest, BackIsPeachWithADotGridAndABlackOutline) {
    const Bitmap* back = BackImage().GetBitmap();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Width(), 27);
    ASSERT_EQ(back->Height(), 41);
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 27; ++x) {
            // The outline covers the dots and the peach alike; inside it a pixel is black where
            // both x and y are even.
            const bool edge = x == 0 || y == 0 || x == 26 || y == 40;
            const bool dot = x % 2 == 0 && y % 2 == 0;
            ASSERT_EQ(back->Pixel(x, y), edge || dot ? kBlack : Rgb(255, 191, 125))
                << x << "," << y;
        }
    }
}

TEST_F(CardFaceTest, DrawCardPaintsFacesBacksOrNothing) {
    const std::unique_ptr<Bitmap> blank = FilledBitmap(27, 41);
    const Bitmap& back = *BackImage().GetBitmap();
    struct Case {
        int code, faceDown;
        const Bitmap* expected;
    };
    // Composed by RenderFace directly, so DrawCard is compared with a picture it did not make
    // itself.
    const std::unique_ptr<Bitmap> aceOfSpades = Bitmap::Create(27, 41);
    {
        DrawingContext dc(aceOfSpades.get());
        RenderFace(0, dc, 0, 0);
    }
    // Codes run from 0 to 51. Both -1 and 52 leave the target untouched, and -1 does so face down
    // too, although the back needs no code.
    const Case cases[] = {
        {0, 0, aceOfSpades.get()}, {0, 1, &back},        {51, 1, &back},
        {-1, 0, blank.get()},      {-1, 1, blank.get()}, {52, 0, blank.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " faceDown " << c.faceDown);
        const std::unique_ptr<Bitmap> drawn = DrawnCard(c.code, c.faceDown);
        EXPECT_TRUE(SameRegion(*drawn, 0, 0, *c.expected, 0, 0, 27, 41));
    }
}

TEST_F(CardFaceTest, FreeCardGraphicsKeepsTheStripTheBackAndTheFacesDrawnSoFar) {
    const Bitmap* strip = FaceStrip().GetBitmap();
    // Drawn before the release so that its face is already in the strip; 37 is 2 * 13 + 11. Face
    // 38, the king, is left undrawn on purpose.
    const std::unique_ptr<Bitmap> queenOfHearts = Face(37);
    FreeCardGraphics();
    // The same pointer: the strip was kept, not thrown away and built anew.
    EXPECT_EQ(FaceStrip().GetBitmap(), strip);
    EXPECT_TRUE(BackImage().HasBitmap());
    EXPECT_TRUE(SameRegion(*DrawnCard(0, 1), 0, 0, *BackImage().GetBitmap(), 0, 0, 27, 41));
    EXPECT_TRUE(SameRegion(*Face(37), 0, 0, *queenOfHearts, 0, 0, 27, 41));
    // Without its glyphs a face never drawn cannot be composed; the next start composes it.
    EXPECT_TRUE(AllPixels(*Face(38), kUntouched));
    // Starting again brings the glyphs back, so face 38 can now be composed, and the faces already
    // in the strip keep their pixels.
    InitCardGraphics();
    EXPECT_FALSE(AllPixels(*Face(38), kUntouched));
    EXPECT_TRUE(SameRegion(*Face(37), 0, 0, *queenOfHearts, 0, 0, 27, 41));
}

// Resets before each test, since pictures made by an earlier test would otherwise still be there,
// and again afterwards so that none are passed on.
class CardGraphicsLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCardGraphics(); }
    void TearDown() override { ResetCardGraphics(); }
};

TEST_F(CardGraphicsLifecycleTest, BeforeInitDrawCardPaintsNothing) {
    EXPECT_TRUE(AllPixels(*DrawnCard(5, 0), kUntouched));
    EXPECT_TRUE(AllPixels(*DrawnCard(5, 1), kUntouched));
}

TEST_F(CardGraphicsLifecycleTest, PicturesThatCannotBeMadeStayEmptyAndTheNextInitMakesThem) {
    // The suit glyphs, the back and the strip.
    Bitmap::FailNextCreations(3);
    InitCardGraphics();
    EXPECT_FALSE(FaceStrip().HasBitmap());
    EXPECT_FALSE(BackImage().HasBitmap());
    // With neither strip nor back, drawing leaves the target alone instead of failing.
    EXPECT_TRUE(AllPixels(*DrawnCard(5, 0), kUntouched));
    EXPECT_TRUE(AllPixels(*DrawnCard(5, 1), kUntouched));

    // The three failures are used up. This call has to try each missing picture again and not take
    // the first call as having done the work.
    InitCardGraphics();
    EXPECT_TRUE(FaceStrip().HasBitmap());
    EXPECT_TRUE(BackImage().HasBitmap());
}

}  // namespace
}  // namespace quinterra
