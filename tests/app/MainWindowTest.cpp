/*
 * Drives the program's main window on a headless device with a virtual clock and checks starting
 * and stopping, the menu commands, the dialogs and the timer that moves the cards. The tests share
 * the fixture's registry store, so what a start should find is written before Start, and Stop
 * writes the type on the table back. Dialogs are answered by steps queued before the command that
 * opens them, since the checks after the command already need its result. The second group of
 * tests watches the desktop's next timer and the count of presented frames to tell a resting table
 * from a working one.
 */
#include "ShellFixture.h"
#include "app/LastGameType.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ShellResources.h"
#include "cards/Pile.h"
#include "freecell/FreeCellGame.h"
#include "game/GameName.h"
#include "klondike/KlondikeGame.h"
#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikeOptionsDialog.h"
#include "platform/TickCount.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "records/StatsRecord.h"
#include "render/TableBackground.h"
#include "spider/SpiderOptionsDialog.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace quinterra {
namespace {

using MainWindowTest = ShellFixture;

// With nothing stored the start falls back to FreeCell and leaves it undealt: deal number -1
// stands for no deal yet, and the game is idle. The client area must leave exactly the menu bar's
// height free in the work area.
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

// InitInstance answers false when the window already exists. The game pointer is compared as well
// as the window, because a second start that replaced the game would throw away the one being
// played.
TEST_F(MainWindowTest, ASecondStartFindsTheRunningWindowAndCreatesNothing) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    Game* game = currentGame.get();
    EXPECT_FALSE(InitInstance());
    EXPECT_EQ(currentGame.get(), game);
    EXPECT_EQ(MainWindowHandle(), window);
    EXPECT_EQ(GetForegroundWindow(), window);
}

// Loading does not check the number: 9 and 0 come back unchanged, and 0xFFFFFFFF comes back as -1
// through the cast to int. Choosing a game for an unknown number is left to the start. The two
// missing cases are tried first, before the loop stores a value.
TEST_F(MainWindowTest, LastGameTypeIsAnsweredAsStored) {
    EXPECT_EQ(LoadLastGameType(), kFreeCellType) << "no key";
    ASSERT_TRUE(store.CreateKey("Software\\Brightmoor\\Quinterra\\Game"));
    EXPECT_EQ(LoadLastGameType(), kFreeCellType) << "a key without the value";
    for (const std::uint32_t stored : {2u, 3u, 9u, 0u, 0xFFFFFFFFu}) {
        StoreLastGameType(stored);
        EXPECT_EQ(LoadLastGameType(), static_cast<int>(stored));
    }
}

// Each pair is the stored number and the type the start must make of it. The unknown numbers 9 and
// 0 both give Spider.
TEST_F(MainWindowTest, StoredTypeChoosesTheGameAndAnUnknownOneStartsSpider) {
    const std::vector<std::pair<std::uint32_t, int>> cases = {
        {1, kFreeCellType}, {2, kKlondikeType}, {3, kSpiderType},
        {9, kSpiderType},   {0, kSpiderType},
    };
    for (const auto& [stored, type] : cases) {
        StoreLastGameType(stored);
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(currentGame->Type(), type) << stored;
        // The stored type is read again only after Stop, because the shut-down writes it. A stored
        // 9 has thus become kSpiderType by the time it is checked.
        Stop();
        EXPECT_FALSE(currentGame);
        // Shut-down stores the type that was on the table.
        EXPECT_EQ(LoadLastGameType(), type);
    }
}

// An idle table must not present a single frame in twenty ticks, while a deal must present some
// within three.
TEST_F(MainWindowTest, AnIdleTableIsNotRedrawnButAMovingOneIs) {
    ASSERT_NE(Start(), nullptr);
    // Lets the first paints of the new window pass, so that they do not count as redraws of the
    // idle table.
    device.Tick(3);
    const int presented = device.Backend().PresentCount();
    device.Tick(20);
    EXPECT_EQ(device.Backend().PresentCount(), presented);

    Command(IDM_DEAL);
    device.Tick(3);
    EXPECT_GT(device.Backend().PresentCount(), presented);
}

