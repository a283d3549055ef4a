/*
 * Draws the control's text without filling behind it, aligned by the window's style; if both style
 * bits are set, SS_CENTER wins.
 */
#include "platform/ui/StaticControl.h"

#include "platform/ui/WindowObject.h"

namespace quinterra {

void StaticControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    unsigned align = DT_LEFT;
    if ((window.style & SS_CENTER) != 0) {
        align = DT_CENTER;
    } else if ((window.style & SS_RIGHT) != 0) {
        align = DT_RIGHT;
    }
    dc.SetTextColor(TextColor(window));
    dc.SetBkMode(BackgroundMode::Transparent);
    // DrawText can change the rectangle it is given, so it gets a copy.
    Rect area = client;
    dc.DrawText(window.text, area, align | DT_WORDBREAK);
}

}  // namespace quinterra
