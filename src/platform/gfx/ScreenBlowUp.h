#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/Bitmap.h"

#include <cstdint>

namespace quinterra {

// The handheld's screen in a desktop window of any size: blown up by the largest whole factor
// that fits (at least 1, so that a window too small crops it) and centred.
// Window pixels are 32-bit 0x00RRGGBB, as a Bitmap's, in rows pitch bytes apart.
class ScreenBlowUp {
public:
    ScreenBlowUp(Size screen, Size window);

    int Scale() const { return scale_; }
    // Where the screen's top-left pixel lies in the window; negative where the window crops it.
    Point Origin() const { return origin_; }
    // The window pixels that show screenRect of the screen.
    Rect WindowRect(const Rect& screenRect) const;
    // The screen pixel that window pixel at shows; outside the screen (rounded down) where it
    // lies in the black around the picture or beyond the window, as a drag that leaves it.
    Point ScreenPoint(Point at) const;

    // Writes screenRect of screen, blown up, into the window's pixels; answers the window
    // pixels written, WindowRect(screenRect). pixels holds the window from window pixel first
    // on: a buffer may hold only the part written, so that no copy of the whole window is kept.
    Rect Copy(const Bitmap& screen, const Rect& screenRect, std::uint32_t* pixels, int pitch,
              Point first = {}) const;

private:
    Size screen_;
    Size window_;
    int scale_;
    Point origin_;
};

}  // namespace quinterra
