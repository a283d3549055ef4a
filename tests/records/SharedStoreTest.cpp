/*
 * Runs two writers against one store file at the same time and then checks that the totals account
 * for every game. Each writer opens the file itself, makes it the current store and records its
 * results there. Afterwards the test opens the file again and loads the combined record.
 */
#include "../platform/registry/ChildProcesses.h"
#include "../platform/registry/TempDirectory.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStoreFile.h"
#include "records/StatsRecord.h"

#include <gtest/gtest.h>
#include <sstream>

namespace quinterra {
namespace {

// Two programs recording games on one store at the same moment, as a bot beside the window.
TEST(SharedStoreTest, TwoProgramsRecordingAtOnceLoseNoGame) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    constexpr int kGamesEach = 300;
    const std::vector<int> codes = RunTogether(2, [&](int index) {
        std::ostringstream diagnostics;
        auto store = OpenRegistryStoreFile(file, diagnostics);
        if (!store) {
            // The failure travels back as an exit code, which the comparison of codes below picks
            // up.
            return 1;
        }
        SetCurrentRegistryStore(store.get());
        for (int game = 0; game < kGamesEach; ++game) {
            // One program loses every game, the other wins every third.
            RecordResult(index == 1 && game % 3 == 0, "Freecell");
        }
        // The current store is a plain pointer, so it is cleared before store goes out of scope.
        SetCurrentRegistryStore(nullptr);
        return 0;
    });
    ASSERT_EQ(codes, (std::vector<int>{0, 0}));

    std::ostringstream diagnostics;
    auto store = OpenRegistryStoreFile(file, diagnostics);
    ASSERT_TRUE(store);
    SetCurrentRegistryStore(store.get());
    StatsRecord record;
    ASSERT_TRUE(LoadStats("Freecell", record));
    SetCurrentRegistryStore(nullptr);
    // Games 0, 3, ... 297 are won: 100 wins, and 600 - 100 = 500 losses.
    EXPECT_EQ(record.Wins, kGamesEach / 3u);
    EXPECT_EQ(record.Loses, 2u * kGamesEach - kGamesEach / 3u);
    // How the two runs interleave differs each time, so the streaks can only be held to their
    // bounds.
    EXPECT_LE(record.Current, record.CurrentType == 1 ? record.StrikeWins : record.StrikeLoses);
    EXPECT_LE(record.StrikeLoses, record.Loses);
    EXPECT_LE(record.StrikeWins, record.Wins);
}

}  // namespace
}  // namespace quinterra
