/*
 * Checks a pile's contents, its hit testing, its dirty flag and the picture it paints. Codes and
 * Fill turn piles into lists of card codes and back, bottom card first, so that expectations read
 * as plain lists. Tests that care about the dirty flag clear it after filling, so that its later
 * value tells what the call under test did. PilePaintTest draws a pile on a small bitmap and
 * compares pixels, and can make bitmap creation fail to show when a pile asks for a new one.
 */
#include "../render/CardPixels.h"
#include "cards/Pile.h"
#include "cards/WastePile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// Index 0 is the bottom card and the last entry the top one. Only codes are compared, so a wrong
// faceDown needs a check of its own.
std::vector<int> Codes(const Pile& pile) {
    std::vector<int> codes;
    for (const Card& card : pile.cards) {
        codes.push_back(card.code);
    }
    return codes;
}

// Cards go in one by one and face up, so the last code listed ends on top.
void Fill(Pile& pile, const std::vector<int>& codes) {
    for (int code : codes) {
        pile.AddCard(Card(code));
    }
}

TEST(PileTest, StartsEmptyAtTheOriginWithItsFlags) {
    const Pile pile;
    EXPECT_TRUE(pile.IsEmpty());
    // Room for 52 cards is reserved up front, so a pile can take a whole deck without
    // reallocating.
    EXPECT_GE(pile.cards.capacity(), 52u);
    EXPECT_TRUE(pile.dirty);
    EXPECT_TRUE(pile.drawEmpty);
    EXPECT_FALSE(pile.floating);
    EXPECT_TRUE(pile.dropTarget);
    EXPECT_EQ(pile.id, 0u);
    Rect rect;
    pile.GetRect(rect);
    // Even without cards the pile covers one card, 27 x 41. Right and bottom are exclusive.
    EXPECT_EQ(rect, (Rect{0, 0, 27, 41}));
}

