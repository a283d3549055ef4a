#include "ProbeAction.h"
#include "TestGame.h"
#include "actions/DragAction.h"
#include "game/StylusRouter.h"
#include "platform/ui/Messages.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace quinterra {
namespace {

class Stylus : public GameHarness {
protected:
    TestGame& Dealt() {
        TestGame& game = Start<TestGame>();
        Deal(1);
        RunUntilIdle();
        game.events.clear();
        return game;
    }
    std::vector<int> Codes(const Pile& pile) {
        std::vector<int> codes;
        for (const Card& card : pile.cards) {
            codes.push_back(card.code);
        }
        return codes;
    }
};

// The drop target as HandleDrop chooses it for a carried stack whose rectangle lies at (x, y):
// columns 0 and 1 lie at x 5 and 45, y 60, empty, one card's size each.
class DropTarget : public Stylus {
protected:
    Pile* DropAt(TestGame& game, int x, int y, int cards) {
        Pile source;
        for (int i = 0; i < cards; ++i) {
            source.AddCard(Card(i, 0));
        }
        auto drag = std::make_unique<DragAction>();
        drag->Init(&source, &game.carrier, cards, 0, 0);
        game.QueueAction(std::move(drag));
        game.carrier.x = x;
        game.carrier.y = y;
        game.HandleDrop(0, 0);
        Pile* target = game.dropTargets.back();
        // Land the cards and end the drag, then clear the table for the next case.
        game.OnTimerTick();
        for (ColumnPile& column : game.columns) {
            column.Clear();
        }
        return target;
    }
};

TEST_F(DropTarget, LargerOverlapWinsAmongDropTargetsOnly) {
    TestGame& game = Start<TestGame>();
    ColumnPile& first = game.columns[0];
    ColumnPile& second = game.columns[1];
    // Left corners over column 0 (12 pixels of overlap), right corners over column 1 (2).
    EXPECT_EQ(DropAt(game, 20, 60, 1), &first);
    first.dropTarget = false;
    EXPECT_EQ(DropAt(game, 20, 60, 1), &second);
    second.dropTarget = false;
    EXPECT_EQ(DropAt(game, 20, 60, 1), nullptr);
}

TEST_F(DropTarget, EqualOverlapGoesToThePileUnderTheEarlierCorner) {
    TestGame& game = Start<TestGame>();
    // 7 pixels over each column.
    EXPECT_EQ(DropAt(game, 25, 60, 1), &game.columns[0]);
    // The same with the later-registered pile on the left: the corner order decides.
    std::swap(game.columns[0].x, game.columns[1].x);
    EXPECT_EQ(DropAt(game, 25, 60, 1), &game.columns[1]);
}

TEST_F(DropTarget, StackWithNoCornerOnAPileFindsNoTarget) {
    TestGame& game = Start<TestGame>();
    // Five cards, 81 pixels high, from y 47: column 0 lies inside the stack, no corner on it.
    EXPECT_EQ(DropAt(game, 5, 47, 5), nullptr);
    // Lower down, the stack's top corners lie on column 0.
    EXPECT_EQ(DropAt(game, 5, 61, 5), &game.columns[0]);
}

TEST_F(DropTarget, NoDragInFrontIsARefusal) {
    TestGame& game = Start<TestGame>();
    game.HandleDrop(10, 70);
    game.QueueAction(std::make_unique<ProbeAction>(game.events, "probe", 1));
    game.HandleDrop(10, 70);
    EXPECT_EQ(game.dropTargets, (std::vector<Pile*>{nullptr, nullptr}));
}

TEST_F(Stylus, DragMovesTheCardsOntoThePileUnderThem) {
    TestGame& game = Dealt();
    std::vector<int> lifted = Codes(game.columns[0]);
    lifted.erase(lifted.begin(), lifted.end() - 2);
    Drag(CardPoint(game.columns[0], 11), CardPoint(game.columns[1], 12));
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(game.columns[0].Count(), 11);
    std::vector<int> landed = Codes(game.columns[1]);
    ASSERT_EQ(landed.size(), 15u);
    landed.erase(landed.begin(), landed.end() - 2);
    EXPECT_EQ(landed, lifted);
    EXPECT_EQ(game.dropTargets, std::vector<Pile*>{&game.columns[1]});
    EXPECT_TRUE(game.carrier.IsEmpty());
}

TEST_F(Stylus, CardsCarriedLeftOfAndAboveTheWindowComeBack) {
    TestGame& game = Dealt();
    const std::vector<int> before = Codes(game.columns[0]);
    const Point card = CardPoint(game.columns[0], 12);
    StylusDown(card);
    StylusMove(card);
    ASSERT_TRUE(Dragging());
    Tick();
    StylusMove({-30, -40});
    Tick();
    // The captured stylus keeps its negative position, and the card keeps its offset under it:
    // it was picked up 13 pixels left of and 20 above the stylus.
    EXPECT_EQ(game.carrier.x, -30 - 13);
    EXPECT_EQ(game.carrier.y, -40 - 20);
    StylusUp({-30, -40});
    EXPECT_EQ(game.carrier.Count(), 1) << "the drop lands on the next tick";
    RunUntilIdle();
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(game.dropTargets, std::vector<Pile*>{nullptr});
    EXPECT_EQ(Codes(game.columns[0]), before);
}

TEST_F(Stylus, DoubleTapArrivesAsPressUpDoubleTapUp) {
    TestGame& game = Dealt();
    DoubleTap(CardPoint(game.columns[2], 12));
    EXPECT_EQ(game.events, (std::vector<std::string>{"down 12", "up", "double 12", "up"}));
}

TEST_F(Stylus, PressAndDoubleTapBesideEveryPileDoNothing) {
    TestGame& game = Dealt();
    Press({150, 250});
    DoubleTap({150, 250});
    StylusDown({150, 250});
    StylusMove({151, 251});
    EXPECT_FALSE(Dragging());
    StylusUp({151, 251});
    EXPECT_EQ(game.events, (std::vector<std::string>{"up", "up", "up", "up"}));
}

TEST_F(Stylus, DragBeginsWhereTheStylusIsWhenTheGameFirstAccepts) {
    TestGame& game = Start<TestGame>();
    Deal(1);
    Tick(20);
    // A stroke that starts during the deal, on the bare table, then slides onto a card.
    StylusDown({150, 250});
    StylusMove(CardPoint(game.columns[0], 0));
    EXPECT_FALSE(Dragging());
    RunUntilIdle();
    StylusMove({150, 250});
    EXPECT_FALSE(Dragging());
    const Point lift = CardPoint(game.columns[3], 11);
    StylusMove(lift);
    EXPECT_TRUE(Dragging());
    EXPECT_EQ(game.carrier.Count(), 2);
    StylusUp(lift);
    RunUntilIdle();
    EXPECT_EQ(game.columns[3].Count(), 13);
}

TEST_F(Stylus, APickUpAboveTheTopCardLiftsNothing) {
    TestGame& game = Dealt();
    const int count = game.columns[0].Count();
    const Point top = CardPoint(game.columns[0], count - 1);
    EXPECT_FALSE(game.BeginDrag(game.columns[0], count, top.x, top.y));
    EXPECT_TRUE(game.ActionQueue().empty());
    EXPECT_TRUE(game.carrier.IsEmpty());
    EXPECT_EQ(game.columns[0].Count(), count);
}

TEST_F(Stylus, StylusUpEndsTheDragAndReleasesTheCaptureEvenWithoutAGame) {
    TestGame& game = Dealt();
    StylusRouter router;
    const LPARAM card =
        MakePointLParam(CardPoint(game.columns[0], 12).x, CardPoint(game.columns[0], 12).y);
    EXPECT_TRUE(router.HandleMessage(MainWindow(), &game, WM_MOUSEMOVE, 0, card));
    EXPECT_FALSE(router.Dragging()) << "a move without the button held starts nothing";
    EXPECT_TRUE(router.HandleMessage(MainWindow(), &game, WM_MOUSEMOVE, MK_LBUTTON, card));
    EXPECT_TRUE(router.Dragging());
    EXPECT_EQ(GetCapture(), MainWindow());
    EXPECT_TRUE(router.HandleMessage(MainWindow(), nullptr, WM_LBUTTONUP, 0, card));
    EXPECT_FALSE(router.Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(router.HandleMessage(MainWindow(), &game, WM_TIMER, 1, 0));
}

}  // namespace
}  // namespace quinterra
