/*
 * Keeps a list of texts with attached data and one selected index, and turns messages, stylus
 * presses and keys into changes of that selection. CB_SETCURSEL and CB_SELECTSTRING set the index
 * directly, so the dialog hears nothing, while keys and the pop-up list go through Choose, which
 * reports the change. The index is either CB_ERR or a position in the items, and inserting an item
 * before the selected one has to move it along. The text drawn and the text returned by WM_GETTEXT
 * both come from the selected item.
 */
#include "platform/ui/ComboBoxControl.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/DesktopAccess.h"
#include "platform/ui/PopupList.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace quinterra {
namespace {

constexpr int kArrowWidth = 14;
constexpr int kTextIndent = 3;

// Where one text is the start of the other, the shorter sorts first: "Ab" against "abc" gives -1.
// The casts to unsigned char are needed because tolower is undefined for negative values other
// than EOF.
int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// An empty prefix matches any text, so CB_SELECTSTRING with no text finds the first item it looks
// at.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The view points into the sender's buffer, so whatever outlives the message has to be copied, as
// Add does.
std::string_view TextOf(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

LRESULT ComboBoxControl::OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                                   LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING:
            return Add(window, TextOf(lParam));
        case CB_GETCOUNT:
            return static_cast<LRESULT>(items_.size());
        case CB_GETCURSEL:
            return selected_;
        case CB_SETCURSEL:
            // A WPARAM of -1 is a huge unsigned number and fails Valid, which is how a caller
            // clears the selection.
            selected_ = Valid(wParam) ? static_cast<LRESULT>(wParam) : CB_ERR;
            InvalidateRect(&window, nullptr, false);
            return selected_;
        case CB_SELECTSTRING: {
            const LRESULT found = SelectString(wParam, TextOf(lParam));
            // A failed search leaves the old selection in place.
            if (found != CB_ERR) {
                selected_ = found;
                InvalidateRect(&window, nullptr, false);
            }
            return found;
        }
        case CB_GETITEMDATA:
            return Valid(wParam) ? items_[wParam].data : CB_ERR;
        case CB_SETITEMDATA:
            if (!Valid(wParam)) {
                return CB_ERR;
            }
            items_[wParam].data = lParam;
            return 0;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(SelectedText().size());
        case WM_GETTEXT: {
            char* buffer = reinterpret_cast<char*>(lParam);
            // A size of zero must stop here, as wParam - 1 below would wrap round to a huge count.
            if (buffer == nullptr || wParam == 0) {
                return 0;
            }
            const std::string text = SelectedText();
            // The size in wParam includes the terminator: "Pear" with a size of 3 is returned as
            // "Pe" with the length 2.
            const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
            std::memcpy(buffer, text.data(), copied);
            buffer[copied] = '\0';
            return static_cast<LRESULT>(copied);
        }
        case WM_LBUTTONDOWN:
            SetFocus(&window);
            OpenList(window);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                OpenList(window);
            } else if (wParam == VK_UP && selected_ > 0) {
                Choose(window, selected_ - 1);
            } else if (wParam == VK_DOWN && selected_ + 1 < static_cast<LRESULT>(items_.size())) {
                // From no selection, the first item.
                Choose(window, selected_ + 1);
            }
            return 0;
        default:
            return Control::OnMessage(window, message, wParam, lParam);
    }
}

LRESULT ComboBoxControl::Add(const WindowObject& window, std::string_view text) {
    auto at = items_.end();
    if ((window.style & CBS_SORT) != 0) {
        // Equal texts go after those already there. The binary search relies on the items being in
        // this same order already.
        at = std::upper_bound(items_.begin(), items_.end(), text,
                              [](std::string_view value, const Item& item) {
                                  return CompareNoCase(value, item.text) < 0;
                              });
    }
    // The index is taken before the insertion, which invalidates the iterator.
    const auto index = static_cast<LRESULT>(at - items_.begin());
    items_.insert(at, Item{std::string(text), 0});
    // Keeps the same item selected: with "Apple" and "Pear" and the selection at 1, adding
    // "banana" to a sorted box gives index 1 and moves the selection to 2. CB_ERR is below any
    // index and stays.
    if (selected_ >= index) {
        ++selected_;
    }
    return index;
}

LRESULT ComboBoxControl::SelectString(WPARAM after, std::string_view prefix) {
    // The search starts after the given index and wraps around; -1 searches from the top.
    const auto count = static_cast<LRESULT>(items_.size());
    // The item at the given index is tried last: of 3 items, after 2 gives start 3 and the order
    // 0, 1, 2.
    const LRESULT start = Valid(after) ? static_cast<LRESULT>(after) + 1 : 0;
    for (LRESULT n = 0; n < count; ++n) {
        const LRESULT index = (start + n) % count;
        if (StartsWithNoCase(items_[static_cast<std::size_t>(index)].text, prefix)) {
            return index;
        }
    }
    return CB_ERR;
}

void ComboBoxControl::OpenList(WindowObject& window) {
    WindowSystem* system = DesktopAccess::Current();
    if (system == nullptr || items_.empty()) {
        return;
    }
    std::vector<std::string> texts;
    for (const Item& item : items_) {
        texts.push_back(item.text);
    }
    const Rect where = window.ScreenRect();
    const int height = static_cast<int>(texts.size()) * PopupList::kRowHeight + 2;
    // If the list would run past the bottom of the screen, PopupList gets -1 instead of the box's
    // bottom edge.
    const bool fitsBelow = where.bottom + height <= system->ScreenSize().height;
    Window* self = &window;
    PopupList::Open(*system, window, std::move(texts), {where.left, fitsBelow ? where.bottom : -1},
                    where.top, where.Width(), static_cast<int>(selected_), [this, self](int index) {
                        // The window owns this control, so both may be gone when the list reports
                        // a choice; the check must come before any use of them.
                        if (IsWindow(self)) {
                            Choose(static_cast<WindowObject&>(*self), index);
                        }
                    });
}

void ComboBoxControl::Choose(WindowObject& window, LRESULT index) {
    if (index == selected_) {
        return;
    }
    // The selection is stored before the notification, because the dialog may ask for it while
    // handling CBN_SELCHANGE.
    selected_ = index;
    InvalidateRect(&window, nullptr, false);
    Notify(window, CBN_SELCHANGE);
}

std::string ComboBoxControl::SelectedText() const {
    // CB_ERR turns into a huge index in the cast and so gives an empty text.
    return Valid(static_cast<WPARAM>(selected_)) ? items_[static_cast<std::size_t>(selected_)].text
                                                 : std::string();
}

void ComboBoxControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    ControlLook::Fill(dc, client, window.Enabled() ? ControlLook::kBack : ControlLook::kFace);
    ControlLook::Frame(dc, client, ControlLook::kFrame);
    const Rect arrow{client.right - kArrowWidth, client.top, client.right, client.bottom};
    ControlLook::Fill(dc, arrow, ControlLook::kFace);
    ControlLook::Frame(dc, arrow, ControlLook::kFrame);
    // A small downward triangle, one row narrower each line.
    const int centre = arrow.left + kArrowWidth / 2;
    const int top = client.Height() / 2 - 2;
    for (int row = 0; row < 4; ++row) {
        // The rows are 7, 5, 3 and 1 pixels wide; in a box 17 high they start at y 6.
        ControlLook::Fill(dc, {centre - 3 + row, top + row, centre + 4 - row, top + row + 1},
                          TextColor(window));
    }
    ControlLook::Text(dc, SelectedText(), {kTextIndent, 0, arrow.left - kTextIndent, client.bottom},
                      DT_LEFT, TextColor(window));
}

}  // namespace quinterra
