/*
 * Keeps a row of tabs and which of them is selected, answers the TCM messages from that state and
 * draws it. Taps, arrow keys and Step go through Select, which notifies the parent; TCM_SETCURSEL
 * and TCM_INSERTITEM change the selection without a notification. selected_ is -1 only while there
 * are no tabs, and otherwise is a valid index into items_. Tab positions are not stored: TabRect
 * works them out from the text widths for painting, hit testing and the focus mark alike.
 */
#include "platform/ui/TabControl.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowObject.h"

#include <algorithm>
#include <utility>

namespace quinterra {
namespace {

constexpr int kTabPadding = 6;

}  // namespace

std::string TabControl::SelectedText() const {
    return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].text : std::string();
}

LRESULT TabControl::OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case TCM_INSERTITEM: {
            const auto* item = reinterpret_cast<const TabItem*>(lParam);
            if (item == nullptr) {
                return -1;
            }
            // A position past the end appends, so a caller can pass a large number; the answer is
            // the position really used.
            const std::size_t at = std::min<std::size_t>(wParam, items_.size());
            TabItem stored;
            stored.mask = item->mask;
            // Fields the mask leaves out are not read from the caller's item; they are stored as
            // empty text and 0.
            stored.text = (item->mask & TCIF_TEXT) != 0 ? item->text : std::string();
            stored.param = (item->mask & TCIF_PARAM) != 0 ? item->param : 0;
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(stored));
            // The first tab is selected as soon as there is one.
            if (selected_ < 0) {
                selected_ = 0;
            } else if (static_cast<std::size_t>(selected_) >= at) {
                // Keeps the same tab selected when one goes in before it or at its place: with tab
                // 1 selected, an insertion at 0 makes it tab 2.
                ++selected_;
            }
            InvalidateRect(&window, nullptr, false);
            return static_cast<LRESULT>(at);
        }
        case TCM_GETITEM: {
            auto* item = reinterpret_cast<TabItem*>(lParam);
            if (item == nullptr || wParam >= items_.size()) {
                return 0;
            }
            // The caller's mask says which fields to fill in; the others stay as they were.
            if ((item->mask & TCIF_TEXT) != 0) {
                item->text = items_[wParam].text;
            }
            if ((item->mask & TCIF_PARAM) != 0) {
                item->param = items_[wParam].param;
            }
            return 1;
        }
        case TCM_GETCURSEL:
            return selected_;
        case TCM_SETCURSEL: {
            // wParam is unsigned, so a -1 cast to it is a huge number and is refused here too.
            if (wParam >= items_.size()) {
                return -1;
            }
            const int previous = selected_;
            selected_ = static_cast<int>(wParam);
            InvalidateRect(&window, nullptr, false);
            return previous;
        }
        case WM_LBUTTONDOWN:
            // A tap beside the tabs gives -1, which Select ignores.
            Select(window, TabAt(lParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_LEFT || wParam == VK_RIGHT) {
                Step(window, wParam == VK_RIGHT ? 1 : -1);
            }
            return 0;
        default:
            return Control::OnMessage(window, message, wParam, lParam);
    }
}

void TabControl::Step(WindowObject& window, int step) {
    const int count = static_cast<int>(items_.size());
    if (count > 0) {
        // Goes round the row: of three tabs, a step of -1 from 0 gives (0 - 1 + 3) % 3 = 2. With a
        // single tab the result is the selected one, so nothing is reported.
        Select(window, ((selected_ < 0 ? 0 : selected_) + step + count) % count);
    }
}

void TabControl::Select(WindowObject& window, int index) {
    if (index < 0 || index == selected_) {
        return;
    }
    selected_ = index;
    InvalidateRect(&window, nullptr, false);
    // The selection is already changed when the parent hears of it, so asking for TCM_GETCURSEL
    // from its handler gives the new tab. The header lives on this stack frame and its address is
    // good only during the call.
    NotifyHeader header{&window, static_cast<std::uintptr_t>(window.id), TCN_SELCHANGE};
    if (window.parent != nullptr) {
        SendMessage(window.parent, WM_NOTIFY, static_cast<WPARAM>(window.id),
                    reinterpret_cast<LPARAM>(&header));
    }
}

Rect TabControl::FocusRect(const WindowObject& window, const Rect& client) const {
    (void)window;
    (void)client;
    if (selected_ < 0) {
        return {};
    }
    const Rect tab = TabRect(static_cast<std::size_t>(selected_));
    // Set two pixels inside the tab, clear of its frame.
    return {tab.left + 2, tab.top + 2, tab.right - 2, tab.bottom - 2};
}

Rect TabControl::TabRect(std::size_t index) const {
    int left = 0;
    for (std::size_t i = 0; i < index; ++i) {
        // Tabs lie edge to edge, so each starts where the widths before it end: texts 40 and 30
        // pixels wide give tabs from 0 to 52 and from 52 to 94. The index must be that of an
        // existing tab.
        left += Font::TextWidth(items_[i].text) + 2 * kTabPadding;
    }
    return {left, 0, left + Font::TextWidth(items_[index].text) + 2 * kTabPadding, kRowHeight};
}

int TabControl::TabAt(LPARAM point) const {
    const Point at{PointX(point), PointY(point)};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (PtInRect(TabRect(i), at)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The body's frame starts at kRowHeight - 1, on the bottom pixel row of the tabs, so it has to be
// drawn before them: the selected tab then wipes its stretch of that line, leaving its side
// borders.
void TabControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    // The body is left unfilled: the dialog's background shows, and so do the controls on it.
    ControlLook::Frame(dc, {client.left, kRowHeight - 1, client.right, client.bottom},
                       ControlLook::kFrame);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rect tab = TabRect(i);
        const bool selected = static_cast<int>(i) == selected_;
        ControlLook::Fill(dc, tab, selected ? ControlLook::kBack : ControlLook::kFace);
        ControlLook::Frame(dc, tab, ControlLook::kFrame);
        if (selected) {
            // The selected tab opens onto the body.
            ControlLook::Fill(dc, {tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom},
                              ControlLook::kBack);
        }
        ControlLook::Text(dc, items_[i].text, tab, DT_CENTER, TextColor(window));
    }
}

}  // namespace quinterra
