/*
 * Draws the shared look of controls from solid rectangle fills and single-line text, keeping no
 * state of its own.
 */
#include "platform/ui/ControlLook.h"

#include <algorithm>

namespace quinterra {

void ControlLook::Fill(DrawingContext& dc, const Rect& rect, Color color) {
    dc.FillRect(rect, Brush::Solid(color));
}

void ControlLook::Frame(DrawingContext& dc, const Rect& rect, Color color, int width) {
    const Brush brush = Brush::Solid(color);
    // A frame thicker than the rectangle is cut down so that no band leaves it: width 3 in a
    // rectangle 2 high gives 2.
    const int w = std::min({width, rect.Width(), rect.Height()});
    dc.FillRect({rect.left, rect.top, rect.right, rect.top + w}, brush);
    dc.FillRect({rect.left, rect.bottom - w, rect.right, rect.bottom}, brush);
    dc.FillRect({rect.left, rect.top, rect.left + w, rect.bottom}, brush);
    dc.FillRect({rect.right - w, rect.top, rect.right, rect.bottom}, brush);
}

void ControlLook::FocusFrame(DrawingContext& dc, const Rect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        return;
    }
    const Brush brush = Brush::Solid(kText);
    // Every other pixel along the edges, counted round from the top-left corner.
    for (int x = rect.left; x < rect.right; x += 2) {
        dc.FillRect({x, rect.top, x + 1, rect.top + 1}, brush);
        dc.FillRect({x, rect.bottom - 1, x + 1, rect.bottom}, brush);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        dc.FillRect({rect.left, y, rect.left + 1, y + 1}, brush);
        dc.FillRect({rect.right - 1, y, rect.right, y + 1}, brush);
    }
}

void ControlLook::Text(DrawingContext& dc, std::string_view text, const Rect& rect, unsigned align,
                       Color color) {
    // The old color and mode are put back at the end, so the caller's later drawing is not
    // affected.
    const Color oldColor = dc.SetTextColor(color);
    const BackgroundMode oldMode = dc.SetBkMode(BackgroundMode::Transparent);
    // DrawText works on a copy, which leaves the caller's rectangle as it was.
    Rect area = rect;
    dc.DrawText(text, area, align | DT_SINGLELINE | DT_VCENTER);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}

}  // namespace quinterra
