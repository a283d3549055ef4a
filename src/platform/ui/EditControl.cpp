/*
 * Implements a one-line text field on top of the window's own text, with a selection held as two
 * offsets into it. Typing and erasing both work out a range and pass it to Replace, which changes
 * the text, places the caret, repaints and reports EN_CHANGE. Both offsets must stay within the
 * text, since editing and painting cut the string at them; each path that changes the text
 * therefore resets them too. Painting derives the horizontal scroll from the caret each time and
 * stores none.
 */
#include "platform/ui/EditControl.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowObject.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quinterra {
namespace {

constexpr int kPadding = 3;

}  // namespace

LRESULT EditControl::OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                               LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            Type(window, static_cast<char>(wParam));
            return 0;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_BACK:
                    Erase(window, false);
                    break;
                case VK_DELETE:
                    Erase(window, true);
                    break;
                case VK_LEFT:
                    // The offset is unsigned, so zero is tested before subtracting. An existing
                    // selection collapses and the caret moves on from its end: with 2 to 5
                    // selected, Left puts it at 4.
                    selEnd_ = selEnd_ > 0 ? selEnd_ - 1 : 0;
                    selStart_ = selEnd_;
                    InvalidateRect(&window, nullptr, false);
                    break;
                case VK_RIGHT:
                    selEnd_ = std::min(selEnd_ + 1, window.text.size());
                    selStart_ = selEnd_;
                    InvalidateRect(&window, nullptr, false);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(&window);
            selStart_ = selEnd_ = CaretAt(window, PointX(lParam));
            InvalidateRect(&window, nullptr, false);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            focused_ = message == WM_SETFOCUS;
            InvalidateRect(&window, nullptr, false);
            return 0;
        case WM_SETTEXT: {
            const LRESULT result = Control::OnMessage(window, message, wParam, lParam);
            // The old offsets could lie beyond a shorter new text, so they are reset before the
            // dialog hears of the change. EN_CHANGE is sent for text set by a program as well as
            // for typing.
            selStart_ = selEnd_ = 0;
            Notify(window, EN_CHANGE);
            return result;
        }
        case EM_SETSEL:
            // The cast back to a signed type lets a start of -1 be recognised as negative.
            Select(window, static_cast<LPARAM>(wParam), lParam);
            InvalidateRect(&window, nullptr, false);
            return 0;
        case EM_LIMITTEXT:
            // A limit of 0 restores the default instead of forbidding input. Text that is already
            // longer is not cut.
            limit_ = wParam == 0 ? kDefaultLimit : static_cast<std::size_t>(wParam);
            return 0;
        default:
            return Control::OnMessage(window, message, wParam, lParam);
    }
}

void EditControl::Select(const WindowObject& window, LPARAM start, LPARAM end) {
    const auto length = static_cast<LPARAM>(window.text.size());
    if (start < 0) {
        // A start of -1 removes the selection and leaves the caret where it is.
        selStart_ = selEnd_;
        return;
    }
    // A negative or too large end means the end of the text, so 0 and -1 select everything. With 5
    // characters, 3 and 1 are put in order as 1 to 3, and the caret goes to the higher end.
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::min(start, length);
    selStart_ = static_cast<std::size_t>(std::min(start, end));
    selEnd_ = static_cast<std::size_t>(std::max(start, end));
}

void EditControl::Type(WindowObject& window, char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Only printable ASCII is inserted. Control characters such as backspace (0x08) are dropped
    // here, since erasing is done on WM_KEYDOWN.
    if (byte < 0x20 || byte > 0x7e) {
        return;
    }
    if ((window.style & ES_NUMBER) != 0 && std::isdigit(byte) == 0) {
        return;
    }
    const std::size_t from = std::min(selStart_, selEnd_);
    const std::size_t to = std::max(selStart_, selEnd_);
    // Compares the length after the replacement with the limit. With a limit of 5 and 5
    // characters, typing over 2 selected ones gives 5 - 2 + 1 = 4 and is accepted, while typing
    // with nothing selected gives 6 and is refused.
    if (window.text.size() - (to - from) + 1 > limit_) {
        return;
    }
    Replace(window, from, to, std::string_view(&c, 1));
}

