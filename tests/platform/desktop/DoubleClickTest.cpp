/*
 * Checks when DoubleClick takes a press as the second of a pair, judged by the time and distance
 * from an earlier press. The object remembers presses, so their order within a test matters.
 */
#include "platform/backend/desktop/DoubleClick.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(DoubleClickTest, ASecondPressSoonAndNearIsADoubleClick) {
    // The time limit is exclusive and the radius inclusive: a gap of exactly kTime is too late,
    // while a distance of exactly kRadius on both axes still counts.
    struct Case {
        std::uint32_t secondAt;
        Point secondPoint;
        bool doubleClick;
    };
    // The first press is at time 1000 at (100, 100).
    const Case cases[] = {
        {1000 + DoubleClick::kTime - 1, {100, 100}, true},
        {1000 + DoubleClick::kTime, {100, 100}, false},
        {1010, {100 + DoubleClick::kRadius, 100 - DoubleClick::kRadius}, true},
        {1010, {100 + DoubleClick::kRadius + 1, 100}, false},
        {1010, {100, 100 - DoubleClick::kRadius - 1}, false},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no press carries over from the one before.
        DoubleClick clicks;
        EXPECT_FALSE(clicks.Press(1000, {100, 100}));
        EXPECT_EQ(clicks.Press(c.secondAt, c.secondPoint), c.doubleClick)
            << c.secondAt << " (" << c.secondPoint.x << ", " << c.secondPoint.y << ")";
    }
}

TEST(DoubleClickTest, AThirdQuickPressGoesOnAndASlowOneStartsAgain) {
    DoubleClick clicks;
    EXPECT_FALSE(clicks.Press(0, {5, 5}));
    EXPECT_TRUE(clicks.Press(200, {5, 5}));
    EXPECT_TRUE(clicks.Press(400, {6, 5}));
    // 600 ms after the press at 400 is too slow, yet this press serves as the first of the next
    // pair at 1100.
    EXPECT_FALSE(clicks.Press(1000, {6, 5}));
    EXPECT_TRUE(clicks.Press(1100, {6, 5}));
}

TEST(DoubleClickTest, CountsTimeAcrossTheWrapOfTheTickCount) {
    DoubleClick clicks;
    EXPECT_FALSE(clicks.Press(0xffffff00u, {0, 0}));
    // The unsigned difference across the wrap is 0x110, or 272 ms.
    EXPECT_TRUE(clicks.Press(0x00000010u, {0, 0}));
}

}  // namespace
}  // namespace quinterra
