#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/backend/desktop/DesktopBackend.h"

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
    void Present(const Bitmap& screen, const Rect& changed) override;
    void TitleChanged(std::string_view title) override;
    void BringToFront() override;

    void RequestBringToFront() override;

    int Scale() const { return scale_; }

private:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, Size screen,
               int scale);
    void Dispatch(const SDL_Event& event);
    void Redraw();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    Size screen_;
    int scale_;
    std::uint32_t raiseEvent_;
    bool stylusDown_ = false;
    bool closeRequested_ = false;
    bool closed_ = false;
};

}  // namespace quinterra
