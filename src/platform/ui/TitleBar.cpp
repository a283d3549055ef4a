/*
 * Paints the title strip from the foreground window's text, read afresh at each paint. Nothing is
 * cached, so the bar has to be repainted when the foreground window or its text changes;
 * DefWindowProc calls TitleChanged after such a WM_SETTEXT. Without a foreground window just the
 * background is filled.
 */
#include "platform/ui/TitleBar.h"

#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowSystem.h"

namespace quinterra {
namespace {

constexpr int kTextIndent = 6;

}  // namespace

LRESULT TitleBar::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                         LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProc(&window, message, wParam, lParam);
    }
    auto dc = BeginPaint(&window);
    const Rect client{0, 0, window.rect.Width(), window.rect.Height()};
    ControlLook::Fill(dc, client, ControlLook::kTitleBack);
    const WindowObject* foreground = system_.Foreground();
    if (foreground != nullptr) {
        ControlLook::Text(dc, foreground->text,
                          {kTextIndent, 0, client.right - kTextIndent, client.bottom}, DT_LEFT,
                          ControlLook::kTitleText);
    }
    return 0;
}

}  // namespace quinterra
