#include "platform/backend/web/WebBackend.h"

#include "platform/backend/web/PageImport.h"
#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogCommands.h"

#include <algorithm>
#include <array>
#include <emscripten.h>
#include <emscripten/html5.h>

// The page's side, in page_library.js.
extern "C" {
int quinterra_page_has_input();
// Returns when input arrives or after delayMs (never by itself when delayMs is negative); the
// only call that unwinds the program's stack.
void quinterra_page_wait(int delayMs);
// The oldest queued event: its kind (0 when none is queued), its fields and, for text, the
// characters as UTF-8.
int quinterra_page_next_event(std::int32_t* fields, char* text, int textSize);
// rects holds count rectangles as left, top, width and height.
void quinterra_page_present(const std::uint32_t* rgba, int screenWidth, int screenHeight,
                            const std::int32_t* rects, int count);
void quinterra_page_set_title(const char* title, int length);
void quinterra_page_text_entry(int active, int digitsOnly, int left, int top, int right,
                               int bottom);
void quinterra_page_describe(const char* text, int textLength, const char* changes,
                             int changesLength);
// message: the text of the message box on top, empty when the top dialog is none.
void quinterra_page_dialog(int open, const char* message, int messageLength);
}

namespace quinterra {
namespace {

// Event kinds and fields, as page_library.js queues them.
enum PageEvent { kNoEvent = 0, kStylusDown, kStylusMove, kStylusUp, kKey, kText, kEnd, kImport };
enum PageEventField { kX, kY, kTick, kVirtualKey, kControl, kShift, kFieldCount };
constexpr int kTextBytes = 64;
constexpr int kCloseKey = 'Q';  // with the control key: the accelerator that closes the program

// 0x00RRGGBB in memory is B, G, R, 0; the canvas wants R, G, B, A.
std::uint32_t CanvasPixel(Color color) {
    return 0xFF000000u | (Color{BlueOf(color)} << 16) | (Color{GreenOf(color)} << 8) | RedOf(color);
}

}  // namespace

// Milliseconds of the wall clock, modulo 2^32, as the handheld counted from its start: a deal
// taken from the tick count at once after loading the page is then any deal, not one of the few
// hundred that the first seconds of a page give. The page's monotonic clock carries it on, so that
// a change of the wall clock moves no timer.
std::uint32_t WebBackend::Now() {
    static const double origin = emscripten_date_now() - emscripten_get_now();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(origin + emscripten_get_now()));
}

bool WebBackend::WaitForEvents(std::optional<std::uint32_t> dueTick) {
    FollowFocus();
    FollowDialogs();
    if (closing_) {
        // Each step posts or injects something, so the program comes back here only once that
        // is handled; the page sends no other input meanwhile.
        ContinueClosing();
        return true;
    }
    if (quinterra_page_has_input() == 0) {
        int delay = -1;
        if (dueTick) {
            delay = std::max(0, static_cast<int>(static_cast<std::int32_t>(*dueTick - Now())));
        }
        if (delay != 0) {
            quinterra_page_wait(delay);
        }
    }
    DeliverQueuedEvents();
    // A page never stops giving input: the program ends only by itself.
    return true;
}

void WebBackend::DeliverQueuedEvents() {
    Desktop* desktop = Desktop::Current();
    std::array<std::int32_t, kFieldCount> fields{};
    std::array<char, kTextBytes> text{};
    for (;;) {
        const int kind = quinterra_page_next_event(fields.data(), text.data(), kTextBytes);
        if (kind == kNoEvent) {
            return;
        }
        if (desktop == nullptr) {
            continue;
        }
        const Point at{fields[kX], fields[kY]};
        switch (kind) {
            case kStylusDown:
                stylusPress_.Down(at);
                desktop->InjectStylusDown(
                    at, doubleTap_.Press(at, static_cast<std::uint32_t>(fields[kTick])));
                break;
            case kStylusMove:
                stylusPress_.Moved(at,
                                   [desktop](Point point) { desktop->InjectStylusMove(point); });
                break;
            case kStylusUp:
                stylusPress_.Up();
                desktop->InjectStylusUp(at);
                break;
            case kKey:
                desktop->InjectKey(fields[kVirtualKey], fields[kControl] != 0, fields[kShift] != 0);
                break;
            case kText:
                desktop->InjectText(text.data());
                break;
            case kEnd:
                closing_ = true;
                break;
            case kImport:
                // A file that cannot be imported changes nothing, the game on the table included.
                if (CheckPageImport()) {
                    closing_ = true;
                }
                break;
            default:
                break;
        }
    }
}

