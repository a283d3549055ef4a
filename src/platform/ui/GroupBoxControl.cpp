/*
 * Draws a group box: a frame whose top edge is interrupted by the caption. The interior is not
 * filled.
 */
#include "platform/ui/GroupBoxControl.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowObject.h"

namespace quinterra {
namespace {

constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

}  // namespace

void GroupBoxControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    // Half a text line down, so the edge runs through the middle of the caption.
    const int frameTop = Font::kLineHeight / 2;
    ControlLook::Frame(dc, {client.left, frameTop, client.right, client.bottom},
                       ControlLook::kFrame);
    if (window.text.empty()) {
        return;
    }
    const int width = Font::TextWidth(window.text) + 2 * kCaptionPadding;
    const Rect caption{kCaptionIndent, 0, kCaptionIndent + width, Font::kLineHeight};
    // Clears the piece of frame behind the caption, so it must come after the frame and before the
    // text.
    ControlLook::Fill(dc, caption, ControlLook::kBack);
    ControlLook::Text(dc, window.text, caption, DT_CENTER, TextColor(window));
}

}  // namespace quinterra
