/*
 * Checks how a waste pile fans out the cards of the latest draw. The field visibleCount carries
 * the state: BeginBatch sets it to 0, each added card raises it until maxVisible is passed and it
 * restarts at 1, and each card played off lowers it. Card positions, the rectangle, hit testing
 * and painting all have to agree with that count. Because it depends on the order of calls, most
 * tests build their waste by running a short script through Play.
 */
#include "../render/CardPixels.h"
#include "cards/WastePile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// Klondike's waste at (50, 10) drawing drawCount cards at a time.
WastePile Waste(int drawCount) {
    WastePile waste;
    waste.x = 50;
    waste.y = 10;
    // Fanned cards lie 10 pixels apart, so three of them stand at x 50, 60 and 70.
    waste.fanOffset = 10;
    waste.direction = kFanRight;
    waste.maxVisible = drawCount;
    return waste;
}

// Plays a script on the waste: 'b' BeginBatch, 'a' AddCard (codes counting up from 1), 'p' the
// top card played off to another pile.
void Play(WastePile& waste, const std::string& script) {
    // Cards played off end up here and are gone when the script ends.
    Pile elsewhere;
    // Codes keep counting after a card is played off, so "baaapppba" leaves a single card with
    // code 4.
    int code = 1;
    for (char step : script) {
        switch (step) {
            case 'b':
                waste.BeginBatch();
                break;
            case 'a':
                waste.AddCard(Card(code++));
                break;
            case 'p':
                // The card has to leave through a move, since that is what shrinks the fan with
                // it.
                waste.MoveTopTo(1, &elsewhere);
                break;
        }
    }
}

// Lists the x of each card from the bottom up, and checks on the way that the fan leaves y alone.
std::vector<int> Xs(const WastePile& waste) {
    std::vector<int> xs;
    for (int i = 0; i < waste.Count(); ++i) {
        Point point;
        EXPECT_TRUE(waste.GetCardPos(i, point));
        EXPECT_EQ(point.y, 10);
        xs.push_back(point.x);
    }
    return xs;
}

TEST(WastePileTest, StartsShowingThreeWithoutAFan) {
    const WastePile waste;
    EXPECT_EQ(waste.fanOffset, 0);
    EXPECT_EQ(waste.maxVisible, 3);
    // The count starts at 3 and not at 0, although the pile is empty; only a batch or an added
    // card gives it a meaning.
    EXPECT_EQ(waste.visibleCount, 3);
    EXPECT_EQ(waste.direction, 0);
}