// The game must advance on WM_TIMER whatever id the message carries; 77 is an arbitrary one.
TEST_F(MainWindowTest, ATimerOfAnyIdDrivesTheGame) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    // Dealt on the game itself and not by a menu command, as the test sends the timer messages on
    // its own.
    currentGame->NewDeal(5);
    ASSERT_TRUE(currentGame->IsBusy());
    // The virtual clock stands still: only these messages move the cards.
    for (int i = 0; i < 1000 && currentGame->IsBusy(); ++i) {
        // The loop's limit of 1000 messages turns a deal that does not finish into a failed check
        // below instead of an endless test.
        SendMessage(window, WM_TIMER, 77, 0);
    }
    // At rest the piles together must hold a whole pack: a card lost or doubled on its way would
    // change the sum of 52.
    EXPECT_FALSE(currentGame->IsBusy());
    std::size_t cards = 0;
    for (const Pile* pile : currentGame->Piles()) {
        cards += pile->cards.size();
    }
    EXPECT_EQ(cards, 52u);
}

// WM_USER + 2 reports a lost game and WM_USER + 1 a won one. They are posted in that order and
// only queued, so the boxes appear when the messages are pumped, in the order of posting.
TEST_F(MainWindowTest, EndOfGameMessagesShowTheirBoxes) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    PostMessage(window, WM_USER + 2, 0, 0);
    PostMessage(window, WM_USER + 1, 0, 0);
    device.GetDesktop().PumpMessages();
    EXPECT_EQ(device.Backend().MessageBoxes(),
              (std::vector<std::string>{"You loose!", "You won!"}));
}

// A deal during a game first asks whether to resign. Cancel keeps the game and records nothing; OK
// records one loss and deals another number.
TEST_F(MainWindowTest, ResigningRecordsTheGameAsLost) {
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    ASSERT_TRUE(currentGame->InProgress());

    // Queued before the command, because the question is asked and answered inside it.
    device.Backend().QueueStep([&] { device.ClickControl(IDCANCEL); });
    Command(IDM_DEAL);
    EXPECT_TRUE(currentGame->InProgress());
    StatsRecord record;
    LoadStats(kFreecellKey, record);
    EXPECT_EQ(record.Loses, 0u);

    // Kept to show that after the loss a different deal lies on the table, not the resigned one
    // dealt again.
    const int before = currentGame->DealNumber();
    device.Tick(2);
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_DEAL);
    LoadStats(kFreecellKey, record);
    EXPECT_EQ(record.Loses, 1u);
    EXPECT_TRUE(currentGame->InProgress());
    EXPECT_NE(currentGame->DealNumber(), before);
    // The number kept outside the game must follow the new deal.
    EXPECT_EQ(lastDealNumber, currentGame->DealNumber());
}

// A question is asked only to protect a game in progress. An undealt table and an ended game have
// none, so Restart and Deal go ahead directly.
TEST_F(MainWindowTest, CommandsOnAnIdleGameAskNothing) {
    ASSERT_NE(Start(), nullptr);
    // Any dialog would end at once for want of input, so a question would show as no deal.
    Command(IDM_RESTART);
    EXPECT_TRUE(currentGame->InProgress());
    RunUntilIdle();
    // Ends the game as not won, so the next Deal finds nothing to resign.
    currentGame->EndGame(false);
    Command(IDM_DEAL);
    EXPECT_TRUE(currentGame->InProgress());
    EXPECT_EQ(ActiveDialog(), nullptr);
}

