#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/LastGameType.h"
#include "app/Program.h"
#include "app/ShellResources.h"
#include "cards/Pile.h"
#include "game/GameName.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "records/StatsRecord.h"

namespace quinterra {
namespace {

using MainWindowTest = ShellFixture;

TEST_F(MainWindowTest, FirstStartShowsFreeCellUndealtAboveTheMenuBar) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    Rect client;
    ASSERT_TRUE(GetClientRect(window, client));
    const Rect work = GetWorkArea();
    EXPECT_EQ(client.Width(), work.Width());
    EXPECT_EQ(client.Height(), work.Height() - kMenuBarHeight);
    EXPECT_NE(menuBar, nullptr);
    EXPECT_EQ(GetWindowText(window), "Quinterra");
    ASSERT_TRUE(currentGame);
    EXPECT_EQ(currentGame->Type(), kFreeCellType);
    EXPECT_EQ(currentGame->DealNumber(), -1);
    EXPECT_TRUE(currentGame->IsIdle());
}

TEST_F(MainWindowTest, ASecondStartFindsTheRunningWindowAndCreatesNothing) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    Game* game = currentGame.get();
    EXPECT_FALSE(InitInstance());
    EXPECT_EQ(currentGame.get(), game);
    EXPECT_EQ(MainWindowHandle(), window);
    EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(MainWindowTest, LastGameTypeIsAnsweredAsStored) {
    EXPECT_EQ(LoadLastGameType(), kFreeCellType) << "no key";
    ASSERT_TRUE(store.CreateKey("Software\\Brightmoor\\Quinterra\\Game"));
    EXPECT_EQ(LoadLastGameType(), kFreeCellType) << "a key without the value";
    for (const std::uint32_t stored : {2u, 3u, 9u, 0u, 0xFFFFFFFFu}) {
        StoreLastGameType(stored);
        EXPECT_EQ(LoadLastGameType(), static_cast<int>(stored));
    }
}

TEST_F(MainWindowTest, StoredTypeChoosesTheGameAndAnUnknownOneStartsSpider) {
    const std::vector<std::pair<std::uint32_t, int>> cases = {
        {1, kFreeCellType}, {2, kKlondikeType}, {3, kSpiderType},
        {9, kSpiderType},   {0, kSpiderType},
    };
    for (const auto& [stored, type] : cases) {
        StoreLastGameType(stored);
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(currentGame->Type(), type) << stored;
        Stop();
        EXPECT_FALSE(currentGame);
        // Shut-down stores the type that was on the table.
        EXPECT_EQ(LoadLastGameType(), type);
    }
}

TEST_F(MainWindowTest, AnIdleTableIsNotRedrawnButAMovingOneIs) {
    ASSERT_NE(Start(), nullptr);
    device.Tick(3);
    const int presented = device.Backend().PresentCount();
    device.Tick(20);
    EXPECT_EQ(device.Backend().PresentCount(), presented);

    currentGame->NewDeal(5);
    device.Tick(3);
    EXPECT_GT(device.Backend().PresentCount(), presented);
}

TEST_F(MainWindowTest, ATimerOfAnyIdDrivesTheGame) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    currentGame->NewDeal(5);
    ASSERT_TRUE(currentGame->IsBusy());
    // The virtual clock stands still: only these messages move the cards.
    for (int i = 0; i < 1000 && currentGame->IsBusy(); ++i) {
        SendMessage(window, WM_TIMER, 77, 0);
    }
    EXPECT_FALSE(currentGame->IsBusy());
    std::size_t cards = 0;
    for (const Pile* pile : currentGame->Piles()) {
        cards += pile->cards.size();
    }
    EXPECT_EQ(cards, 52u);
}

TEST_F(MainWindowTest, EndOfGameMessagesShowTheirBoxes) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    PostMessage(window, WM_USER + 2, 0, 0);
    PostMessage(window, WM_USER + 1, 0, 0);
    device.GetDesktop().PumpMessages();
    EXPECT_EQ(device.Backend().MessageBoxes(),
              (std::vector<std::string>{"You loose!", "You won!"}));
}

