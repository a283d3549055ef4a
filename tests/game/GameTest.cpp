/*
 * Drives the game framework through a small test game on the headless window: dealing, the action
 * queue, the announcement of a win or loss, finding piles, and drawing. Time passes only through
 * explicit ticks, so the tests can state on which tick a step, a deletion, an end check or a
 * repaint must happen. The test game's public switches, such as won, movesLeft and autoMoves, set
 * up an ending without real play, and its event log and counters show what the framework called
 * and in which order.
 */
#include "ProbeAction.h"
#include "TestGame.h"
#include "game/GameMessages.h"
#include "game/GameName.h"
#include "platform/TickCount.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Desktop.h"
#include "render/TableBackground.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// The test game's deal: 52 cards, one flight of 3 ticks each.
constexpr int kDealTicks = 52 * 3;

class GameFramework : public GameHarness {
protected:
    // The card codes column by column, in pile order, so that two deals can be compared as plain
    // values.
    std::vector<std::vector<int>> Columns(const TestGame& game) {
        std::vector<std::vector<int>> columns;
        for (const ColumnPile& column : game.columns) {
            std::vector<int>& codes = columns.emplace_back();
            for (const Card& card : column.cards) {
                codes.push_back(card.code);
            }
        }
        return columns;
    }
    // The screen is read in screen coordinates, so the client point is shifted by the window's top
    // left corner.
    Color ScreenPixel(Point client) {
        Rect frame;
        GetWindowRect(MainWindow(), frame);
        return Desktop::Current()->Screen().Pixel(frame.left + client.x, frame.top + client.y);
    }
};

// Ids 0 and 4 lie just outside the known range 1 to 3. The two message numbers are WM_USER, 1024,
// plus 1 and plus 2.
TEST(GameName, NamesTheThreeGamesAndNothingElse) {
    EXPECT_EQ(GameName(1), "Freecell");
    EXPECT_EQ(GameName(2), "Klondike");
    EXPECT_EQ(GameName(3), "Spider");
    EXPECT_EQ(GameName(0), "Unknown");
    EXPECT_EQ(GameName(4), "Unknown");
    EXPECT_EQ(WM_GAMEWON, 1025u);
    EXPECT_EQ(WM_GAMELOST, 1026u);
}

TEST_F(GameFramework, NewGameIsIdleUndealtAndLeavesTheTitle) {
    TestGame& game = Start<TestGame>();
    EXPECT_TRUE(game.IsIdle());
    EXPECT_EQ(game.DealNumber(), -1);
    EXPECT_FALSE(game.ClockRunning());
    EXPECT_EQ(Title(), "Quinterra");
}

TEST_F(GameFramework, TitleShowsTheDealNumber) {
    TestGame& game = Start<TestGame>();
    // Zero is a deal number like any other and must show in the title; it must not be taken for
    // "no deal", which is -1.
    for (int number : {123, 0}) {
        EXPECT_EQ(Deal(number), number);
        EXPECT_EQ(Title(), "Quinterra (" + std::to_string(number) + ")");
        EXPECT_TRUE(game.InProgress());
    }
    // Asking for -1 lets the game choose a number from 0 to 999999, and Deal returns the one
    // chosen.
    const int chosen = Deal(-1);
    EXPECT_GE(chosen, 0);
    EXPECT_LT(chosen, 1000000);
    EXPECT_EQ(game.DealNumber(), chosen);
    EXPECT_EQ(Title(), "Quinterra (" + std::to_string(chosen) + ")");
}

