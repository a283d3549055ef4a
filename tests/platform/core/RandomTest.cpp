/*
 * Pins the exact numbers Random gives for known seeds, its range and the independence of its
 * instances.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(Random, FollowsTheClassicGeneratorFromSeedOne) {
    // x = x * 214013 + 2531011, answering (x >> 16) & 0x7fff.
    Random random(1);
    // The first step gives 214013 + 2531011 = 2745024, and shifted right by 16 that is 41.
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
    EXPECT_EQ(random.Next(), 26500);
}

TEST(Random, SameSeedRepeatsTheSequenceAndValuesStayInRange) {
    Random random(123456);
    int first[64];
    for (int& value : first) {
        value = random.Next();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, Random::kMax);
    }
    Random again(123456);
    for (int value : first) {
        EXPECT_EQ(again.Next(), value);
    }
}

TEST(Random, SeedZeroIsASeedOfItsOwn) {
    Random random(0);
    // From zero only the addend remains: 2531011 shifted right by 16 is 38.
    EXPECT_EQ(random.Next(), 38);
    EXPECT_EQ(random.Next(), 7719);
}

TEST(Random, GeneratorsKeepStatesOfTheirOwn) {
    Random one(1);
    Random other(1);
    EXPECT_EQ(one.Next(), 41);
    EXPECT_EQ(one.Next(), 18467);
    EXPECT_EQ(other.Next(), 41);
}

}  // namespace
}  // namespace quinterra
