#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/DrawingContext.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quinterra {

class Game;
class Pile;
class StylusRouter;
class Window;

// The keyboard as a stylus on the table. A cursor marks one pile, and within a column one of its
// face-up cards (or its top card); it shows once a key is used and hides at the next press of
// the stylus. The keys act through the stylus router as a pen would at that pile's points:
//   Left / Right   the previous / next pile in reading order (row by row, left to right)
//   Up / Down      the previous / next face-up card of a column, past its ends the row above /
//                  below
//   Space, Enter   a press at the cursor: a tap, or a pick-up when the game lets the cards be
//                  dragged; while cards are held, the drop at the cursor
//   Escape         the held cards go back where they were picked up
//   F, Home        a double tap on the cursor's card
// so that no game learns that a keyboard exists. Piles of one kind stacked on one place (the
// stock's rows, the finished suits) are one stop, named by its topmost pile with cards.
class KeyboardCursor {
public:
    struct Place {
        std::uint32_t pile = 0;
        int card = -1;  // from the bottom; -1 on an empty pile
    };

    // A key pressed in the game window; answers whether it was one of the cursor's.
    bool HandleKey(Window* window, Game* game, StylusRouter& router, int virtualKey);
    // A stylus message from the pen, before it is routed; answers true when it is taken here:
    // a press while the keyboard holds cards sends them back, and that pen stroke goes no further.
    bool TakePenMessage(Window* window, Game* game, StylusRouter& router, std::uint32_t message);
    // After each tick of the game's timer, which moves held cards to where the pen went: a drop
    // waiting for them is made now.
    void TimerTicked(Window* window, Game* game, StylusRouter& router);
    // After every message of the window: follows changes of the table and repaints where the
    // cursor was and is.
    void Update(Window* window, Game* game, StylusRouter& router);
    // Draws the cursor over the table in the window's paint.
    void Paint(DrawingContext& dc) const;
    // Where the cursor shows; nothing while it is hidden.
    std::optional<Place> Shown(const Game* game) const;

private:
    struct Stop {
        std::vector<Pile*> piles;  // drawing order
        Rect slot;                 // the card-sized places of its piles
    };

    static std::vector<Stop> Stops(const Game& game);
    // The pile a stop names: its topmost with cards, else its topmost.
    static Pile& Named(const Stop& stop);
    static std::optional<std::size_t> StopOf(const std::vector<Stop>& stops, std::uint32_t pile);
    // The cursor's place made valid for the table as it is now: its stop, the card in range.
    std::optional<Place> Resolve(const std::vector<Stop>& stops, std::size_t* stopIndex) const;
    // The stop in the row above (step -1) or below (step 1) nearest the current one.
    static std::optional<std::size_t> RowNeighbour(const std::vector<Stop>& stops,
                                                   std::size_t from, int step);
    // Where the held cards would lie over target so that a drop there is judged onto it.
    Rect Landing(const Game& game, const Pile& target) const;
    Rect FrameRect(const Game& game) const;

    bool KeyWhileHolding(Window* window, Game& game, StylusRouter& router, int virtualKey,
                         std::vector<Stop>& stops, std::size_t stopIndex);
    void MoveTo(const Pile& pile);
    // The table's pile under the cursor; null when the game has none of that id.
    const Pile* CursorPile(const Game& game) const;
    void Press(Window* window, Game& game, StylusRouter& router);
    void DoubleTap(Window* window, Game& game, StylusRouter& router);
    // The pen goes to the held cards' target; they follow at the next tick.
    void Carry(Window* window, Game& game, StylusRouter& router, const Pile& target);
    void Drop(Window* window, Game* game, StylusRouter& router);
    void SendBack(Window* window, Game& game, StylusRouter& router);
    // Starts afresh on another game object, the cursor hidden.
    void Forget(const Game* game);
    // Ends a hold that the table no longer has (a new deal dropped the held cards).
    void ForgetLostHold(Window* window, Game* game, StylusRouter& router);

    bool visible_ = false;
    const Game* game_ = nullptr;
    std::uint32_t pile_ = 0;
    int card_ = -1;
    // Falls back to the stop at this place when the pile is gone.
    std::size_t stopIndex_ = 0;

    bool holding_ = false;
    std::uint32_t source_ = 0;
    Point pressPoint_;
    Point pen_;
    // The press point less the lifted bottom card's place: where the pen holds the cards.
    Point grip_;
    // The pen moved since the latest tick: the cards are not yet where it went.
    bool following_ = false;
    bool dropPending_ = false;
    bool swallowingPen_ = false;

    Rect drawn_;
};

}  // namespace quinterra
