#pragma once

#include "platform/Geometry.h"
#include "platform/backend/Backend.h"
#include "platform/backend/StylusPress.h"
#include "platform/backend/web/DoubleTap.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// The browser back end: the wall clock carried on by the page's monotonic one, its input queue and
// a 240 x 320 canvas, reached through the page's JavaScript. Waiting for input gives control back
// to the page (the program's stack is set aside by Asyncify and resumed when an event comes or the
// next timer is due), so an idle program costs the page nothing.
//
// The page may ask the program to end (another tab takes the program over, or an import starts it
// anew): it then ends as the player would end it, each open dialog cancelled and then Ctrl+Q,
// so that it writes its records on the way out.
class WebBackend : public Backend {
public:
    std::uint32_t Now() override;
    bool WaitForEvents(std::optional<std::uint32_t> dueTick) override;
    void Present(const Bitmap& screen, std::span<const Rect> changed) override;
    void TitleChanged(std::string_view title) override;
    // The page shows the table's description beside the canvas, for a screen reader.
    bool DescribesTable() const override { return true; }
    void TableDescribed(std::string_view text, std::string_view changes) override;
    void MessageBoxOpened(Window* box, std::string_view text) override;

private:
    // What the page's text field does: typing for the focused edit control, or nothing.
    struct TextEntry {
        bool active = false;
        bool digitsOnly = false;
        Rect screen{};
        friend bool operator==(const TextEntry&, const TextEntry&) = default;
    };

    // What the page knows of the program's dialogs: whether one is open (Tab then goes to it),
    // and the text of the message box on top.
    struct DialogShown {
        bool open = false;
        std::string message;
        friend bool operator==(const DialogShown&, const DialogShown&) = default;
    };

    void DeliverQueuedEvents();
    void FollowFocus();
    void FollowDialogs();
    void ContinueClosing();

    DoubleTap doubleTap_;
    StylusPress stylusPress_;
    bool closing_ = false;
    // The dialog that was asked to cancel: still open at the next wait, it ignored the request.
    const Window* cancelledDialog_ = nullptr;
    TextEntry textEntry_;
    const Window* messageBox_ = nullptr;
    std::string messageText_;
    DialogShown dialogShown_;
    std::vector<std::uint32_t> canvasPixels_;  // the screen as the canvas takes it: RGBA bytes
    // The rectangles of the latest present, as the page takes them: left, top, width, height.
    std::vector<std::int32_t> presentedRects_;
};

}  // namespace quinterra