void EditControl::Erase(WindowObject& window, bool forward) {
    std::size_t from = std::min(selStart_, selEnd_);
    std::size_t to = std::max(selStart_, selEnd_);
    // Without a selection, the range grows by one character: the one after the caret for Delete,
    // the one before it for Backspace. At either end of the text nothing is left to erase, and no
    // EN_CHANGE is sent.
    if (from == to) {
        if (forward && to < window.text.size()) {
            ++to;
        } else if (!forward && from > 0) {
            --from;
        } else {
            return;
        }
    }
    Replace(window, from, to, {});
}

void EditControl::Replace(WindowObject& window, std::size_t from, std::size_t to,
                          std::string_view with) {
    window.text.replace(from, to - from, with);
    selStart_ = selEnd_ = from + with.size();
    InvalidateRect(&window, nullptr, false);
    // Sent last, so that a dialog reading the field in response finds the new text and caret in
    // place.
    Notify(window, EN_CHANGE);
}

std::size_t EditControl::CaretAt(const WindowObject& window, int x) const {
    int edge = kPadding;
    for (std::size_t i = 0; i < window.text.size(); ++i) {
        const int width = Font::CharWidth(window.text[i]);
        // A click on the left half of a character puts the caret before it, and one on the right
        // half after it. For a first character 6 pixels wide, starting at 3, x = 5 gives 0 and x =
        // 6 gives 1.
        if (x < edge + width / 2) {
            return i;
        }
        edge += width;
    }
    return window.text.size();
}

void EditControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    ControlLook::Fill(dc, client, window.Enabled() ? ControlLook::kBack : ControlLook::kFace);
    if ((window.style & WS_BORDER) != 0) {
        ControlLook::Frame(dc, client, ControlLook::kFrame);
    }
    const std::string_view text = window.text;
    const std::size_t from = std::min(selStart_, selEnd_);
    const std::size_t to = std::max(selStart_, selEnd_);
    // Text wider than the field scrolls so that the caret stays in view.
    const int caretX = Font::TextWidth(text.substr(0, selEnd_));
    const int room = client.Width() - 2 * kPadding;
    // Shifts the text left just far enough for the one-pixel caret to fit. In a field 60 pixels
    // wide, room is 54: a caret at 40 leaves left at 3, while one at 80 gives 3 - 27 = -24 and is
    // drawn at 56, the last pixel before the right padding.
    const int left = kPadding - std::max(0, caretX - room + 1);
    const int top = (client.Height() - Font::kLineHeight) / 2;
    int x = left;
    // Each call advances x by the width it drew, so the parts must be drawn in text order.
    const auto draw = [&](std::string_view part, bool selected) {
        const int width = Font::TextWidth(part);
        const Rect area{x, top, x + width, top + Font::kLineHeight};
        if (selected) {
            ControlLook::Fill(dc, area, ControlLook::kHighlight);
        }
        ControlLook::Text(dc, part, area, DT_LEFT,
                          selected ? ControlLook::kHighlightText : TextColor(window));
        x += width;
    };
    // Without the focus, the selection is kept but not shown, and the text is drawn in one piece.
    const bool showSelection = focused_ && from != to;
    draw(text.substr(0, showSelection ? from : text.size()), false);
    if (showSelection) {
        draw(text.substr(from, to - from), true);
        draw(text.substr(to), false);
    }
    if (focused_ && from == to) {
        ControlLook::Fill(dc, {left + caretX, top, left + caretX + 1, top + Font::kLineHeight},
                          ControlLook::kText);
    }
}

Rect EditControl::FocusRect(const WindowObject& window, const Rect& client) const {
    (void)window;
    (void)client;
    return {};
}

}  // namespace quinterra
