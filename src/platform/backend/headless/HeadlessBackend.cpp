#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <utility>

namespace quinterra {

HeadlessBackend::HeadlessBackend() = default;

bool HeadlessBackend::WaitForEvents(std::optional<std::uint32_t> dueTick) {
    // Time passes only when a step says so.
    (void)dueTick;
    if (!steps_.empty()) {
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    }
    return source_ ? source_() : false;
}

void HeadlessBackend::Present(const Bitmap& screen, std::span<const Rect> changed) {
    (void)screen;
    ++presentCount_;
    lastPresentedRects_.assign(changed.begin(), changed.end());
    lastPresented_ = {};
    for (const Rect& rect : changed) {
        UnionRect(lastPresented_, lastPresented_, rect);
    }
}

void HeadlessBackend::MessageBoxOpened(Window* box, std::string_view text) {
    messageBoxes_.emplace_back(text);
    if (messageBoxListener_) {
        messageBoxListener_(messageBoxes_.back());
    }
    // Answered at once: the click on OK waits in the queue for the box's own loop.
    Window* ok = GetDlgItem(box, IDOK);
    PostMessage(box, WM_COMMAND, MakeWParam(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
}

void HeadlessBackend::TitleChanged(std::string_view title) {
    title_ = std::string(title);
}

}  // namespace quinterra