// Deals a known number, restarts it and compares all piles card by card, so both the cards and
// their order in each pile must come back.
TEST_F(MainWindowTest, RestartDealsTheCurrentNumberAgain) {
    ASSERT_NE(Start(), nullptr);
    currentGame->NewDeal(321);
    // NewDeal was called on the game directly, so the window's timer is set for it here; the menu
    // commands need no such call in these tests.
    UpdateGameTimer(MainWindowHandle());
    RunUntilIdle();
    std::vector<std::vector<Card>> first;
    for (const Pile* pile : currentGame->Piles()) {
        first.push_back(pile->cards);
    }
    // The first deal counts as a game in progress, so Restart asks before it drops it, and this
    // answers.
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

// The screen of a fresh Klondike start serves as the model: switching from FreeCell must give the
// same picture, pixel for pixel.
TEST_F(MainWindowTest, ASelectedVariationIsShownAtOnce) {
    StoreLastGameType(kKlondikeType);
    ASSERT_NE(Start(), nullptr);
    device.GetDesktop().PumpMessages();
    // A copy is needed, as the desktop's screen is painted over by the second start.
    const std::vector<Color> klondike(device.GetDesktop().Screen().Pixels().begin(),
                                      device.GetDesktop().Screen().Pixels().end());
    Stop();

    StoreLastGameType(kFreeCellType);
    ASSERT_NE(Start(), nullptr);
    device.Backend().QueueStep([&] { device.SelectComboString(IDC_VARIATION, "Klondike"); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_VARIATION);
    ASSERT_EQ(currentGame->Type(), kKlondikeType);
    // The test pumps no messages between the command and this copy, so the new table must already
    // be on the screen when the command returns.
    const std::vector<Color> switched(device.GetDesktop().Screen().Pixels().begin(),
                                      device.GetDesktop().Screen().Pixels().end());
    EXPECT_TRUE(switched == klondike);
}

// The same comparison for an option: a start with the scores off gives the model, then a start
// with them on has them switched off in the dialog.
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
    // The click toggles the check box. It starts checked, from the stored 1, so one click leaves 0
    // in the registry after OK.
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
        // The caption has to be read inside the step, while the dialog is open. If there is none,
        // the default state is used and the comparison below fails.
        caption = device.DescribeDialog().value_or(HeadlessDevice::DialogState{}).caption;
        device.ClickControl(IDOK);
    });
    EXPECT_TRUE(device.ChooseMenu(IDM_ABOUT));
    EXPECT_EQ(caption, "About Quinterra");
    EXPECT_TRUE(device.ChooseMenu(IDM_DEAL));
    EXPECT_TRUE(currentGame->InProgress());
}

// The main window's timer runs only while the game needs it.
class GameTimerTest : public ShellFixture {
protected:
    // 40 s of virtual time, far beyond any animation.
    static constexpr int kQuietTicks = 40'000 / kTickMilliseconds;

    // An empty answer from NextTimerDue means that no timer is set, so the program will not wake
    // by itself.
    bool TimerArmed() { return device.GetDesktop().NextTimerDue().has_value(); }

    // Lets a long while pass and answers whether the table was painted meanwhile.
    bool RepaintedWhileQuiet() {
        const int presented = device.Backend().PresentCount();
        device.Tick(kQuietTicks);
        return device.Backend().PresentCount() != presented;
    }

    // What the next start finds stored: the game on the table and its options.
    struct TableOptions {
        int type;
        std::int32_t scoreSystem = 0;  // Klondike's
        bool timing = false;
        bool showScores = true;  // Spider's
    };
    // Must run before Start. The type decides which fields are stored: FreeCell takes none, and
    // for Spider the score system is ignored. A failed ASSERT here leaves only this function, not
    // the calling test.
    void StoreOptions(const TableOptions& options) {
        StoreLastGameType(static_cast<std::uint32_t>(options.type));
        if (options.type == kKlondikeType) {
            ASSERT_TRUE(WriteRegistryDword(kKlondikeKey, kScoreSystemValue,
                                           static_cast<std::uint32_t>(options.scoreSystem)));
            ASSERT_TRUE(WriteRegistryDword(kKlondikeKey, kTimingValue, options.timing ? 1 : 0));
        } else if (options.type == kSpiderType) {
            ASSERT_TRUE(WriteRegistryDword(kSpiderKey, kTimingValue, options.timing ? 1 : 0));
            ASSERT_TRUE(
                WriteRegistryDword(kSpiderKey, kShowScoresValue, options.showScores ? 1 : 0));
        }
    }

