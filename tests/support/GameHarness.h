#pragma once

#include "cards/Card.h"
#include "game/Game.h"
#include "game/StylusRouter.h"
#include "platform/Geometry.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quinterra {

class HeadlessBackend;
class HeadlessDevice;
class Pile;

// A headless table for tests that play through the stylus protocol: a virtual screen and clock,
// an in-memory registry, and a main window like the real one (client area 240 x 268, the stylus
// routed through StylusRouter, paint through Game::Paint, the animation timer every
// kTickMilliseconds driving OnTimerTick, and the end-of-game messages answered with the same
// message boxes).
//
//   class FreeCellPlay : public GameHarness {};
//   TEST_F(FreeCellPlay, ...) { auto& game = Start<FreeCellGame>(); Deal(1); RunUntilIdle(); ... }
class GameHarness : public ::testing::Test {
protected:
    GameHarness();
    ~GameHarness() override;

    // Creates the game for the main window as the game factory does (LoadSettings), lays it out
    // and makes it the window's current game, replacing any earlier one.
    template <class G, class... Args>
    G& Start(Args&&... args) {
        auto game = std::make_unique<G>(MainWindow(), std::forward<Args>(args)...);
        G& started = *game;
        started.LoadSettings();
        Adopt(std::move(game));
        started.Layout();
        return started;
    }

    Window* MainWindow() const { return window_; }
    // The current game; null before Start.
    Game* CurrentGame() const { return game_.get(); }
    // The virtual handheld, for dialogs opened by a game (queue steps on its back end first).
    HeadlessDevice& Device() { return *device_; }
    HeadlessBackend& Backend();
    MemoryRegistryStore& Store() { return store_; }

    // Game::NewDeal, as the window's deal commands do; answers the number used.
    int Deal(int number);
    // Deals number and lets the deal come to rest.
    void DealAndSettle(int number = 1);
    // Empties every pile of the current game so that a test can lay out its own position; the
    // game stays in progress.
    void ClearTable();
    // Adds the cards to the top of pile, bottom first.
    static void Put(Pile& pile, std::initializer_list<Card> cards);
    // count timer ticks: the virtual clock advances 30 ms each and the messages are handled.
    void Tick(int count = 1);
    // Ticks until the current game's action queue is empty, at most maxTicks; answers the ticks
    // it took. Running out of ticks fails the test.
    int RunUntilIdle(int maxTicks = 100000);

    // The stylus at client coordinates. Press is a tap: down, then up.
    void StylusDown(Point point);
    void StylusMove(Point point);
    void StylusUp(Point point);
    void Press(Point point);
    // Two taps, the second delivered as the double tap.
    void DoubleTap(Point point);
    // Down and move at from, a tick, move to to, a tick, up at to: the drop is queued, not run.
    void DragWithoutIdling(Point from, Point to);
    // DragWithoutIdling, then ticks until idle.
    void Drag(Point from, Point to);
    // Where the stylus must let go of card index of from so that the lifted cards lie where the
    // next card of to would lie on top of its cards (or on the empty pile).
    static Point DropPoint(const Pile& from, int index, const Pile& to);
    // Drags card index of from to its DropPoint on to, then ticks until idle.
    void DragOnto(const Pile& from, int index, const Pile& to);
    // Carries the top card of from to release, beyond the client area's edge, and lets it go
    // there. Checks that while it is held the carrier (the game's last pile) lies where the
    // stylus put it and shows whatever part of the card is in view, that the card starts back
    // from there, and that it lands on from again with every pile as it was.
    void CarryOffTheTableAndLetGo(const Pile& from, Point release);

    // A point on the visible part of card index of pile: the middle of the strip that the next
    // card leaves uncovered, or of the card itself when it lies on top.
    static Point CardPoint(const Pile& pile, int index);
    // The stylus on the top card of pile, or on the middle of the pile itself when it is empty.
    static Point TopPoint(const Pile& pile);
    // The bottom edge of the pile's rectangle: where its top card ends.
    static int Bottom(const Pile& pile);

    // Whether the screen shows card, with its top-left corner at client point at, pixel for pixel
    // as DrawCard paints it wherever it lies in the client area; a card wholly out of view fails.
    ::testing::AssertionResult ShowsCard(const Card& card, Point at) const;

    // Steps for the dialog that the next call opens, taken in order by its loop while it waits
    // for input. A tap on the centre of control id (failing the test when there is none):
    void QueueClick(int id);
    // The Escape key, which cancels the dialog.
    void QueueEscape();
    // Tab index of tab control id selected, with its notification to the dialog.
    void QueueSelectTab(int id, int index);
    // A look at the open dialog.
    void QueueLook(std::function<void(Window* dialog)> look);

    // The number stored as value under key, as the signed number it stands for; nothing when
    // it is not stored.
    static std::optional<std::int32_t> StoredNumber(std::string_view key, std::string_view value);

    bool Dragging() const { return router_.Dragging(); }
    // Every message box text shown so far, in order (answered with OK).
    const std::vector<std::string>& MessageBoxes();
    void ClearMessageBoxes();
    // WM_PAINT messages handled by the main window.
    int PaintCount() const { return paintCount_; }
    // The window title, as UpdateTitle set it.
    std::string Title() const;

private:
    void Adopt(std::unique_ptr<Game> game);
    LRESULT Procedure(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

    MemoryRegistryStore store_;
    std::unique_ptr<HeadlessDevice> device_;
    StylusRouter router_;
    std::unique_ptr<Game> game_;
    Window* window_ = nullptr;
    int paintCount_ = 0;
};

}  // namespace quinterra
