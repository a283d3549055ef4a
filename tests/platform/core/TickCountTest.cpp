/*
 * Checks that TickCount answers from an installed source, wrap included, and from real time
 * without one.
 */
#include "platform/TickCount.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(TickCount, FollowsTheInstalledSourceAndFallsBackToRealTime) {
    std::uint32_t virtualNow = 0xfffffff0u;
    SetTickSource([&] { return virtualNow; });
    EXPECT_EQ(TickCount(), 0xfffffff0u);
    virtualNow += 0x20;  // wraps
    EXPECT_EQ(TickCount(), 0x10u);
    // The source refers to the local virtualNow, so it must be removed before this test returns.
    SetTickSource({});
    const std::uint32_t a = TickCount();
    const std::uint32_t b = TickCount();
    EXPECT_LE(static_cast<std::uint32_t>(b - a), 1000u);
}

}  // namespace
}  // namespace quinterra