    // Ticks count times and answers how often the program woke between them: every wake aims
    // the timer anew.
    int CountWakes(int count) {
        // A wake shows as a change of the next due time across one tick. If it was 5000 and is
        // 6000 after the tick, that counts one; if it stays 6000 after the next tick, that adds
        // nothing.
        int wakes = 0;
        std::optional<std::uint32_t> due = device.GetDesktop().NextTimerDue();
        for (int i = 0; i < count; ++i) {
            device.Tick();
            const std::optional<std::uint32_t> next = device.GetDesktop().NextTimerDue();
            wakes += next != due ? 1 : 0;
            due = next;
        }
        return wakes;
    }

    // DT_CALCRECT measures the text into the rectangle without drawing it; only the height is
    // used, so the wording of the sample does not matter.
    static int StatusLineHeight() {
        DrawingContext dc;
        Rect line;
        dc.DrawText("Scores: $99999", line, DT_CALCRECT);
        return line.Height();
    }

    // Pixels lie row after row: in a bitmap 240 wide, x 5 and y 2 give 2 * 240 + 5 = 485. This
    // finds in a copied vector the place that Pixel(x, y) reads in the bitmap.
    static std::size_t Index(const Bitmap& bitmap, int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()) +
               static_cast<std::size_t>(x);
    }

    // The table background that every frame paints from here on.
    static void PaintTableIn(Color color) { TableBrush() = Brush::Solid(color); }

    // Runs after a failed ASSERT too, so a test that stopped with the table in another colour does
    // not pass it on to the next one.
    void TearDown() override { PaintTableIn(kTableGreen); }

    static Point Centre(const Pile& pile) {
        Rect rect;
        pile.GetRect(rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
};

// Follows the timer through a whole round: off before the deal, on during it, off at rest, on for
// a drag and off again once the card lies in the cell.
TEST_F(GameTimerTest, ADealAtRestStopsTheTimerAndADragStartsItAgain) {
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(TimerArmed()) << "nothing dealt";
    Command(IDM_DEAL);
    EXPECT_TRUE(TimerArmed());
    RunUntilIdle();
    EXPECT_FALSE(TimerArmed());
    EXPECT_FALSE(RepaintedWhileQuiet());

    // The cast to a reference throws if another game is on the table, which fails the test at
    // once.
    auto& game = dynamic_cast<FreeCellGame&>(*currentGame);
    ColumnPile& column = game.columns[0];
    // Copied before the drag, because the card leaves the column's vector with the move.
    const Card top = column.cards.back();
    Point grab;
    ASSERT_TRUE(column.GetCardPos(column.Count() - 1, grab));
    // The position is the card's corner; five pixels in from it the press surely lands on the
    // card.
    grab.x += 5;
    grab.y += 5;
    const Point cell = Centre(game.freeCells[0]);
    device.Down(window, grab);
    // A move to the very point of the press is enough to need the timer, before the stylus has
    // travelled.
    device.Move(window, grab);
    EXPECT_TRUE(TimerArmed()) << "the lifted card follows the stylus";
    device.Tick();
    device.Move(window, cell);
    device.Tick();
    device.Up(window, cell);
    RunUntilIdle();
    ASSERT_EQ(game.freeCells[0].cards.size(), 1u);
    EXPECT_EQ(game.freeCells[0].cards.back(), top);
    EXPECT_FALSE(TimerArmed());
    EXPECT_FALSE(RepaintedWhileQuiet());
}

// Vegas scoring without timing gives a resting table no reason to wake, so a running timer after
// the tap can only belong to the drawn cards. The stock must shrink by the game's draw count.
TEST_F(GameTimerTest, APressOnTheStockDrawsWithTheTimerRunningOnlyMeanwhile) {
    StoreOptions({kKlondikeType, kScoreVegas, false});
    Window* window = Start();
    ASSERT_NE(window, nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    ASSERT_FALSE(TimerArmed());
    auto& game = dynamic_cast<KlondikeGame&>(*currentGame);
    const std::size_t stock = game.stock.cards.size();
    device.Tap(window, Centre(game.stock));
    EXPECT_TRUE(TimerArmed());
    RunUntilIdle();
    EXPECT_EQ(game.stock.cards.size(), stock - static_cast<std::size_t>(game.drawCount));
    EXPECT_FALSE(TimerArmed());
}

// Every game and option set a table at rest can have: only a status line that shows the time
// wakes the program, once for every second it shows, and the standard penalty is charged then.
TEST_F(GameTimerTest, ATableAtRestWakesOnlyForTheTimeOnItsStatusLine) {
    struct Case {
        const char* name;
        TableOptions options;
        bool wakes;
        int penalty;  // after 35 s
    };
    // Timed standard Klondike loses 2 points for each ten seconds: 35 s contain three full tens,
    // hence 6. The last field of the untitled Spider row switches its status line off, so the
    // clock runs there without waking the table.
    const Case cases[] = {
        {"FreeCell", {kFreeCellType}, false, 0},
        {"Klondike standard, timed", {kKlondikeType, kScoreStandard, true}, true, 6},
        {"Klondike standard", {kKlondikeType, kScoreStandard, false}, false, 0},
        {"Klondike Vegas, timed", {kKlondikeType, kScoreVegas, true}, true, 0},
        {"Klondike Vegas", {kKlondikeType, kScoreVegas, false}, false, 0},
        {"Klondike unscored, timed", {kKlondikeType, kScoreNone, true}, true, 0},
        {"Spider, timed", {kSpiderType, 0, true}, true, 0},
        {"Spider, timed, no status line", {kSpiderType, 0, true, false}, false, 0},
        {"Spider", {kSpiderType, 0, false}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOptions(c.options);
        ASSERT_NE(Start(), nullptr);
        EXPECT_FALSE(TimerArmed()) << "nothing dealt";
        Command(IDM_DEAL);
        RunUntilIdle();
        const std::optional<int> score = currentGame->CurrentScore();
        const int seconds = currentGame->ElapsedSeconds();
        EXPECT_EQ(TimerArmed(), c.wakes);

        const int presented = device.Backend().PresentCount();
        // The division rounds down to whole ticks, so the time asked for lies 10 ms over the 35 s.
        const int wakes = CountWakes(35'010 / kTickMilliseconds);
        const int secondsPassed = currentGame->ElapsedSeconds() - seconds;
        if (c.wakes) {
            EXPECT_GE(secondsPassed, 35);
            // Wakes, seconds and presented frames must agree: more wakes would be wasted, and
            // fewer would let the shown time skip a second.
            EXPECT_EQ(wakes, secondsPassed) << "one wake for each second shown";
            EXPECT_EQ(device.Backend().PresentCount() - presented, secondsPassed);
        } else {
            EXPECT_EQ(wakes, 0);
            EXPECT_EQ(device.Backend().PresentCount(), presented);
        }
        // A game without a score must still have none, so the penalty is subtracted only where
        // there was a value.
        EXPECT_EQ(currentGame->CurrentScore(), score ? std::optional(*score - c.penalty) : score);
        Stop();
    }
}

// A timed game at rest keeps its status line up to date: it is drawn again on its own each
// second, over the table as the last frame left it, and looks as a whole new frame would.
TEST_F(GameTimerTest, TheStatusLineOfATimedGameAtRestShowsTheTimeAndScoreOfNow) {
    struct Case {
        const char* name;
        TableOptions options;
        // The rows of the client area that the status line takes, counted from the bottom.
        int linesHigh;
        int gapBelow;
        int penalty;  // after 12 s
    };
    // Twelve seconds contain one full ten, so the standard game loses 2. Klondike's single line
    // ends two pixels above the bottom edge, while Spider's two lines reach down to it.
    const Case cases[] = {
        {"Klondike standard", {kKlondikeType, kScoreStandard, true}, 1, 2, 2},
        {"Klondike unscored", {kKlondikeType, kScoreNone, true}, 1, 2, 0},
        {"Spider", {kSpiderType, 0, true}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOptions(c.options);
        Window* window = Start();
        ASSERT_NE(window, nullptr);
        Command(IDM_DEAL);
        RunUntilIdle();
        const std::optional<int> score = currentGame->CurrentScore();
        const int seconds = currentGame->ElapsedSeconds();
        // The reference follows the live screen, so the state before the ticks has to be copied.
        const Bitmap& screen = device.GetDesktop().Screen();
        const std::vector<Color> before(screen.Pixels().begin(), screen.Pixels().end());
        // Whatever renders the table from here on shows it in another colour.
        PaintTableIn(Rgb(0, 0, 255));

        const int presented = device.Backend().PresentCount();
        device.Tick(12'010 / kTickMilliseconds);
        EXPECT_EQ(currentGame->ElapsedSeconds(), seconds + 12);
        EXPECT_EQ(currentGame->CurrentScore(), score ? std::optional(*score - c.penalty) : score);
        EXPECT_EQ(device.Backend().PresentCount() - presented, 12);

        Rect client;
        ASSERT_TRUE(GetClientRect(window, client));
        Rect onScreen;
        ASSERT_TRUE(GetWindowRect(window, onScreen));
        const int bottom = onScreen.top + client.bottom - c.gapBelow;
        const int top = bottom - c.linesHigh * StatusLineHeight();
        int changedInLine = 0;
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                const bool changed = screen.Pixel(x, y) != before[Index(screen, x, y)];
                if (y >= top && y < bottom) {
                    changedInLine += changed ? 1 : 0;
                } else {
                    // Ends the test at the first pixel changed outside the line; a full redraw
                    // would show there as the other table colour.
                    ASSERT_FALSE(changed) << "at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(changedInLine, 0);

        const std::vector<Color> refreshed(screen.Pixels().begin(), screen.Pixels().end());
        // The colour goes back before the render, or the whole frame would come out in the test's
        // colour. No tick passes in between, so both pictures show the same second.
        PaintTableIn(kTableGreen);
        currentGame->Render();
        InvalidateRect(window, nullptr, false);
        UpdateWindow(window);
        EXPECT_TRUE(refreshed == std::vector<Color>(screen.Pixels().begin(), screen.Pixels().end()))
            << "the line drawn on its own differs from a whole frame";
        Stop();
    }
}

// A timed game wakes the table each second, and this must stop when the game is replaced by one
// that is not dealt.
TEST_F(GameTimerTest, AnEndedKlondikeGameStopsTheTimer) {
    StoreOptions({kKlondikeType, kScoreStandard, true});
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    ASSERT_TRUE(TimerArmed());
    // Resigning into Select Variation leaves an undealt FreeCell table.
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    // The first OK answered the question about resigning; this step and the next belong to the
    // variation dialog that follows it.
    device.Backend().QueueStep([&] { device.SelectComboString(IDC_VARIATION, "Freecell"); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_VARIATION);
    ASSERT_EQ(currentGame->Type(), kFreeCellType);
    EXPECT_FALSE(TimerArmed());
    EXPECT_FALSE(RepaintedWhileQuiet());
}

// Three ticks leave the cards still moving, so the timer is running for the old game's deal when
// that game goes. The undealt Spider table must not inherit it.
TEST_F(GameTimerTest, AVariationSelectedDuringTheDealStopsTheTimer) {
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    device.Tick(3);
    ASSERT_TRUE(currentGame->IsBusy());
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    device.Backend().QueueStep([&] { device.SelectComboString(IDC_VARIATION, "Spider"); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_VARIATION);
    ASSERT_EQ(currentGame->Type(), kSpiderType);
    EXPECT_FALSE(TimerArmed());
    Command(IDM_DEAL);
    EXPECT_TRUE(TimerArmed()) << "the new game deals as usual";
    RunUntilIdle();
    EXPECT_FALSE(TimerArmed());
}

// Starts with a timed Spider game whose status line is hidden, then closes the options dialog
// three times: unchanged, with the line switched on, and with another suit count.
TEST_F(GameTimerTest, OptionsDialogsLeaveTheTimerAsTheGameNeedsIt) {
    constexpr int kShowScores = 1023;
    StoreOptions({kSpiderType, 0, true, false});
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    device.Tick(60'000 / kTickMilliseconds);

    // No change: the clock runs, but no status line shows it, so the table stays quiet.
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_OPTIONS);
    EXPECT_FALSE(TimerArmed());
    EXPECT_FALSE(RepaintedWhileQuiet());

    // The status line switched on shows the time of now although no tick came since the deal,
    // and from then on wakes the table each second.
    device.Backend().QueueStep([&] { device.ClickControl(kShowScores); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_OPTIONS);
    ASSERT_FALSE(currentGame->IsBusy()) << "no new deal";
    // The 60 s ticked above and the 40 s of the quiet check make 100: the clock has counted on
    // while no line showed it.
    EXPECT_EQ(currentGame->ElapsedSeconds(), 100);
    EXPECT_TRUE(TimerArmed());
    EXPECT_TRUE(RepaintedWhileQuiet());

    // Another suit count wants a new deal, which runs on the timer; its clock stands until the
    // cards have come to rest.
    device.Backend().QueueStep([&] { device.ClickControl(SpiderOptionsDialog::kTwoSuitsId); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_OPTIONS);
    ASSERT_TRUE(currentGame->IsBusy());
    // While the cards are moving there is no next second to show, so the timer checked below is
    // armed for the deal alone.
    EXPECT_FALSE(currentGame->NextShownSecondTick());
    EXPECT_TRUE(TimerArmed());
    RunUntilIdle();
    EXPECT_TRUE(currentGame->NextShownSecondTick());
}

TEST_F(GameTimerTest, KlondikeOptionsSwitchingToTimedStandardStartTheTimer) {
    StoreOptions({kKlondikeType, kScoreVegas, false});
    ASSERT_NE(Start(), nullptr);
    Command(IDM_DEAL);
    RunUntilIdle();
    ASSERT_FALSE(TimerArmed());
    // All three clicks go to one dialog: standard scoring, the timing box, which starts unchecked
    // from the stored options, and OK.
    device.Backend().QueueStep([&] { device.ClickControl(KlondikeOptionsDialog::kStandardId); });
    device.Backend().QueueStep([&] { device.ClickControl(KlondikeOptionsDialog::kTimingId); });
    device.Backend().QueueStep([&] { device.ClickControl(IDOK); });
    Command(IDM_OPTIONS);
    // The changed rules bring a new deal, which has to come to rest before the score is read as
    // the starting point.
    RunUntilIdle();
    EXPECT_TRUE(TimerArmed()) << "the new deal is charged by the clock";
    const std::optional<int> score = currentGame->CurrentScore();
    ASSERT_TRUE(score);
    // Just over ten seconds contain one full ten, so exactly one charge of 2 points is due.
    device.Tick(10'020 / kTickMilliseconds);
    EXPECT_EQ(currentGame->CurrentScore(), *score - 2);
}

}  // namespace
}  // namespace quinterra
