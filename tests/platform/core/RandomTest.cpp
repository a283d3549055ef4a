/*
 * Holds the random numbers to fixed sequences, since a changed generator would give other values
 * for the same seed.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(Random, FollowsTheClassicGeneratorFromSeedOne) {
    // x = x * 214013 + 2531011, answering (x >> 16) & 0x7fff.
    srand(1);
    // The first state is 214013 + 2531011 = 2745024, and shifting it right by 16 gives 41.
    EXPECT_EQ(rand(), 41);
    EXPECT_EQ(rand(), 18467);
    EXPECT_EQ(rand(), 6334);
    EXPECT_EQ(rand(), 26500);
}

TEST(Random, SameSeedRepeatsTheSequenceAndValuesStayInRange) {
    srand(123456);
    int first[64];
    for (int& value : first) {
        value = rand();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, kRandMax);
    }
    srand(123456);
    for (int value : first) {
        EXPECT_EQ(rand(), value);
    }
}

TEST(Random, SeedZeroIsASeedOfItsOwn) {
    srand(0);
    // From zero only the addend remains: 2531011 >> 16 is 38.
    EXPECT_EQ(rand(), 38);
    EXPECT_EQ(rand(), 7719);
}

}  // namespace
}  // namespace quinterra
