/*
 * Checks which rectangles RectList merges as they are added, and how the list behaves when it is
 * full, moved or clipped. Rectangles are written left, top, right, bottom.
 */
#include "platform/RectList.h"

#include <gtest/gtest.h>
#include <vector>

namespace quinterra {
namespace {

std::vector<Rect> Listed(const RectList& list) {
    return {list.begin(), list.end()};
}

// A card is 27 x 41 pixels.
TEST(RectList, RectanglesThatOverlapOrNearlyTouchAreMergedAndOthersKeptApart) {
    struct Case {
        const char* name;
        std::vector<Rect> added;
        std::vector<Rect> expected;
    };
    // Overlap alone does not force a merge. The card in flight has a union of 34 x 45 = 1530
    // pixels, less than two cards of 1107. The card at the column's corner shares only 2 x 41
    // pixels with it, and their union of 10348 far exceeds the 6480 of both. The bridging case
    // needs the grown rectangle to be compared with the others again.
    const Case cases[] = {
        {"one card", {{40, 100, 67, 141}}, {{40, 100, 67, 141}}},
        {"nothing", {{}, {50, 50, 50, 90}}, {}},
        {"a card and its next place in flight",
         {{40, 100, 67, 141}, {47, 104, 74, 145}},
         {{40, 100, 74, 145}}},
        {"two free cells a pixel apart", {{5, 5, 32, 46}, {33, 5, 60, 46}}, {{5, 5, 60, 46}}},
        {"a card far from where it was",
         {{5, 5, 32, 46}, {150, 200, 177, 241}},
         {{5, 5, 32, 46}, {150, 200, 177, 241}}},
        {"a card over the corner of a long column",
         {{5, 51, 32, 250}, {30, 100, 57, 141}},
         {{5, 51, 32, 250}, {30, 100, 57, 141}}},
        {"a part of one already listed", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
        {"one that bridges two apart joins all three",
         {{0, 0, 30, 30}, {60, 0, 90, 30}, {25, 0, 65, 30}},
         {{0, 0, 90, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectList list;
        for (const Rect& rect : c.added) {
            list.Add(rect);
        }
        EXPECT_EQ(Listed(list), c.expected);
        // Stays a default Rect when nothing is expected, which is what Bounds must then answer.
        Rect bounds;
        for (const Rect& rect : c.expected) {
            UnionRect(bounds, bounds, rect);
        }
        EXPECT_EQ(list.Bounds(), bounds);
    }
}

TEST(RectList, OneMoreThanItHoldsMakesTheUnionOfAll) {
    RectList list;
    for (int i = 0; i < static_cast<int>(RectList::kCapacity); ++i) {
        // Squares of 5 pixels every 30 along the diagonal leave gaps of 25, so none merge before
        // the list is full.
        list.Add({i * 30, i * 30, i * 30 + 5, i * 30 + 5});
    }
    ASSERT_EQ(list.Rects().size(), RectList::kCapacity);
    list.Add({240, 240, 245, 245});
    EXPECT_EQ(Listed(list), (std::vector<Rect>{{0, 0, 245, 245}}));
}

TEST(RectList, ClippingCutsEachRectangleAndDropsThoseLeftEmpty) {
    RectList list;
    list.Add({0, 0, 27, 41});
    list.Add({200, 250, 227, 291});
    list.Offset(10, -20);
    EXPECT_EQ(Listed(list), (std::vector<Rect>{{10, -20, 37, 21}, {210, 230, 237, 271}}));
    // The offset put the first top at -20 and the second bottom at 271; clipping cuts them to 0
    // and 268.
    EXPECT_EQ(Listed(list.Clipped({0, 0, 240, 268})),
              (std::vector<Rect>{{10, 0, 37, 21}, {210, 230, 237, 268}}));
    EXPECT_TRUE(list.Clipped({100, 100, 200, 200}).IsEmpty());
}

}  // namespace
}  // namespace quinterra
