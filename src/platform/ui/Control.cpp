/*
 * Gives dialog controls their common message path. Handle takes WM_PAINT itself, calling the
 * derived Paint and then drawing the focus rectangle on top, and passes other messages to
 * OnMessage, whose default is DefWindowProc. The helpers report to the parent and answer questions
 * about focus, position and color.
 */
#include "platform/ui/Control.h"

#include "platform/ui/ControlLook.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/WindowObject.h"

namespace quinterra {

namespace {

// The focus rectangle shows once the dialog has been used by keys, so that a dialog worked with
// the stylus looks as it always did.
bool ShowsFocus(const WindowObject& window) {
    WindowSystem* system = DesktopAccess::Current();
    return window.parent != nullptr && DialogWindow::ShowsFocus(*window.parent) &&
           system != nullptr && system->Focus() == &window;
}

}  // namespace

LRESULT Control::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        auto dc = BeginPaint(&window);
        const Rect client{0, 0, window.rect.Width(), window.rect.Height()};
        // Derived controls draw in coordinates with the origin at their own top-left corner,
        // wherever the window lies.
        Paint(window, dc, client);
        if (ShowsFocus(window)) {
            ControlLook::FocusFrame(dc, FocusRect(window, client));
        }
        return 0;
    }
    // Losing or gaining the focus changes the picture only while the dialog shows it. The message
    // still goes on to OnMessage.
    if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && window.parent != nullptr &&
        DialogWindow::ShowsFocus(*window.parent)) {
        InvalidateRect(&window, nullptr, false);
    }
    return OnMessage(window, message, wParam, lParam);
}

bool Control::TakesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            return false;
        // A new kind of control takes the focus unless it is listed above.
        default:
            return true;
    }
}

Rect Control::FocusRect(const WindowObject& window, const Rect& client) const {
    (void)window;
    // A control of 4 pixels or less in either direction gets an empty rectangle, for which
    // FocusFrame draws nothing.
    return {client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
}

Control* Control::Of(WindowObject& window) {
    return dynamic_cast<Control*>(window.handler.get());
}

LRESULT Control::OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                           LPARAM lParam) {
    return DefWindowProc(&window, message, wParam, lParam);
}

void Control::Notify(WindowObject& window, std::uint16_t code) {
    if (window.parent != nullptr) {
        // The dialog handles this before SendMessage returns, so the control's state must be up to
        // date before Notify is called.
        SendMessage(window.parent, WM_COMMAND,
                    MakeWParam(static_cast<std::uint16_t>(window.id), code),
                    reinterpret_cast<LPARAM>(&window));
    }
}

bool Control::Inside(const WindowObject& window, LPARAM point) {
    return PtInRect({0, 0, window.rect.Width(), window.rect.Height()},
                    {PointX(point), PointY(point)});
}

Color Control::TextColor(const WindowObject& window) {
    return window.Enabled() ? ControlLook::kText : ControlLook::kGrayed;
}

}  // namespace quinterra
