/*
 * Fixes the rules of the rectangle helpers: left and top belong to a rectangle, right and bottom
 * do not, and an empty result is the all-zero rectangle.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(Geometry, RightAndBottomEdgesAreOutside) {
    const Rect card{10, 20, 37, 61};
    EXPECT_TRUE(PtInRect(card, {10, 20}));
    EXPECT_TRUE(PtInRect(card, {36, 60}));
    EXPECT_FALSE(PtInRect(card, {37, 60}));
    EXPECT_FALSE(PtInRect(card, {36, 61}));
    EXPECT_FALSE(PtInRect(card, {9, 20}));
}

TEST(Geometry, IntersectRectAnswersTheOverlapOrNothing) {
    // Starts out non-empty, so that the reset to zero after a miss can be seen.
    Rect out{1, 1, 1, 1};
    EXPECT_TRUE(IntersectRect(out, {0, 0, 27, 41}, {20, 30, 60, 90}));
    // The larger left and top, 20 and 30, meet the smaller right and bottom, 27 and 41.
    EXPECT_EQ(out, (Rect{20, 30, 27, 41}));
    // Touching edges do not overlap.
    EXPECT_FALSE(IntersectRect(out, {0, 0, 27, 41}, {27, 0, 54, 41}));
    EXPECT_EQ(out, Rect{});
}

TEST(Geometry, UnionRectHoldsBothAndPassesOverEmptyOnes) {
    struct Case {
        Rect a;
        Rect b;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 27, 41}, {100, 50, 127, 91}, {0, 0, 127, 91}},
        {{10, 10, 20, 20}, {12, 12, 14, 14}, {10, 10, 20, 20}},
        // An empty rectangle, wherever it lies, does not stretch the union towards it.
        {{200, 200, 200, 260}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {{10, 10, 20, 20}, {0, 0, 0, 0}, {10, 10, 20, 20}},
        {{5, 5, 5, 5}, {30, 40, 20, 50}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // None of the expected results equals this start value, so an untouched output fails. The
        // last case counts as empty on both sides, since 30 to 20 runs backwards.
        Rect out{1, 2, 3, 4};
        EXPECT_EQ(UnionRect(out, c.a, c.b), !IsRectEmpty(c.expected));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Geometry, OffsetRectMovesBothCorners) {
    Rect r{0, 0, 27, 41};
    OffsetRect(r, -5, 7);
    EXPECT_EQ(r, (Rect{-5, 7, 22, 48}));
}

}  // namespace
}  // namespace quinterra
