#pragma once

#include "platform/ui/Messages.h"

#include <cstdint>

namespace quinterra {

class Game;
class Window;

// The window's side of the stylus: turns the stylus messages into calls on the current game and
// keeps the dragging state, which belongs to the window, not to the game object.
class StylusRouter {
public:
    // Answers whether message was a stylus message; the window then answers it with 0. The
    // stylus-up releases the capture and ends a drag even without a game.
    bool HandleMessage(Window* window, Game* game, std::uint32_t message, WPARAM wParam,
                       LPARAM lParam);

    bool Dragging() const { return dragging; }

private:
    bool dragging = false;
};

}  // namespace quinterra