TEST(WastePileTest, TheFanShowsWhatIsLeftOfTheLatestDraw) {
    struct Case {
        const char* name;
        int drawCount;
        std::string script;
        int visibleCount;
        std::vector<int> xs;
        int width;
    };
    // Cards below the fan stay at x 50, beneath its first card: after two draws of three, cards 0
    // to 2 lie there and cards 3 to 5 stand at 50, 60 and 70. Once a draw is used up the count is
    // 0, and the older cards stay stacked without fanning out again. A card put back rejoins what
    // is left: 3 less 2 plus 1 makes 2.
    const Case cases[] = {
        {"draw one",
         1,
         "ba"
         "ba"
         "ba",
         1,
         {50, 50, 50},
         27},
        {"draw one without batches", 1, "aaa", 1, {50, 50, 50}, 27},
        {"draw three", 3, "baaa", 3, {50, 60, 70}, 47},
        {"second draw of three",
         3,
         "baaa"
         "baaa",
         3,
         {50, 50, 50, 50, 60, 70},
         47},
        {"a short draw",
         3,
         "baaa"
         "baa",
         2,
         {50, 50, 50, 50, 60},
         37},
        {"one played off",
         3,
         "baaa"
         "baaa"
         "p",
         2,
         {50, 50, 50, 50, 60},
         37},
        {"the draw used up",
         3,
         "baaa"
         "baaa"
         "ppp",
         0,
         {50, 50, 50},
         27},
        {"a card put back",
         3,
         "baaa"
         "baaa"
         "pp"
         "a",
         2,
         {50, 50, 50, 50, 60},
         37},
        {"a fourth card restarts",
         3,
         "baaa"
         "a",
         1,
         {50, 50, 50, 50},
         27},
        {"batch begun, nothing yet",
         3,
         "baaa"
         "b",
         0,
         {50, 50, 50},
         27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WastePile waste = Waste(c.drawCount);
        Play(waste, c.script);
        EXPECT_EQ(waste.visibleCount, c.visibleCount);
        EXPECT_EQ(Xs(waste), c.xs);
        Rect rect;
        waste.GetRect(rect);
        // The width is one card plus 10 for each further visible card: 27, 37 or 47. A count of 0
        // still gives 27, as VisibleCount treats it as 1.
        EXPECT_EQ(rect, (Rect{50, 10, 50 + c.width, 51}));
    }
}

TEST(WastePileTest, VisibleCountIsAtLeastOne) {
    WastePile waste;
    // The field may drop to 0 when a draw is used up, yet the top card of the pile must still
    // show, so the method never answers less than 1.
    for (int count : {-2, 0, 1}) {
        waste.visibleCount = count;
        EXPECT_EQ(waste.VisibleCount(), 1) << count;
    }
    waste.visibleCount = 3;
    EXPECT_EQ(waste.VisibleCount(), 3);
}

// The fan is counted from the cards that are there, so positions never leave the painted fan.
TEST(WastePileTest, AFanLongerThanThePileLiesOnThePile) {
    WastePile waste = Waste(3);
    // Setting the cards directly bypasses AddCard, which leaves a count of 3 for two cards.
    waste.cards = {Card(1), Card(2)};
    waste.visibleCount = 3;
    EXPECT_EQ(Xs(waste), (std::vector<int>{50, 60}));
    // The top card covers x 60 to 86 and so takes 75; at 55 only the bottom card lies under the
    // point.
    EXPECT_EQ(waste.HitTest(75, 20), 1);
    EXPECT_EQ(waste.HitTest(55, 20), 0);
}

TEST(WastePileTest, HitTestFindsOnlyTheFannedCards) {
    struct Case {
        const char* name;
        std::string script;
        int px;
        int hit;
    };
    // The fan's cards are 3, 4 and 5 at x 50, 60 and 70. The upper card wins where two overlap, so
    // card 4 answers only for its strip from 60 to 69. The last pixel of the fan is 70 + 27 - 1 =
    // 96.
    const Case cases[] = {
        {"the top card",
         "baaa"
         "baaa",
         75, 5},
        {"its far edge",
         "baaa"
         "baaa",
         96, 5},
        {"past the fan",
         "baaa"
         "baaa",
         97, -1},
        {"the second card's strip",
         "baaa"
         "baaa",
         65, 4},
        {"the lowest fanned card",
         "baaa"
         "baaa",
         50, 3},
        {"left of the waste",
         "baaa"
         "baaa",
         49, -1},
        {"a single card",
         "baaa"
         "ppp"
         "ba",
         55, 0},
        {"empty", "", 55, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WastePile waste = Waste(3);
        Play(waste, c.script);
        EXPECT_EQ(waste.HitTest(c.px, 20), c.hit);
    }
    WastePile empty = Waste(3);
    EXPECT_TRUE(empty.ContainsPoint(55, 20));
    int px = 0;
    int py = 0;
    Play(empty, "baa");
    // Two cards are fanned, but the answer is the waste's own corner and not the next step of the
    // fan at x 70.
    empty.GetNextCardPos(px, py);
    EXPECT_EQ(px, 50);
    EXPECT_EQ(py, 10);
}

// Each call paints a new table, so an untouched pixel means that this very frame did not paint
// there.
class WastePaintTest : public CardGraphicsTest {
protected:
    std::unique_ptr<Bitmap> Painted() {
        std::unique_ptr<Bitmap> table = FilledBitmap(100, 60);
        DrawingContext dc(table.get());
        waste.Draw(dc);
        return table;
    }

    WastePile waste = Waste(3);
};

TEST_F(WastePaintTest, PaintsTheFanWithTheTopCardUppermost) {
    Play(waste,
         "baaa"
         "baaa");
    const std::unique_ptr<Bitmap> table = Painted();
    // Of cards 4 and 5 only the left 10 pixels stay uncovered; card 6 lies on top and shows whole.
    EXPECT_TRUE(SameRegion(*table, 50, 10, *DrawnCard(4, 0), 0, 0, 10, 41));
    EXPECT_TRUE(SameRegion(*table, 60, 10, *DrawnCard(5, 0), 0, 0, 10, 41));
    EXPECT_TRUE(SameRegion(*table, 70, 10, *DrawnCard(6, 0), 0, 0, 27, 41));
    EXPECT_EQ(table->Pixel(97, 10), kUntouched);
    EXPECT_TRUE(waste.dirty) << "the fan is painted afresh every frame";
}

TEST_F(WastePaintTest, ANewDrawShowsAtOnceWithoutMarkingTheCache) {
    Play(waste, "baaa");
    Painted();
    // The batch drops the count to 0, which shows as one card. The top card, 3, therefore moves
    // from x 70 to 50, and the table right of x 76 is bare at once.
    waste.BeginBatch();
    const std::unique_ptr<Bitmap> table = Painted();
    EXPECT_TRUE(SameRegion(*table, 50, 10, *DrawnCard(3, 0), 0, 0, 27, 41));
    EXPECT_EQ(table->Pixel(77, 10), kUntouched);
}

TEST_F(WastePaintTest, AnEmptyWasteShowsTheEmptySlot) {
    const std::unique_ptr<Bitmap> table = Painted();
    // Pixel (1, 1) of the slot lies just inside the black border and is olive.
    EXPECT_EQ(table->Pixel(51, 11), Rgb(166, 166, 0));
    EXPECT_EQ(table->Pixel(77, 11), kUntouched);
}

}  // namespace
}  // namespace quinterra