TEST(PileTest, MoveTopToKeepsTheOrderOfTheMovedCards) {
    struct Case {
        const char* name;
        std::vector<int> source;
        int n;
        std::vector<int> sourceAfter;
        std::vector<int> destAfter;
    };
    const Case cases[] = {
        {"the top card", {1, 2, 3}, 1, {1, 2}, {40, 3}},
        {"two cards in order", {1, 2, 3}, 2, {1}, {40, 2, 3}},
        {"more cards than there are", {1, 2}, 3, {}, {40, 1, 2}},
        {"a count below one moves nothing", {1, 2}, 0, {1, 2}, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pile source;
        Pile dest;
        Fill(source, c.source);
        Fill(dest, {40});
        // Filling may have touched the flags; cleared here, they can only be set again by the
        // move.
        source.dirty = false;
        dest.dirty = false;
        source.MoveTopTo(c.n, &dest);
        EXPECT_EQ(Codes(source), c.sourceAfter);
        EXPECT_EQ(Codes(dest), c.destAfter);
        // This holds for the count of 0 as well: as long as the source has cards, both piles are
        // marked even if none of them moves.
        EXPECT_TRUE(source.dirty);
        EXPECT_TRUE(dest.dirty);
    }
}

// An empty source is the one case here that leaves both flags alone, so neither pile repaints for
// a move that had nothing to take.
TEST(PileTest, MoveTopToFromAnEmptyPileChangesNothing) {
    Pile source;
    Pile dest;
    Fill(dest, {40});
    source.dirty = false;
    dest.dirty = false;
    source.MoveTopTo(2, &dest);
    EXPECT_EQ(Codes(dest), std::vector<int>{40});
    EXPECT_FALSE(source.dirty);
    EXPECT_FALSE(dest.dirty);
}

// A null destination is allowed: the cards leave the source and go nowhere.
TEST(PileTest, MoveTopToNowhereDiscardsTheCards) {
    Pile source;
    Fill(source, {1, 2, 3});
    source.MoveTopTo(2, nullptr);
    EXPECT_EQ(Codes(source), std::vector<int>{1});
}

TEST(PileTest, MovedCardsArriveThroughTheDestinationsAddCard) {
    Pile source;
    Fill(source, {1, 2, 3, 4});
    WastePile waste;
    waste.maxVisible = 3;
    // The batch starts the count at 0, so the two cards moved next make it 2. MoveAllTo then
    // brings the remaining two: the first makes 3, the limit, and the second starts again at 1.
    // Cards pushed straight into the waste's vector would leave the count unchanged.
    waste.BeginBatch();
    source.MoveTopTo(2, &waste);
    EXPECT_EQ(waste.visibleCount, 2);
    source.MoveAllTo(&waste, true);
    EXPECT_EQ(waste.visibleCount, 1) << "the fourth card restarts the fan";
}

TEST(PileTest, MoveAllToKeepsOrReversesTheOrder) {
    struct Case {
        bool keepOrder;
        std::vector<int> destAfter;
    };
    // Without keepOrder the result is that of taking cards off the top one at a time: 3 goes over
    // first and 1 ends uppermost.
    const Case cases[] = {{true, {40, 1, 2, 3}}, {false, {40, 3, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepOrder);
        Pile source;
        Pile dest;
        Fill(source, {1, 2, 3});
        Fill(dest, {40});
        source.dirty = false;
        dest.dirty = false;
        EXPECT_TRUE(source.MoveAllTo(&dest, c.keepOrder));
        EXPECT_TRUE(source.IsEmpty());
        EXPECT_EQ(Codes(dest), c.destAfter);
        EXPECT_TRUE(source.dirty);
        EXPECT_TRUE(dest.dirty);
    }
}

// Unlike the moves, AddCards leaves the flag as it was, so a caller who wants the new cards
// painted has to set dirty itself.
TEST(PileTest, AddCardsPutsTheLastOnTopWithoutMarkingTheCache) {
    Pile pile;
    pile.dirty = false;
    const Card added[] = {Card(5), Card(6, 1), Card(7)};
    pile.AddCards(3, added);
    EXPECT_EQ(Codes(pile), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(pile.CardAt(1).faceDown, 1);
    EXPECT_EQ(pile.TopCard().code, 7);
    EXPECT_FALSE(pile.dirty);
}

TEST(PileTest, IndexedAccessOutsideThePileAnswersFalseAndTouchesNothing) {
    Pile pile;
    Fill(pile, {10, 11});
    pile.dirty = false;
    for (int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        // The card starts with a valid code, so the -1 below proves that a failed GetCard resets
        // its output. GetCardPos differs: on failure it leaves the point as it was.
        Card card(3, 1);
        EXPECT_FALSE(pile.GetCard(index, card));
        EXPECT_EQ(card.code, -1);
        EXPECT_FALSE(pile.SetCard(index, Card(20)));
        Point point{-7, -7};
        EXPECT_FALSE(pile.GetCardPos(index, point));
        EXPECT_EQ(point, (Point{-7, -7}));
    }
    EXPECT_EQ(Codes(pile), (std::vector<int>{10, 11}));

    Card card;
    EXPECT_TRUE(pile.GetCard(0, card));
    EXPECT_EQ(card, Card(10));
    EXPECT_TRUE(pile.SetCard(0, Card(30, 1)));
    EXPECT_EQ(pile.CardAt(0), Card(30, 1));
    // A successful SetCard does not mark the pile either.
    EXPECT_FALSE(pile.dirty);
    EXPECT_TRUE(pile.GetTopCard(card));
    EXPECT_EQ(card.code, 11);

    Pile empty;
    // The card still holds 11 from the call above, so the -1 comes from this failed call.
    EXPECT_FALSE(empty.GetTopCard(card));
    EXPECT_EQ(card.code, -1);
}

TEST(PileTest, HitTestFindsTheTopCardButNeverAnEmptyPile) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        int px, py;
        bool contains;
        int hit;
    };
    // The pile lies at (10, 40), so it covers x 10 to 36 and y 40 to 80. An empty pile still
    // contains the points of its slot, which lets a card be dropped there, but has no card to hit.
    const Case cases[] = {
        {"inside a pile of two", {1, 2}, 20, 60, true, 1},
        {"its last pixel", {1, 2}, 36, 80, true, 1},
        {"just right of it", {1, 2}, 37, 60, false, -1},
        {"just above it", {1, 2}, 20, 39, false, -1},
        {"inside an empty pile", {}, 20, 40, true, -1},
        {"outside an empty pile", {}, 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pile pile;
        pile.x = 10;
        pile.y = 40;
        Fill(pile, c.codes);
        EXPECT_EQ(pile.ContainsPoint(c.px, c.py), c.contains);
        EXPECT_EQ(pile.HitTest(c.px, c.py), c.hit);
        Card card(9);
        EXPECT_EQ(pile.GetCardAtPoint(c.px, c.py, card), c.hit >= 0);
        if (c.hit >= 0) {
            EXPECT_EQ(card.code, c.codes.back());
        }
        int px = 0;
        int py = 0;
        // Cards of a plain pile lie exactly on one another, so the next position is the pile's
        // own, whatever the count.
        pile.GetNextCardPos(px, py);
        EXPECT_EQ(px, 10);
        EXPECT_EQ(py, 40);
    }
}

TEST(PileTest, SetFaceDownTurnsARangeClampedToThePile) {
    struct Case {
        int flag, first, count;
        std::vector<int> faceDown;
    };
    // A count of -1 means up to the top card. A count that is too large is cut off: first 2 and
    // count 10 turn only cards 2 and 3. A first of 4 is past the last card and turns none.
    const Case cases[] = {
        {1, 0, -1, {1, 1, 1, 1}}, {1, 1, 2, {0, 1, 1, 0}},  {1, 2, 10, {0, 0, 1, 1}},
        {1, 4, -1, {0, 0, 0, 0}}, {0, 0, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.first << " " << c.count);
        Pile pile;
        Fill(pile, {1, 2, 3, 4});
        pile.dirty = false;
        pile.SetFaceDown(c.flag, c.first, c.count);
        std::vector<int> faceDown;
        for (const Card& card : pile.cards) {
            faceDown.push_back(card.faceDown);
        }
        EXPECT_EQ(faceDown, c.faceDown);
        // The pile is marked even when the range is empty or the cards already had that side up.
        EXPECT_TRUE(pile.dirty);
    }
}

TEST(PileTest, ClearEmptiesThePileAndMarksIt) {
    Pile pile;
    Fill(pile, {1, 2});
    pile.dirty = false;
    pile.Clear();
    EXPECT_TRUE(pile.IsEmpty());
    EXPECT_TRUE(pile.dirty);
}

// Puts the pile at (5, 7), so a card covers x 5 to 31 and y 7 to 47 of the table and leaves a
// margin on all four sides where stray painting would show.
class PilePaintTest : public CardGraphicsTest {
protected:
    void SetUp() override {
        CardGraphicsTest::SetUp();
        pile.x = 5;
        pile.y = 7;
    }

    // The pile painted on an untouched 40 x 50 table, while the first failures bitmaps that
    // the pile asks for cannot be made.
    std::unique_ptr<Bitmap> Painted(int failures = 0) {
        std::unique_ptr<Bitmap> table = FilledBitmap(40, 50);
        DrawingContext dc(table.get());
        // Armed only after the table exists, so that the table does not use up a failure, and
        // reset after drawing so that none is left for bitmaps made later.
        Bitmap::FailNextCreations(failures);
        pile.Draw(dc);
        Bitmap::FailNextCreations(0);
        return table;
    }

    bool ShowsCard(const Bitmap& table, int code, int faceDown) {
        return SameRegion(table, 5, 7, *DrawnCard(code, faceDown), 0, 0, 27, 41);
    }

    Pile pile;
};

TEST_F(PilePaintTest, ShowsItsTopCardAtItsPosition) {
    Fill(pile, {3, 17});
    const std::unique_ptr<Bitmap> table = Painted();
    EXPECT_TRUE(ShowsCard(*table, 17, 0));
    // One pixel left of the card, and below it the first pixel past its lower right corner: 5 + 27
    // = 32 and 7 + 41 = 48.
    EXPECT_EQ(table->Pixel(4, 7), kUntouched);
    EXPECT_EQ(table->Pixel(32, 48), kUntouched);
    EXPECT_FALSE(pile.dirty);
}

TEST_F(PilePaintTest, KeepsItsPictureUntilMarkedDirtyAndMakesItsBitmapOnce) {
    Fill(pile, {3});
    Painted();
    const Bitmap* picture = pile.imageCache.GetBitmap();
    ASSERT_NE(picture, nullptr);

    pile.AddCard(Card(40));
    EXPECT_TRUE(ShowsCard(*Painted(), 3, 0)) << "an added card alone repaints nothing";

    pile.dirty = true;
    // If Draw asked for a bitmap here, the armed failure would leave the table without card 40.
    EXPECT_TRUE(ShowsCard(*Painted(1), 40, 0)) << "the repaint needs no new bitmap";
    EXPECT_EQ(pile.imageCache.GetBitmap(), picture);

    // SetFaceDown marks the pile itself, so the flag need not be set by hand as above.
    pile.SetFaceDown(1, 0, -1);
    EXPECT_TRUE(ShowsCard(*Painted(), 40, 1));
}

TEST_F(PilePaintTest, WithoutABitmapItPaintsNothingAndTriesAgainNextFrame) {
    Fill(pile, {3});
    EXPECT_TRUE(AllPixels(*Painted(1), kUntouched));
    // The flag has to survive the failed attempt, since it is what makes the next Draw try again.
    EXPECT_TRUE(pile.dirty);
    EXPECT_TRUE(ShowsCard(*Painted(), 3, 0));
}

TEST_F(PilePaintTest, AnEmptyPileShowsTheOliveSlotOrNothing) {
    const std::unique_ptr<Bitmap> table = Painted();
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 27; ++x) {
            // The slot has a black border, and inside it black dots where both coordinates are
            // even: (2, 2) is black, (1, 1) and (2, 1) are olive.
            const bool edge = x == 0 || y == 0 || x == 26 || y == 40;
            const bool dot = x % 2 == 0 && y % 2 == 0;
            ASSERT_EQ(table->Pixel(5 + x, 7 + y), edge || dot ? kBlack : Rgb(166, 166, 0))
                << x << "," << y;
        }
    }
    const Bitmap* slot = pile.emptyImage.GetBitmap();
    EXPECT_FALSE(AllPixels(*Painted(1), kUntouched)) << "the slot is made once";
    EXPECT_EQ(pile.emptyImage.GetBitmap(), slot);

    // With drawEmpty off, the slot's bitmap is not even created.
    Pile hidden;
    hidden.drawEmpty = false;
    std::unique_ptr<Bitmap> bare = FilledBitmap(40, 50);
    DrawingContext dc(bare.get());
    hidden.Draw(dc);
    EXPECT_TRUE(AllPixels(*bare, kUntouched));
    EXPECT_FALSE(hidden.emptyImage.HasBitmap());
}

}  // namespace
}  // namespace quinterra
