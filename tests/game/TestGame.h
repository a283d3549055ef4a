#pragma once

#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "game/Game.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quinterra {

// A game with no rules of its own, to exercise the framework: a deck dealt round-robin onto four
// columns, a home pile, and a carrier. Any card may be lifted and dropped anywhere; the test
// decides when the game is won or blocked, and every hook the framework calls is logged.
class TestGame : public Game {
public:
    static constexpr int kColumnCount = 4;

    explicit TestGame(Window* owner);
    // Queued probes log into events, which dies before the base class's queue.
    ~TestGame() override { actionQueue.clear(); }

    bool Layout() override;
    int Deal(int number) override;
    bool IsWon() const override { return won; }
    bool HasMoves() const override { return movesLeft; }
    void AutoPlay() override;
    void CheckEnd() override;
    void ActionFinished(Action& action) override;
    void EndGame(bool noRecord) override;
    void DrawOverlay(DrawingContext& dc) override;
    void OnStylusDown(Pile& pile, int index) override;
    void OnDoubleTap(Pile& pile, int index) override;
    void HandleStylusUp(int x, int y) override;
    bool BeginDrag(Pile& pile, int index, int x, int y) override;
    void SetDropTarget(Pile* pile) override;

    void SetTiming(bool on) { timing = on; }
    std::uint32_t LastTick() const { return lastTick; }
    // Every card on the table, carrier included.
    int CardsOnTable() const;

    Pile deck;
    std::array<ColumnPile, kColumnCount> columns;
    Pile home;
    ColumnPile carrier;

    // What the test makes of the position.
    bool won = false;
    bool movesLeft = true;
    // AutoPlay sends this many cards from column 0 home, one per pass.
    int autoMoves = 0;
    // Pick-ups are refused while set.
    bool refuseDrags = false;

    // The log of hooks, in call order: "down 2", "double 0", "up", "drop", "check", ...
    std::vector<std::string> events;
    std::vector<std::uint32_t> finishedTypes;
    std::vector<Pile*> dropTargets;
    int renders = 0;
    int endings = 0;
};

}  // namespace quinterra
