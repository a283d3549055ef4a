/*
 * Checks how game results become a statistics record and how that record is kept in the registry.
 * AddResult and WinPercent are tested on plain values. LoadStats, SaveStats and RecordResult work
 * on the current registry store, which the fixture provides; RecordResult loads the record, adds
 * one result and saves it. The remaining tests cover records under the legacy path, damaged values
 * and the case of no store at all.
 */
#include "MemoryRegistryFixture.h"
#include "records/RegistryPaths.h"
#include "records/StatsRecord.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// One run of results. A StatsRecord lists wins, losses, longest winning streak, longest losing
// streak, length of the current run and its type, 1 for wins and 0 for losses.
struct SequenceCase {
    const char* name;
    StatsRecord start;
    std::string results;  // 'W' for a win, 'L' for a loss
    StatsRecord expected;
};

class StatsSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(StatsSequenceTest, StreaksFollowTheResults) {
    StatsRecord record = GetParam().start;
    for (char result : GetParam().results) {
        // Each result builds on the record the last one returned, so the order of the letters
        // matters.
        record = AddResult(record, result == 'W');
    }
    EXPECT_EQ(record, GetParam().expected);
}

constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// WWLW from zeros: two wins give {2, 0, 2, 0, 2, 1}, the loss starts a run of its own with {2, 1,
// 2, 1, 1, 0}, and the last win starts another at length 1 while the longest winning streak stays
// 2. At the largest value the counts stay put, since adding 1 would wrap them to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatsSequenceTest,
    ::testing::Values(
        SequenceCase{"WinWinLossWin", {}, "WWLW", {3, 1, 2, 1, 1, 1}},
        SequenceCase{"FirstLoss", {}, "L", {0, 1, 0, 1, 1, 0}},
        SequenceCase{"FirstWin", {}, "W", {1, 0, 1, 0, 1, 1}},
        SequenceCase{"ThreeLossesAfterFiveWins", {}, "WWWWWLLL", {5, 3, 5, 3, 3, 0}},
        SequenceCase{"ShorterRunKeepsTheLongest", {10, 10, 6, 4, 2, 1}, "LW", {11, 11, 6, 4, 1, 1}},
        // A stored type that is neither 0 nor 1 ends the run either way.
        SequenceCase{"OddTypeStartsANewRun", {1, 1, 1, 1, 5, 2}, "L", {1, 2, 1, 1, 1, 0}},
        SequenceCase{"CountsStopAtTheirLargestValue",
                     {kMax, 0, kMax, 0, kMax, 1},
                     "W",
                     {kMax, 0, kMax, 0, kMax, 1}}),
    [](const ::testing::TestParamInfo<SequenceCase>& param) {
        return std::string(param.param.name);
    });

struct PercentCase {
    std::uint32_t wins;
    std::uint32_t losses;
    int percent;
};

// 1 of 8 is 12.5 and gives 12, 199 of 200 is 99.5 and gives 99, but 2 of 3 is 66.7 and gives 67.
// No games at all give 0 instead of a division by zero. In the last case the sum of both counts
// does not fit in 32 bits.
TEST(WinPercentTest, RoundsToNearestWithExactHalvesDown) {
    const std::vector<PercentCase> cases = {
        {0, 0, 0},   {1, 7, 12},  {5, 3, 62},     {2, 1, 67},       {1, 2, 33},  {1, 1, 50},
        {3, 1, 75},  {0, 5, 0},   {5, 0, 100},    {199, 1, 99},     {1, 199, 0}, {3, 197, 1},
        {2, 198, 1}, {5, 195, 2}, {kMax, 0, 100}, {kMax, kMax, 50},
    };
    for (const PercentCase& c : cases) {
        EXPECT_EQ(WinPercent(c.wins, c.losses), c.percent)
            << c.wins << " won, " << c.losses << " lost";
    }
}

class StatsStoreTest : public MemoryRegistryFixture {
protected:
    // For records that must exist: a missing one fails the test here, and zeros are returned.
    StatsRecord Load(std::string_view key) {
        StatsRecord record;
        EXPECT_TRUE(LoadStats(key, record));
        return record;
    }
};

TEST_F(StatsStoreTest, MissingRecordReadsAsZeros) {
    StatsRecord record;
    EXPECT_FALSE(LoadStats("Freecell", record));
    EXPECT_EQ(record, StatsRecord{});

    // Recording on a missing record starts from zeros and creates it.
    RecordResult(false, "Freecell");
    EXPECT_EQ(Load("Freecell"), (StatsRecord{0, 1, 0, 1, 1, 0}));
}

TEST_F(StatsStoreTest, RecordIsStoredAsSixDwordsUnderTheCurrentPath) {
    ASSERT_TRUE(SaveStats("Freecell", {1, 2, 3, 4, 5, 1}));
    std::optional<RegKey> key = RegOpenKey("Software\\Brightmoor\\Quinterra\\Freecell", KEY_READ);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryDword("Wins"), 1u);
    EXPECT_EQ(key->QueryDword("Loses"), 2u);
    EXPECT_EQ(key->QueryDword("StrikeWins"), 3u);
    EXPECT_EQ(key->QueryDword("StrikeLoses"), 4u);
    EXPECT_EQ(key->QueryDword("Current"), 5u);
    EXPECT_EQ(key->QueryDword("CurrentType"), 1u);
}

