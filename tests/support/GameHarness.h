#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "game/StylusRouter.h"
#include "platform/Geometry.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/ui/Window.h"

namespace quinterra {

class HeadlessBackend;
class HeadlessDevice;
class Pile;

// A headless table for tests that play through the stylus protocol: a virtual screen and clock,
// an in-memory registry, and a main window like the real one (client area 240 x 268, the stylus
// routed through StylusRouter, paint through Game::Paint, timer 1 every 30 ms driving
// OnTimerTick, and the end-of-game messages answered with the same message boxes).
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
    // Down and move at from, a tick, move to to, a tick, up at to, then ticks until idle.
    void Drag(Point from, Point to);

    // A point on the visible part of card index of pile: the middle of the strip that the next
    // card leaves uncovered, or of the card itself when it lies on top.
    static Point CardPoint(const Pile& pile, int index);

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