TEST_F(GameFramework, QuietTableIsNeitherRenderedNorRepainted) {
    TestGame& game = Start<TestGame>();
    Tick();
    const int renders = game.renders;
    const int paints = PaintCount();
    Tick(10);
    EXPECT_EQ(game.renders, renders);
    EXPECT_EQ(PaintCount(), paints);
    // Quiet ticks still move the game's own time forward, although they draw nothing.
    EXPECT_EQ(game.LastTick(), TickCount());

    // A tick that steps an action repaints once what is new since the latest frame shown: first
    // the table as Layout rendered it; then nothing for a step that changes nothing on the
    // table; then, rendered anew, what a step changed.
    game.QueueAction(std::make_unique<ProbeAction>(game.events, "probe", 3));
    Tick();
    EXPECT_EQ(game.renders, renders);
    EXPECT_EQ(PaintCount(), paints + 1);
    Tick();
    EXPECT_EQ(game.renders, renders);
    EXPECT_EQ(PaintCount(), paints + 1);
    // The table changes just before the probe's third and last step, so that tick renders once and
    // makes the second repaint.
    Put(game.home, {Card(0, 0)});
    Tick();
    EXPECT_EQ(game.renders, renders + 1);
    EXPECT_EQ(PaintCount(), paints + 2);
}

TEST_F(GameFramework, FinishedActionIsDeletedAndTheEndCheckRunsInTheSameTick) {
    TestGame& game = Start<TestGame>();
    // Queueing null is ignored and does not make the game busy.
    game.QueueAction(nullptr);
    EXPECT_FALSE(game.IsBusy());
    game.QueueAction(std::make_unique<ProbeAction>(game.events, "a", 1));
    Tick();
    // The action is gone before the end check runs, so the check sees the table with nothing
    // pending.
    EXPECT_EQ(game.events, (std::vector<std::string>{"a step", "a deleted", "check"}));
    EXPECT_EQ(game.finishedTypes, std::vector<std::uint32_t>{ProbeAction::kTypeId});
    EXPECT_FALSE(game.IsBusy());
}

TEST_F(GameFramework, ActionsRunStrictlyOneAfterAnotherAcrossTicks) {
    TestGame& game = Start<TestGame>();
    game.QueueAction(std::make_unique<ProbeAction>(game.events, "a", 2));
    game.QueueAction(std::make_unique<ProbeAction>(game.events, "b", 1));
    // An action starts on the tick after the one before it has ended, never in the same tick. The
    // end check waits for the queue to run empty, so there is none after "a", and an idle tick
    // does not repeat it.
    const std::vector<std::vector<std::string>> perTick = {
        {"a step"},
        {"a step", "a deleted"},
        {"b step", "b deleted", "check"},
        {},
    };
    for (const std::vector<std::string>& expected : perTick) {
        game.events.clear();
        Tick();
        EXPECT_EQ(game.events, expected);
    }
}

TEST_F(GameFramework, WonGameIsAnnouncedExactlyOnce) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    game.won = true;
    RunUntilIdle();
    // The won flag stays set during these ticks, so a repeated announcement would show up as a
    // second box or ending.
    Tick(20);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
    EXPECT_EQ(game.endings, 1);
    EXPECT_FALSE(game.InProgress());
}

TEST_F(GameFramework, BlockedGameIsAnnouncedAsLostOnce) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    game.movesLeft = false;
    RunUntilIdle();
    Tick(20);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You loose!"});
    EXPECT_EQ(game.endings, 1);
}

TEST_F(GameFramework, WinByAutomaticMovesIsAnnouncedAfterTheLastOneLands) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    game.won = true;
    game.autoMoves = 2;
    // The deal takes 52 * 3 = 156 ticks and the two automatic moves 3 each, 162 in all, although
    // the game counts as won from the start.
    EXPECT_EQ(RunUntilIdle(), kDealTicks + 2 * 3);
    EXPECT_EQ(game.home.Count(), 2);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
}

TEST_F(GameFramework, PileAtSkipsTheCarrierAndPrefersTheLaterPile) {
    TestGame& game = Start<TestGame>();
    ColumnPile& column = game.columns[0];
    // An empty pile is found like any other.
    EXPECT_EQ(game.PileAt(column.x + 1, column.y + 1), &column);
    // The carrier is laid exactly over column 0, as carried cards lie under the stylus during a
    // drag; the pile beneath must still be found.
    game.carrier.AddCard(Card(1, 0));
    game.carrier.x = column.x;
    game.carrier.y = column.y;
    EXPECT_EQ(game.PileAt(column.x + 1, column.y + 1), &column);
    // Where piles overlap, the one registered later is found.
    game.home.x = game.deck.x;
    game.home.y = game.deck.y;
    EXPECT_EQ(game.PileAt(game.deck.x + 1, game.deck.y + 1), &game.home);
    EXPECT_EQ(game.PileAt(150, 200), nullptr);
}

