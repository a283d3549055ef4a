/*
 * Checks the helpers that turn a short subkey such as "Spider\\2" into a full registry path and
 * read or write values below it. The fixture makes an in-memory store the current one, so the
 * helpers reach it without being passed a store, and a test can look into store_ directly. The
 * later tests cover the fallback to an older key and the reading of on/off flags.
 */
#include "MemoryRegistryFixture.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

using RegistryValuesTest = MemoryRegistryFixture;

TEST_F(RegistryValuesTest, PathsBelowTheCurrentAndTheLegacyBase) {
    EXPECT_EQ(RegistryPath(LevelSubKey(kSpiderKey, 2)),
              "Software\\Brightmoor\\Quinterra\\Spider\\2");
    EXPECT_EQ(LegacyRegistryPath(kFreecellKey), "Software\\Zentak\\Quinterra\\Freecell");
    EXPECT_EQ(RegistryPath(kGameKey), "Software\\Brightmoor\\Quinterra\\Game");
}

TEST_F(RegistryValuesTest, WriteCreatesTheKeyAndItsParents) {
    EXPECT_FALSE(ReadRegistryDword("Spider\\2", kScoresValue));

    ASSERT_TRUE(WriteRegistryDword("Spider\\2", kSpiderBestScoresWrittenValue, 1234));

    EXPECT_TRUE(store_.KeyExists("Software\\Brightmoor\\Quinterra\\Spider"));
    // Written as "Best Scores", read as "Best scores": one value.
    EXPECT_EQ(ReadRegistryDword("Spider\\2", kBestScoresValue), 1234u);
    // The value belongs to level 2 alone: neither the sibling level nor the parent key, which the
    // write created, answers for it.
    EXPECT_FALSE(ReadRegistryDword("Spider\\1", kBestScoresValue));
    EXPECT_FALSE(ReadRegistryDword("Spider", kBestScoresValue));
}

TEST_F(RegistryValuesTest, SignedScoresRoundTripInTwosComplement) {
    // The registry holds unsigned 32-bit values, so -52 is stored as 0xFFFFFFCC and the cast back
    // on reading restores the sign.
    ASSERT_TRUE(
        WriteRegistryDword(kKlondikeKey, kVegasScoresValue, static_cast<std::uint32_t>(-52)));
    EXPECT_EQ(static_cast<std::int32_t>(*ReadRegistryDword(kKlondikeKey, kVegasScoresValue)), -52);
}

TEST_F(RegistryValuesTest, FallbackKeyIsReadOnlyWhenTheKeyItselfIsMissing) {
    ASSERT_TRUE(WriteRegistryDword(kSolitairKey, kDrawsValue, 1));
    ASSERT_TRUE(WriteRegistryDword(kSolitairKey, kTimingValue, 1));

    // The Klondike key does not exist yet, so the read goes on to the fallback key; without that
    // third argument it finds nothing.
    EXPECT_EQ(ReadRegistryDword(kKlondikeKey, kDrawsValue, kSolitairKey), 1u);
    EXPECT_FALSE(ReadRegistryDword(kKlondikeKey, kDrawsValue));

    // This write creates the key, which ends the fallback for all of its values, not just for this
    // one.
    ASSERT_TRUE(WriteRegistryDword(kKlondikeKey, kDrawsValue, 3));
    EXPECT_EQ(ReadRegistryDword(kKlondikeKey, kDrawsValue, kSolitairKey), 3u);
    // The key exists now, so a value missing from it is missing, whatever the old key holds.
    EXPECT_FALSE(ReadRegistryDword(kKlondikeKey, kTimingValue, kSolitairKey));
    // Writes never touch the old key.
    EXPECT_EQ(ReadRegistryDword(kSolitairKey, kDrawsValue), 1u);
}

// A stored value other than 1 turns the flag off, even a nonzero one such as 2. A missing value
// leaves the flag as the caller set it, so the caller's default survives.
TEST_F(RegistryValuesTest, AFlagIsOnOnlyForOneAndKeptWhenMissing) {
    std::optional<RegKey> key = RegCreateKey(RegistryPath(kSpiderKey), KEY_WRITE);
    ASSERT_TRUE(key);
    struct Case {
        std::string_view name;
        std::optional<std::uint32_t> stored;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"One", 1, false, true},
        {"Zero", 0, true, false},
        {"Two", 2, true, false},
        {"AllBits", 0xFFFFFFFFu, true, false},
        {"MissingOn", std::nullopt, true, true},
        {"MissingOff", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two missing cases write nothing, so their names are absent from the key.
        if (c.stored) {
            ASSERT_TRUE(key->SetDword(c.name, *c.stored));
        }
        bool flag = c.before;
        QueryFlag(*key, c.name, flag);
        EXPECT_EQ(flag, c.after);
    }
}

}  // namespace
}  // namespace quinterra