TEST_F(StatsStoreTest, ValuesMissingFromTheKeyLeaveTheirFieldsAlone) {
    std::optional<RegKey> key = RegCreateKey(RegistryPath("Freecell"), KEY_WRITE);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetDword("wins", 4));
    // Eight bytes of binary data are not a DWORD, so this value counts as missing though its name
    // is there.
    ASSERT_TRUE(key->SetValue("Loses", {RegType::Binary, {1, 2, 3, 4, 5, 6, 7, 8}}));

    // The nines mark the fields that loading must not touch; only Wins becomes 4.
    StatsRecord record{9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(LoadStats("Freecell", record));
    EXPECT_EQ(record, (StatsRecord{4, 9, 9, 9, 9, 9}));
}

TEST_F(StatsStoreTest, ARunOfAnyTypeButZeroGoesOnAsTheRunOfWinsItIsShownAs) {
    std::optional<RegKey> key = RegCreateKey(RegistryPath("Freecell"), KEY_WRITE);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetDword("Current", 3));
    ASSERT_TRUE(key->SetDword("StrikeWins", 3));
    ASSERT_TRUE(key->SetDword("CurrentType", 7));
    // The stored type 7 is turned into 1 on loading, so the win below extends the run from 3 to 4.
    // AddResult given such a type directly would start a new run instead.
    EXPECT_EQ(Load("Freecell"), (StatsRecord{0, 0, 3, 0, 3, 1}));

    RecordResult(true, "Freecell");
    EXPECT_EQ(Load("Freecell"), (StatsRecord{1, 0, 4, 0, 4, 1}));
}

TEST_F(StatsStoreTest, LegacyRecordIsReadAndItsFirstUpdateGoesToTheCurrentPathOnly) {
    std::optional<RegKey> legacy =
        RegCreateKey("Software\\Zentak\\Quinterra\\Spider\\2", KEY_WRITE);
    ASSERT_TRUE(legacy);
    const StatsRecord old{7, 3, 4, 2, 1, 0};
    ASSERT_TRUE(legacy->SetDword("Wins", old.Wins));
    ASSERT_TRUE(legacy->SetDword("Loses", old.Loses));
    ASSERT_TRUE(legacy->SetDword("StrikeWins", old.StrikeWins));
    ASSERT_TRUE(legacy->SetDword("StrikeLoses", old.StrikeLoses));
    ASSERT_TRUE(legacy->SetDword("Current", old.Current));
    ASSERT_TRUE(legacy->SetDword("CurrentType", old.CurrentType));
    // Taken before the first read, so a change made by either loading or recording would show.
    const auto before = store_.Snapshot();

    EXPECT_EQ(Load("Spider\\2"), old);

    RecordResult(true, "Spider\\2");

    // The win ends the legacy run of one loss: the wins go from 7 to 8, and the run is again 1
    // long but now of type 1.
    EXPECT_EQ(Load("Spider\\2"), (StatsRecord{8, 3, 4, 2, 1, 1}));
    // Every legacy key and value is as it was; the update only added the current path.
    const auto after = store_.Snapshot();
    // Looks for each old entry in the new snapshot instead of comparing the two whole, since new
    // keys are expected.
    for (const auto& key : before) {
        EXPECT_NE(std::find(after.begin(), after.end(), key), after.end()) << key.path;
    }
    EXPECT_TRUE(RegOpenKey(RegistryPath("Spider\\2"), KEY_READ));
    // A current record, even an emptier one, hides the legacy one from then on.
    ASSERT_TRUE(SaveStats("Spider\\2", {}));
    EXPECT_EQ(Load("Spider\\2"), StatsRecord{});
}

TEST_F(StatsStoreTest, SpiderLevelRecordsAreIndependent) {
    RecordResult(true, LevelSubKey("Spider", 4));
    RecordResult(true, LevelSubKey("Spider", 4));
    RecordResult(false, LevelSubKey("Spider", 1));

    EXPECT_EQ(Load("Spider\\4"), (StatsRecord{2, 0, 2, 0, 2, 1}));
    EXPECT_EQ(Load("Spider\\1"), (StatsRecord{0, 1, 0, 1, 1, 0}));
    StatsRecord level2;
    EXPECT_FALSE(LoadStats("Spider\\2", level2));
    // The parent key exists because its levels were created below it, but it holds no record of
    // its own.
    EXPECT_FALSE(RegOpenKey(RegistryPath("Spider"), KEY_READ)->QueryValue("Wins"));
}

TEST(StatsWithoutStoreTest, NothingIsReadOrWritten) {
    SetCurrentRegistryStore(nullptr);
    StatsRecord record;
    EXPECT_FALSE(LoadStats("Freecell", record));
    EXPECT_FALSE(SaveStats("Freecell", record));
    // Without a store the result is dropped; the call must simply return.
    RecordResult(true, "Freecell");
    EXPECT_EQ(record, StatsRecord{});
}

}  // namespace
}  // namespace quinterra
