#pragma once

#include "platform/Geometry.h"
#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/desktop/DesktopStylus.h"
#include "platform/backend/desktop/LoneAlt.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quinterra {

// The desktop back end through SDL2, for sessions without X11: the handheld's screen in a real
// SDL2 window, scaled by a whole factor and letterboxed when the window is resized; the left
// mouse button (or a touch) is the stylus.
class SdlBackend : public DesktopBackend {
public:
    // scale 0 picks the largest whole factor that fits the display. Null, with a reason in error,
    // when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> Create(Size screen, int scale, std::string& error);
    ~SdlBackend() override;

    std::uint32_t Now() override;
    bool WaitForEvents(std::optional<std::uint32_t> dueTick) override;
    void Present(const Bitmap& screen, std::span<const Rect> changed) override;
    void TitleChanged(std::string_view title) override;
    void BringToFront() override;

    void RequestBringToFront() override;
    void RequestClose() override;

private:
    SdlBackend(SDL_Window* window, Size screen);
    // The screen point a mouse position in the window stands for.
    Point ScreenPointOf(int windowX, int windowY) const;
    // Handles one event: false for a movement, which is held (DeliverHeldMotion), true for
    // anything else, which is for the program.
    bool Handle(const SDL_Event& event);
    void Dispatch(const SDL_Event& event);
    void DeliverHeldMotion();
    // Shows the whole screen in the window, black around it.
    void Redraw(const Bitmap& screen);
    // Writes these parts of the screen, blown up, into the window's surface; answers the window
    // pixels written, one rectangle for each part that shows.
    std::span<const SDL_Rect> Draw(SDL_Surface& surface, const Bitmap& screen,
                                   std::span<const Rect> changed);

    SDL_Window* window_;
    Size screen_;
    std::uint32_t requestEvent_;  // what other threads push: a raise or a close
    // The window surface that Redraw filled last, and its size: only that one holds the rest of
    // the screen around a change. SDL makes a new one when the window is resized.
    SDL_Surface* drawnSurface_ = nullptr;
    Size drawnSize_;
    // Where a window surface of another pixel format than the screen's gets its pixels first.
    std::vector<std::uint32_t> converted_;
    // What the latest Draw wrote.
    std::vector<SDL_Rect> written_;
    DesktopStylus stylus_;
    LoneAlt loneAlt_;
    std::optional<Point> heldMotion_;  // the movement the program has not seen yet
    bool shown_ = false;
};

}  // namespace quinterra
