/*
 * Feeds presses with a position and a time to DoubleTap and checks which of them complete a double
 * tap. The object remembers the earlier press, so the answer depends on the order of calls. The
 * parameterized cases probe both limits for a single pair, and the plain tests follow longer runs
 * of presses and the wrap of the 32-bit clock.
 */
#include "platform/backend/web/DoubleTap.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace quinterra {
namespace {

constexpr Point kFirst{100, 150};
constexpr std::uint32_t kStart = 5000;

struct SecondPress {
    const char* name;
    Point at;
    std::uint32_t after;
    bool doubleTap;
};

class DoubleTapLimits : public ::testing::TestWithParam<SecondPress> {};

TEST_P(DoubleTapLimits, SecondPressIsADoubleTapOnlyWithinTheTimeAndDistance) {
    const SecondPress& second = GetParam();
    DoubleTap taps;
    ASSERT_FALSE(taps.Press(kFirst, kStart));
    EXPECT_EQ(taps.Press(second.at, kStart + second.after), second.doubleTap);
}

// Taken from the class, so the cases stay on the edge when a limit is changed.
constexpr int kFar = DoubleTap::kMaxDistance;
constexpr std::uint32_t kLate = DoubleTap::kMaxIntervalMs;

// Both limits are inclusive. The distance is held per axis: the diagonal corner is kFar away in x
// and in y, which a circle of radius kFar would leave out.
INSTANTIATE_TEST_SUITE_P(
    Limits, DoubleTapLimits,
    ::testing::Values(
        SecondPress{"SamePlaceAtOnce", kFirst, 0, true},
        SecondPress{"AtTheLastMillisecond", kFirst, kLate, true},
        SecondPress{"OneMillisecondLate", kFirst, kLate + 1, false},
        SecondPress{"RightAtTheDistance", {kFirst.x + kFar, kFirst.y}, 100, true},
        SecondPress{"RightOnePixelTooFar", {kFirst.x + kFar + 1, kFirst.y}, 100, false},
        SecondPress{"LeftAtTheDistance", {kFirst.x - kFar, kFirst.y}, 100, true},
        SecondPress{"AboveOnePixelTooFar", {kFirst.x, kFirst.y - kFar - 1}, 100, false},
        SecondPress{"BelowAtTheDistance", {kFirst.x, kFirst.y + kFar}, 100, true},
        SecondPress{"DiagonalCorner", {kFirst.x + kFar, kFirst.y - kFar}, 100, true},
        SecondPress{"LateAndFar", {kFirst.x + kFar + 1, kFirst.y}, kLate + 1, false}),
    [](const ::testing::TestParamInfo<SecondPress>& test) { return std::string(test.param.name); });

TEST(DoubleTapTest, ADoubleTapStartsNoNewPair) {
    DoubleTap taps;
    EXPECT_FALSE(taps.Press(kFirst, kStart));
    EXPECT_TRUE(taps.Press(kFirst, kStart + 100));
    // Only 100 ms after the last press and on the same spot, but that press closed a pair, so this
    // one opens another.
    EXPECT_FALSE(taps.Press(kFirst, kStart + 200));
    EXPECT_TRUE(taps.Press(kFirst, kStart + 300));
}

TEST(DoubleTapTest, APressTooLateOrTooFarStartsTheNextPair) {
    DoubleTap taps;
    EXPECT_FALSE(taps.Press(kFirst, kStart));
    EXPECT_FALSE(taps.Press({20, 30}, kStart + 100));
    // Measured from the failed press at {20, 30}, 2 pixels away, and not from kFirst.
    EXPECT_TRUE(taps.Press({22, 30}, kStart + 200));

    EXPECT_FALSE(taps.Press(kFirst, kStart + 1000));
    EXPECT_FALSE(taps.Press(kFirst, kStart + 1000 + kLate + 1));
    // One millisecond after the press that came too late, which had become the first of a new
    // pair.
    EXPECT_TRUE(taps.Press(kFirst, kStart + 1000 + kLate + 2));
}

TEST(DoubleTapTest, TheIntervalSurvivesTheWrapOfTheTickCount) {
    DoubleTap taps;
    const std::uint32_t justBeforeWrap = 0xFFFFFF00u;
    EXPECT_FALSE(taps.Press(kFirst, justBeforeWrap));
    EXPECT_TRUE(taps.Press(kFirst, justBeforeWrap + kLate));  // 0x00000090

    EXPECT_FALSE(taps.Press(kFirst, 0xFFFFFFF0u));
    // The clock reads 0x00000181 here. Unsigned subtraction still gives 401 ms, one more than the
    // limit.
    EXPECT_FALSE(taps.Press(kFirst, 0xFFFFFFF0u + kLate + 1));
}

}  // namespace
}  // namespace quinterra
