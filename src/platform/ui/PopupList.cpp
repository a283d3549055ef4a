/*
 * Runs a pop-up list from opening to answer. Open sizes and places the window and registers it as
 * the system's pop-up; Handle then turns stylus and key messages into a lit row or a choice. Both
 * ways of choosing end in Choose, which closes the window before it calls back, with -1 standing
 * for no item. Painting, hit testing and ItemRect share one geometry, a one-pixel border around
 * rows of kRowHeight, and must change together.
 */
#include "platform/ui/PopupList.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowSystem.h"

#include <algorithm>
#include <utility>

namespace quinterra {
namespace {

constexpr int kTextIndent = 8;

}  // namespace

WindowObject* PopupList::Open(WindowSystem& system, WindowObject& owner,
                              std::vector<std::string> items, Point topLeft, int bottom,
                              int minWidth, int selected, Chosen chosen) {
    // The system holds one pop-up at a time, so the one still open goes before the new one takes
    // its place.
    if (WindowObject* open = system.Popup()) {
        system.Destroy(open);
    }
    int width = minWidth;
    for (const std::string& item : items) {
        width = std::max(width, Font::TextWidth(item) + 2 * kTextIndent);
    }
    const Size screen = system.ScreenSize();
    width = std::min(width, screen.width);
    // The extra 2 are the border above and below: three items give 3 * 18 + 2 = 56 pixels.
    const int height = static_cast<int>(items.size()) * kRowHeight + 2;
    Rect rect{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
    // A negative y asks for opening upwards: with bottom at 300 and a height of 56 the list covers
    // 244 to 300.
    if (topLeft.y < 0) {
        rect.top = bottom - height;
        rect.bottom = bottom;
    }
    // Slides a list that sticks out on the right back onto the screen: on a 240 pixel screen, 200
    // to 280 becomes 160 to 240. The width was capped at the screen's before, so the left edge
    // cannot become negative here.
    if (rect.right > screen.width) {
        OffsetRect(rect, screen.width - rect.right, 0);
    }
    WindowObject* popup = system.CreateHandled(
        "PopupList", std::make_unique<PopupList>(std::move(items), selected, std::move(chosen)), "",
        WS_VISIBLE, rect, nullptr, 0, true);
    popup->owner = &owner.TopLevel();
    system.SetPopup(popup);
    return popup;
}

bool PopupList::ItemRect(WindowObject& popup, int index, Rect& rect) {
    const auto* list = dynamic_cast<PopupList*>(popup.handler.get());
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->items_.size())) {
        return false;
    }
    // Popup rectangles are in screen coordinates, so the row starts from the window's own corner,
    // one pixel in for the border.
    const int top = popup.rect.top + 1 + index * kRowHeight;
    rect = {popup.rect.left + 1, top, popup.rect.right - 1, top + kRowHeight};
    return true;
}

PopupList::PopupList(std::vector<std::string> items, int selected, Chosen chosen)
    : items_(std::move(items)), highlighted_(selected), chosen_(std::move(chosen)) {}

int PopupList::IndexAt(const WindowObject& window, LPARAM point) const {
    const int x = PointX(point);
    const int y = PointY(point);
    // The list holds the stylus from the press on, so the point may lie on any side of it.
    if (x < 0 || x >= window.rect.Width() || y < 1 || y >= window.rect.Height() - 1) {
        return -1;
    }
    // Takes off the border row first: y from 1 to 18 is item 0, and 19 begins item 1.
    const int index = (y - 1) / kRowHeight;
    return index < static_cast<int>(items_.size()) ? index : -1;
}

LRESULT PopupList::Handle(WindowObject& window, std::uint32_t message, WPARAM wParam,
                          LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
            // With the capture held from the press on, the release arrives here even when the
            // stylus has left the list.
            if (message == WM_LBUTTONDOWN) {
                SetCapture(&window);
            }
            // Off the rows the index is -1 and the last lit item stays lit; the repaint is saved
            // while the stylus stays on one row.
            if (const int index = IndexAt(window, lParam); index != highlighted_ && index >= 0) {
                highlighted_ = index;
                InvalidateRect(&window, nullptr, false);
            }
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            // A release off the rows passes -1, which closes the list without a report.
            Choose(window, IndexAt(window, lParam));
            return 0;
        case WM_KEYDOWN:
            HandleKey(window, wParam);
            return 0;
        default:
            return DefWindowProc(&window, message, wParam, lParam);
    }
}

void PopupList::Choose(WindowObject& window, int index) {
    // The window and this handler outlive DestroyWindow until this call returns.
    const Chosen chosen = chosen_;
    // Closing comes before the callback, so a callback that opens another list does not find this
    // one still registered as open.
    DestroyWindow(&window);
    if (index >= 0 && chosen) {
        chosen(index);
    }
}

void PopupList::HandleKey(WindowObject& window, WPARAM key) {
    const int count = static_cast<int>(items_.size());
    switch (key) {
        case VK_UP:
        case VK_DOWN: {
            if (count == 0) {
                return;
            }
            // The lit item goes round the list; from none, Down lights the first, Up the last.
            const int step = key == VK_DOWN ? 1 : -1;
            // Adding count keeps the remainder from going negative: of three items, Up from 0
            // gives (0 - 1 + 3) % 3 = 2, and Down from 2 gives 6 % 3 = 0.
            highlighted_ = highlighted_ < 0 ? (step > 0 ? 0 : count - 1)
                                            : (highlighted_ + step + count) % count;
            InvalidateRect(&window, nullptr, false);
            return;
        }
        case VK_RETURN:
        case VK_SPACE:
            // With nothing lit, -1 passes through and the list just closes; a starting selection
            // beyond the last item is treated the same way.
            Choose(window, highlighted_ < count ? highlighted_ : -1);
            return;
        case VK_ESCAPE:
        case VK_F10:
        case VK_MENU:
            Choose(window, -1);
            return;
        default:
            return;
    }
}

void PopupList::Paint(WindowObject& window) {
    auto dc = BeginPaint(&window);
    const Rect client{0, 0, window.rect.Width(), window.rect.Height()};
    ControlLook::Fill(dc, client, ControlLook::kBack);
    ControlLook::Frame(dc, client, ControlLook::kFrame);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const Rect row{1, 1 + i * kRowHeight, client.right - 1, 1 + (i + 1) * kRowHeight};
        const bool lit = i == highlighted_;
        if (lit) {
            ControlLook::Fill(dc, row, ControlLook::kHighlight);
        }
        ControlLook::Text(dc, items_[static_cast<std::size_t>(i)],
                          {row.left + kTextIndent - 1, row.top, row.right, row.bottom}, DT_LEFT,
                          lit ? ControlLook::kHighlightText : ControlLook::kText);
    }
}

}  // namespace quinterra