TEST_F(GameFramework, NewDealDuringTheDealLeavesExactlyTheNewDeal) {
    TestGame& game = Start<TestGame>();
    Deal(2);
    RunUntilIdle();
    // Deal 2 played out undisturbed is the yardstick for the same deal started over a running one.
    const std::vector<std::vector<int>> reference = Columns(game);

    Deal(1);
    // At 3 ticks a flight, three cards have landed after 9 ticks and the tenth has the fourth in
    // the air.
    Tick(10);
    ASSERT_FALSE(game.carrier.IsEmpty()) << "a card should be in flight";
    Deal(2);
    EXPECT_TRUE(game.carrier.IsEmpty());
    // The one action left is the new deal; the interrupted one must not go on dealing behind it.
    EXPECT_EQ(game.ActionQueue().size(), 1u);
    RunUntilIdle();
    EXPECT_EQ(game.CardsOnTable(), 52);
    EXPECT_EQ(Columns(game), reference);
}

TEST_F(GameFramework, NewDealDuringADragDropsTheCarriedCards) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    RunUntilIdle();
    // The columns hold 13 cards, so lifting at index 10 carries 10, 11 and 12.
    const Point card = CardPoint(game.columns[0], 10);
    StylusDown(card);
    StylusMove(card);
    ASSERT_TRUE(Dragging());
    ASSERT_EQ(game.carrier.Count(), 3);
    Deal(2);
    // The stylus comes up after the new deal, and this must not drop anything onto the new table.
    StylusUp(card);
    RunUntilIdle();
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(game.CardsOnTable(), 52);
    EXPECT_TRUE(game.carrier.IsEmpty());
}

TEST_F(GameFramework, FrameShowsTheTableAndTheCards) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    RunUntilIdle();
    EXPECT_EQ(ScreenPixel({150, 250}), kTableGreen);
    const Point card = CardPoint(game.columns[0], 12);
    EXPECT_NE(ScreenPixel(card), kTableGreen);
}

// A card in flight shows anew where it was and where it is, not the table between the two.
TEST_F(GameFramework, ACardInFlightShowsOnlyWhereItWasAndWhereItIs) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    RunUntilIdle();
    const Point grab = TopPoint(game.columns[3]);
    StylusDown(grab);
    StylusMove(grab);
    Tick();
    ASSERT_FALSE(game.carrier.IsEmpty());
    StylusMove({grab.x + 50, grab.y - 100});
    Tick();
    Rect was;
    game.carrier.GetRect(was);
    // This is 90 pixels below the previous position, far enough that the old and new rectangles do
    // not overlap; the check for two separate rectangles depends on that.
    StylusMove({grab.x + 50, grab.y - 10});
    Tick();
    Rect is;
    game.carrier.GetRect(is);
    Rect between;
    ASSERT_FALSE(IntersectRect(between, was, is));
    Rect frame;
    GetWindowRect(MainWindow(), frame);
    // The carrier's rectangles are relative to the window while the presented ones are in screen
    // coordinates, so both are shifted before comparing. The old place is expected first.
    OffsetRect(was, frame.left, frame.top);
    OffsetRect(is, frame.left, frame.top);
    EXPECT_EQ(Backend().LastPresentedRects(), (std::vector<Rect>{was, is}));
}

TEST_F(GameFramework, RenderWithoutBackBufferAnswersFalseAndTriesAgainNextTime) {
    TestGame game(MainWindow());
    // One bitmap creation fails, which Layout must report as false; the next succeeds, so Render
    // can make the buffer after all.
    Bitmap::FailNextCreations(1);
    EXPECT_FALSE(game.Layout());
    EXPECT_TRUE(game.Render());
}

}  // namespace
}  // namespace quinterra