void WebBackend::ContinueClosing() {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr) {
        return;
    }
    if (const Window* dialog = CloseDialogStep(cancelledDialog_)) {
        cancelledDialog_ = dialog;
        return;
    }
    closing_ = false;
    cancelledDialog_ = nullptr;
    system->Key(kCloseKey, true);
}

void WebBackend::FollowFocus() {
    TextEntry wanted;
    WindowSystem* system = DesktopAccess::Current();
    WindowObject* focus = system != nullptr ? system->Focus() : nullptr;
    if (focus != nullptr && focus->Shown() && focus->ReachableByInput()) {
        const Control* control = Control::Of(*focus);
        if (control != nullptr && control->Kind() == ControlKind::Edit) {
            wanted = {true, (focus->style & ES_NUMBER) != 0, focus->ScreenRect()};
        }
    }
    if (wanted == textEntry_) {
        return;
    }
    textEntry_ = wanted;
    const Rect& r = wanted.screen;
    quinterra_page_text_entry(wanted.active ? 1 : 0, wanted.digitsOnly ? 1 : 0, r.left, r.top,
                              r.right, r.bottom);
}

void WebBackend::FollowDialogs() {
    const Window* dialog = ActiveDialog();
    if (dialog != messageBox_) {
        // Closed, or under another dialog now; a box is never on top again once it was not.
        messageBox_ = nullptr;
        messageText_.clear();
    }
    const DialogShown wanted{dialog != nullptr, messageText_};
    if (wanted == dialogShown_) {
        return;
    }
    dialogShown_ = wanted;
    quinterra_page_dialog(wanted.open ? 1 : 0, wanted.message.data(),
                          static_cast<int>(wanted.message.size()));
}

void WebBackend::MessageBoxOpened(Window* box, std::string_view text) {
    messageBox_ = box;
    messageText_ = std::string(text);
}

void WebBackend::TableDescribed(std::string_view text, std::string_view changes) {
    quinterra_page_describe(text.data(), static_cast<int>(text.size()), changes.data(),
                            static_cast<int>(changes.size()));
}

void WebBackend::Present(const Bitmap& screen, std::span<const Rect> changed) {
    canvasPixels_.resize(screen.Pixels().size());
    presentedRects_.clear();
    for (const Rect& part : changed) {
        Rect area{};
        if (!IntersectRect(area, part, {0, 0, screen.Width(), screen.Height()})) {
            continue;
        }
        for (int y = area.top; y < area.bottom; ++y) {
            const Color* from = screen.Row(y);
            std::uint32_t* to =
                canvasPixels_.data() + static_cast<std::ptrdiff_t>(y) * screen.Width();
            std::transform(from + area.left, from + area.right, to + area.left, CanvasPixel);
        }
        presentedRects_.insert(presentedRects_.end(),
                               {area.left, area.top, area.Width(), area.Height()});
    }
    if (!presentedRects_.empty()) {
        quinterra_page_present(canvasPixels_.data(), screen.Width(), screen.Height(),
                               presentedRects_.data(),
                               static_cast<int>(presentedRects_.size() / 4));
    }
}

void WebBackend::TitleChanged(std::string_view title) {
    quinterra_page_set_title(title.data(), static_cast<int>(title.size()));
}

}  // namespace quinterra
