#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quinterra {

class Window;

// What a back end gives the window system: time, input, and a place to show the screen.
// The headless back end runs on a virtual clock with scripted input; the desktop ones on real
// time in a window (X11, or SDL2 as the fallback); the web one in a browser page.
class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds, wrapping at 2^32.
    virtual std::uint32_t Now() = 0;

    // Called by a message loop that has nothing to do. Delivers input through the Desktop's
    // Inject functions, or lets time pass up to the next timer (dueTick; none when no timer runs).
    // Answers false when no input will ever come again (end of a script, the window closed).
    virtual bool WaitForEvents(std::optional<std::uint32_t> dueTick) = 0;

    // The screen changed inside these rectangles: at least one, each inside the screen, and
    // few (they may overlap). The back end shows them in one go.
    virtual void Present(const Bitmap& screen, std::span<const Rect> changed) = 0;

    // A message box has opened with this text; it is the active dialog now.
    virtual void MessageBoxOpened(Window* box, std::string_view text) {
        (void)box;
        (void)text;
    }

    // Whether this back end shows a description of the table beside the screen (for a screen
    // reader); only then is one made.
    virtual bool DescribesTable() const { return false; }
    // The table's description changed: its whole text, one line per item, and what changed, as
    // a sentence or a few to announce (empty when nothing worth saying changed).
    virtual void TableDescribed(std::string_view text, std::string_view changes) {
        (void)text;
        (void)changes;
    }

    // The foreground window's text changed (the title bar shows it).
    virtual void TitleChanged(std::string_view title) { (void)title; }

    // Another instance asked this one to come to the front.
    virtual void BringToFront() {}
};

}  // namespace quinterra
