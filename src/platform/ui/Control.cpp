/*
 * Splits a control's messages: WM_PAINT goes to Paint with a drawing context, the rest to
 * OnMessage, whose base version falls back on DefWindowProc. The static helpers serve the derived
 * classes for reporting to the parent, hit testing and text colour.
 */
#include "platform/ui/Control.h"

#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowObject.h"

namespace quinterra {

LRESULT Control::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        auto dc = BeginPaint(&window);
        Paint(window, dc, {0, 0, window.rect.Width(), window.rect.Height()});
        return 0;
    }
    return OnMessage(window, message, wParam, lParam);
}

Control* Control::Of(WindowObject& window) {
    // dynamic_cast gives null both for a handler of another class and for an empty handler.
    return dynamic_cast<Control*>(window.handler.get());
}

LRESULT Control::OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                           LPARAM lParam) {
    return DefWindowProc(&window, message, wParam, lParam);
}

void Control::Notify(WindowObject& window, std::uint16_t code) {
    if (window.parent != nullptr) {
        SendMessage(window.parent, WM_COMMAND,
                    MakeWParam(static_cast<std::uint16_t>(window.id), code),
                    reinterpret_cast<LPARAM>(&window));
    }
}

bool Control::Inside(const WindowObject& window, LPARAM point) {
    // point is relative to the window's own corner, so the rectangle starts at 0, 0 rather than at
    // window.rect's position.
    return PtInRect({0, 0, window.rect.Width(), window.rect.Height()},
                    {PointX(point), PointY(point)});
}

Color Control::TextColor(const WindowObject& window) {
    return window.Enabled() ? ControlLook::kText : ControlLook::kGrayed;
}

}  // namespace quinterra
