#include "game/StylusRouter.h"

#include "game/Game.h"
#include "platform/ui/Window.h"

namespace quinterra {

bool StylusRouter::HandleMessage(Window* window, Game* game, std::uint32_t message, WPARAM wParam,
                                 LPARAM lParam) {
    // A captured stylus left of or above the window arrives as a negative position, and the
    // games take it as it is: cards carried there stay partly in view and return from there.
    const int x = PointX(lParam);
    const int y = PointY(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (game != nullptr) {
                game->HandleStylusDown(x, y);
            }
            return true;
        case WM_MOUSEMOVE:
            if (game == nullptr || (wParam & MK_LBUTTON) == 0) {
                return true;
            }
            if (dragging) {
                game->DragTo(x, y);
            } else if (game->HandleDragStart(x, y)) {
                SetCapture(window);
                dragging = true;
            }
            return true;
        case WM_LBUTTONUP:
            ReleaseCapture();
            if (game != nullptr) {
                if (dragging) {
                    game->HandleDrop(x, y);
                } else {
                    game->HandleStylusUp(x, y);
                }
            }
            dragging = false;
            return true;
        case WM_LBUTTONDBLCLK:
            if (game != nullptr) {
                game->HandleDoubleTap(x, y);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace quinterra
