#include "ProbeAction.h"
#include "TestGame.h"
#include "actions/ActionTiming.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "support/GameHarness.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr int kDealTicks = 52 * 3;
constexpr int kTicksPerSecond = 34;  // 1.02 seconds

class Clock : public GameHarness {
protected:
    // Deals and lets the deal come to rest: the clock starts on the deal's last tick.
    TestGame& DealtAt(std::uint32_t now) {
        TestGame& game = Start<TestGame>();
        Backend().SetNow(now);
        // The timer counts its period from the new time, as after the window's creation.
        SetTimer(MainWindow(), kAnimationTimerId, kTickMilliseconds);
        Deal(1);
        EXPECT_EQ(RunUntilIdle(), kDealTicks);
        return game;
    }
    // Plays on for about the given seconds, then wins on the next tick.
    void WinAfter(TestGame& game, int seconds) {
        Tick(seconds * kTicksPerSecond);
        game.won = true;
        game.QueueAction(std::make_unique<ProbeAction>(game.events, "last move", 1));
        Tick(2);
    }
    std::optional<std::uint32_t> StoredBestTime(const TestGame& game) {
        return ReadRegistryDword(game.Name(), kBestTimeValue);
    }
};

TEST_F(Clock, StandsDuringTheDealAndCountsFromItsEnd) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    Tick(kDealTicks - 1);
    EXPECT_FALSE(game.ClockRunning());
    EXPECT_EQ(game.ElapsedSeconds(), 0);
    Tick();
    EXPECT_TRUE(game.ClockRunning());
    EXPECT_EQ(game.ElapsedSeconds(), 0);
    Tick(33);  // 0.99 seconds
    EXPECT_EQ(game.ElapsedSeconds(), 0);
    Tick();
    EXPECT_EQ(game.ElapsedSeconds(), 1);
    Tick(100);
    EXPECT_EQ(game.ElapsedSeconds(), 4);
    // A new deal stops it again.
    Deal(2);
    EXPECT_FALSE(game.ClockRunning());
    EXPECT_EQ(game.ElapsedSeconds(), 0);
}

TEST_F(Clock, RightAboveTwoToThe31AndAcrossTheWrap) {
    const std::uint32_t dealTime = kDealTicks * 30;
    const std::uint32_t starts[] = {
        0x80000010u,
        // The clock starts at 0xffffffff, the tick that reads as -1 in signed arithmetic.
        0xffffffffu - dealTime,
        // It starts a second before the wrap and runs across it.
        0u - dealTime - 1000u,
    };
    for (std::uint32_t start : starts) {
        SCOPED_TRACE(testing::Message() << "deal at tick " << start);
        TestGame& game = DealtAt(start);
        EXPECT_TRUE(game.ClockRunning());
        Tick(3 * kTicksPerSecond);
        EXPECT_EQ(game.ElapsedSeconds(), 3);
    }
}

TEST_F(Clock, BestTimeKeepsTheFastestWinAndAnnouncesOnlyABeatenOne) {
    struct Case {
        const char* name;
        bool timing;
        std::optional<std::uint32_t> storedBefore;
        int seconds;
        std::optional<std::uint32_t> storedAfter;
        const char* message;
    };
    const Case cases[] = {
        {"first timed win is stored silently", true, std::nullopt, 5, 5, "You won!"},
        {"faster win is stored and announced", true, 10, 5, 5, "You won!\nBest time!"},
        {"equal time stores nothing", true, 5, 5, 5, "You won!"},
        {"slower win stores nothing", true, 5, 8, 5, "You won!"},
        {"without timing nothing is kept", false, std::nullopt, 5, std::nullopt, "You won!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame& game = DealtAt(1000);
        game.SetTiming(c.timing);
        ClearMessageBoxes();
        if (c.storedBefore) {
            WriteRegistryDword(game.Name(), kBestTimeValue, *c.storedBefore);
        }
        WinAfter(game, c.seconds);
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(StoredBestTime(game), c.storedAfter);
        Store() = MemoryRegistryStore();
    }
}

TEST_F(Clock, BestTimeReadsZeroWithoutAKey) {
    TestGame& game = Start<TestGame>();
    EXPECT_EQ(game.LoadBestTime(), 0);
    game.SaveBestTime(42);
    EXPECT_EQ(game.LoadBestTime(), 42);
}

}  // namespace
}  // namespace quinterra