TEST_F(MainWindowTest, ResigningRecordsTheGameAsLost) {
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    ASSERT_TRUE(currentGame->InProgress());

    device.Backend().QueueStep([&] { device.ClickControl(IDCANCEL); });
    Command(IDM_DEAL);
    EXPECT_TRUE(currentGame->InProgress());
    StatsRecord record;
    LoadStats(kFreecellKey, record);
    EXPECT_EQ(record.Loses, 0u);

    const int before = currentGame->DealNumber();
    device.Tick(2);
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_DEAL);
    LoadStats(kFreecellKey, record);
    EXPECT_EQ(record.Loses, 1u);
    EXPECT_TRUE(currentGame->InProgress());
    EXPECT_NE(currentGame->DealNumber(), before);
    EXPECT_EQ(lastDealNumber, currentGame->DealNumber());
}

TEST_F(MainWindowTest, CommandsOnAnIdleGameAskNothing) {
    ASSERT_NE(Start(), nullptr);
    // Any dialog would end at once for want of input, so a question would show as no deal.
    Command(IDM_RESTART);
    EXPECT_TRUE(currentGame->InProgress());
    RunUntilIdle();
    currentGame->EndGame(false);
    Command(IDM_DEAL);
    EXPECT_TRUE(currentGame->InProgress());
    EXPECT_EQ(ActiveDialog(), nullptr);
}

TEST_F(MainWindowTest, RestartDealsTheCurrentNumberAgain) {
    ASSERT_NE(Start(), nullptr);
    currentGame->NewDeal(321);
    RunUntilIdle();
    std::vector<std::vector<Card>> first;
    for (const Pile* pile : currentGame->Piles()) {
        first.push_back(pile->cards);
    }
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_RESTART);
    RunUntilIdle();
    EXPECT_EQ(currentGame->DealNumber(), 321);
    EXPECT_EQ(lastDealNumber, 321);
    std::vector<std::vector<Card>> again;
    for (const Pile* pile : currentGame->Piles()) {
        again.push_back(pile->cards);
    }
    EXPECT_EQ(again, first);
}

TEST_F(MainWindowTest, ASelectedVariationIsShownAtOnce) {
    StoreLastGameType(kKlondikeType);
    ASSERT_NE(Start(), nullptr);
    device.GetDesktop().PumpMessages();
    const std::vector<Color> klondike(device.GetDesktop().Screen().Pixels().begin(),
                                      device.GetDesktop().Screen().Pixels().end());
    Stop();

    StoreLastGameType(kFreeCellType);
    ASSERT_NE(Start(), nullptr);
    device.Backend().QueueStep([&] { device.SelectComboString(IDC_VARIATION, "Klondike"); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_VARIATION);
    ASSERT_EQ(currentGame->Type(), kKlondikeType);
    const std::vector<Color> switched(device.GetDesktop().Screen().Pixels().begin(),
                                      device.GetDesktop().Screen().Pixels().end());
    EXPECT_TRUE(switched == klondike);
}

TEST_F(MainWindowTest, OptionsThatChangeTheTableAreShownAtOnce) {
    constexpr int kShowScores = 1023;
    StoreLastGameType(kSpiderType);
    ASSERT_TRUE(WriteRegistryDword(kSpiderKey, kShowScoresValue, 0));
    ASSERT_NE(Start(), nullptr);
    device.GetDesktop().PumpMessages();
    const std::vector<Color> withoutScores(device.GetDesktop().Screen().Pixels().begin(),
                                           device.GetDesktop().Screen().Pixels().end());
    Stop();

    ASSERT_TRUE(WriteRegistryDword(kSpiderKey, kShowScoresValue, 1));
    ASSERT_NE(Start(), nullptr);
    device.Backend().QueueStep([&] { device.ClickControl(kShowScores); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_OPTIONS);
    ASSERT_EQ(ReadRegistryDword(kSpiderKey, kShowScoresValue), 0u);
    const std::vector<Color> switchedOff(device.GetDesktop().Screen().Pixels().begin(),
                                         device.GetDesktop().Screen().Pixels().end());
    EXPECT_TRUE(switchedOff == withoutScores);
}

TEST_F(MainWindowTest, TheMenuBarCarriesTheCommands) {
    ASSERT_NE(Start(), nullptr);
    std::string caption;
    device.Backend().QueueStep([&] {
        caption = device.DescribeDialog().value_or(HeadlessDevice::DialogState{}).caption;
        device.ClickControl(IDOK);
    });
    EXPECT_TRUE(device.ChooseMenu(IDM_ABOUT));
    EXPECT_EQ(caption, "About Quinterra");
    EXPECT_TRUE(device.ChooseMenu(IDM_DEAL));
    EXPECT_TRUE(currentGame->InProgress());
}

}  // namespace
}  // namespace quinterra
