#pragma once

#include "platform/Geometry.h"

#include <optional>

namespace quinterra {

// The first movement of a press, as the window and page back ends hand it to the program. A card
// is picked up where the first movement with the stylus down arrives; a pen reports that
// movement a pixel or two from the press, but a finger's or a quick mouse's first one may come
// many pixels away, over another card. So that the pick-up happens where the player pressed,
// that first movement reaches the program as a movement at the press point followed by the
// movement itself. A press without movement stays a tap. Inline, as DoubleClick is, for the back
// end modules.
class StylusPress {
public:
    void Down(Point screen) { pressedAt_ = screen; }

    // A movement with the stylus down: move(point) is called for each point the program is to
    // see, in order.
    template <typename Move>
    void Moved(Point screen, Move&& move) {
        if (pressedAt_) {
            const Point pressed = *pressedAt_;
            pressedAt_.reset();
            if (pressed != screen) {
                move(pressed);
            }
        }
        move(screen);
    }

    void Up() { pressedAt_.reset(); }

private:
    std::optional<Point> pressedAt_;  // while no movement has followed the press
};

}  // namespace quinterra
