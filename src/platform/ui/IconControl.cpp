/*
 * Reads the number at the start of the control's text on each paint, so a changed text shows
 * another icon at the next paint. Without a desktop or a picture nothing is drawn, and a picture
 * larger than the client area is cut, not scaled.
 */
#include "platform/ui/IconControl.h"

#include "platform/Format.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/WindowObject.h"

#include <algorithm>

namespace quinterra {

void IconControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    WindowSystem* system = DesktopAccess::Current();
    const Bitmap* picture =
        system != nullptr ? system->Icon(ParseLeadingInt(window.text)) : nullptr;
    if (picture != nullptr) {
        dc.BitBlt(0, 0, std::min(client.Width(), picture->Width()),
                  std::min(client.Height(), picture->Height()), *picture, 0, 0);
    }
}

}  // namespace quinterra
