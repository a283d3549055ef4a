/*
 * Runs push buttons, check boxes and radio buttons in one class, with kind_ choosing the
 * behaviour. A mouse release inside, the space bar and BM_CLICK all lead to Click, which settles
 * the check state first and then notifies BN_CLICKED. Painting only reads pressed_ and checked_,
 * so code that changes either one invalidates the window. Radio groups are not stored: they are
 * worked out from the parent's children and their WS_GROUP styles whenever a click or an arrow key
 * needs them.
 */
#include "platform/ui/ButtonControl.h"

#include "platform/gfx/Font.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowObject.h"

#include <algorithm>
#include <cstddef>

namespace quinterra {
namespace {

// Being odd, the size gives the box a centre pixel, where the two diagonals of the cross meet.
constexpr int kBoxSize = 11;
constexpr int kLabelIndent = 15;

}  // namespace

LRESULT ButtonControl::OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                                 LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            SetCapture(&window);
            SetFocus(&window);
            pressed_ = true;
            InvalidateRect(&window, nullptr, false);
            return 0;
        case WM_MOUSEMOVE:
            // While the capture is held, pressed_ follows whether the pointer is inside, and a
            // repaint is asked for only when it crosses the edge.
            if (GetCapture() == &window && pressed_ != Inside(window, lParam)) {
                pressed_ = !pressed_;
                InvalidateRect(&window, nullptr, false);
            }
            return 0;
        case WM_LBUTTONUP: {
            // Read before the release below, which would clear it. A release without the capture,
            // as when the press began elsewhere, is no click.
            const bool captured = GetCapture() == &window;
            if (captured) {
                ReleaseCapture();
            }
            pressed_ = false;
            InvalidateRect(&window, nullptr, false);
            if (captured && Inside(window, lParam)) {
                Click(window);
            }
            return 0;
        }
        case BM_GETCHECK:
            return checked_ ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Any value other than BST_CHECKED unchecks. Unlike a click, this sends no BN_CLICKED.
            SetChecked(window, wParam == BST_CHECKED);
            return 0;
        case BM_CLICK:
            Click(window);
            return 0;
        // Keys that do nothing here are still answered with 0 and do not reach Control::OnMessage.
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                Click(window);
            } else if (kind_ == ControlKind::RadioButton &&
                       (wParam == VK_UP || wParam == VK_LEFT)) {
                StepRadio(window, -1);
            } else if (kind_ == ControlKind::RadioButton &&
                       (wParam == VK_DOWN || wParam == VK_RIGHT)) {
                StepRadio(window, 1);
            }
            return 0;
        default:
            return Control::OnMessage(window, message, wParam, lParam);
    }
}

void ButtonControl::Click(WindowObject& window) {
    if (kind_ == ControlKind::CheckBox) {
        SetChecked(window, !checked_);
    } else if (kind_ == ControlKind::RadioButton) {
        // A radio button that is already checked stays checked when clicked, and BN_CLICKED is
        // still sent.
        SetChecked(window, true);
        UncheckGroup(window);
    }
    Notify(window, BN_CLICKED);
}

void ButtonControl::SetChecked(WindowObject& window, bool checked) {
    if (kind_ != ControlKind::PushButton && checked_ != checked) {
        checked_ = checked;
        InvalidateRect(&window, nullptr, false);
    }
}

// The run of siblings from the nearest WS_GROUP at or before the control up to the next one. With
// children A (WS_GROUP), B, C, D (WS_GROUP), asking for C walks back to A and stops before D,
// giving A, B, C. Controls of other kinds are included, so callers filter them.
std::vector<WindowObject*> ButtonControl::Group(WindowObject& control) {
    if (control.parent == nullptr) {
        return {&control};
    }
    const auto& siblings = control.parent->children;
    std::size_t index = 0;
    while (index < siblings.size() && siblings[index] != &control) {
        ++index;
    }
    std::size_t start = index;
    while (start > 0 && (siblings[start]->style & WS_GROUP) == 0) {
        --start;
    }
    std::size_t end = index + 1;
    while (end < siblings.size() && (siblings[end]->style & WS_GROUP) == 0) {
        ++end;
    }
    return {siblings.begin() + static_cast<std::ptrdiff_t>(start),
            siblings.begin() + static_cast<std::ptrdiff_t>(end)};
}

void ButtonControl::StepRadio(WindowObject& window, int step) {
    std::vector<WindowObject*> radios = Group(window);
    // The window itself is always kept, so the list is never empty and the search below finds it.
    std::erase_if(radios, [&window](WindowObject* sibling) {
        const Control* control = Control::Of(*sibling);
        return sibling != &window && (control == nullptr ||
                                      control->Kind() != ControlKind::RadioButton ||
                                      !sibling->Visible() || !sibling->Enabled());
    });
    const auto at = std::find(radios.begin(), radios.end(), &window);
    const auto count = static_cast<std::ptrdiff_t>(radios.size());
    // Adding count keeps the remainder from going negative: of three radios, stepping back from
    // the first gives (0 - 1 + 3) % 3 = 2, the last.
    const std::ptrdiff_t next = ((at - radios.begin()) + step + count) % count;
    WindowObject* target = radios[static_cast<std::size_t>(next)];
    SetFocus(target);
    // The target checks itself, unchecks its group and notifies through its own Click.
    SendMessage(target, BM_CLICK, 0, 0);
}

void ButtonControl::UncheckGroup(WindowObject& radio) {
    for (WindowObject* sibling : Group(radio)) {
        Control* control = Control::Of(*sibling);
        if (sibling != &radio && control != nullptr &&
            control->Kind() == ControlKind::RadioButton) {
            // Hidden and disabled radios are unchecked too, though the arrow keys skip them.
            SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

Rect ButtonControl::FocusRect(const WindowObject& window, const Rect& client) const {
    if (kind_ == ControlKind::PushButton) {
        // Inside the frame, which is two pixels wide on the default button.
        return {client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
    }
    // Round the label.
    const int right = std::min<int>(client.right, kLabelIndent + Font::TextWidth(window.text) + 3);
    // A label 40 wide gives 13 to 58, cut at the client's right edge.
    return {kLabelIndent - 2, client.top, right, client.bottom};
}

void ButtonControl::Paint(WindowObject& window, DrawingContext& dc, const Rect& client) {
    if (kind_ == ControlKind::PushButton) {
        const bool isDefault = (window.style & BS_DEFPUSHBUTTON) != 0;
        ControlLook::Fill(dc, client, pressed_ ? ControlLook::kHighlight : ControlLook::kFace);
        ControlLook::Frame(dc, client, ControlLook::kFrame, isDefault ? 2 : 1);
        ControlLook::Text(dc, window.text, client, DT_CENTER,
                          pressed_ ? ControlLook::kHighlightText : TextColor(window));
        return;
    }
    // In a client 20 high the box starts at (20 - 11) / 2 = 4.
    const int top = (client.Height() - kBoxSize) / 2;
    const Rect box{0, top, kBoxSize, top + kBoxSize};
    ControlLook::Fill(dc, box, pressed_ ? ControlLook::kFace : ControlLook::kBack);
    ControlLook::Frame(dc, box, window.Enabled() ? ControlLook::kFrame : ControlLook::kGrayed);
    if (checked_) {
        const Color mark = TextColor(window);
        if (kind_ == ControlKind::RadioButton) {
            ControlLook::Fill(dc, {3, top + 3, kBoxSize - 3, top + kBoxSize - 3}, mark);
        } else {
            // A cross of two pixel-wide diagonals.
            for (int i = 2; i < kBoxSize - 2; ++i) {
                ControlLook::Fill(dc, {i, top + i, i + 1, top + i + 1}, mark);
                // Mirrors the first diagonal: i = 2 fills column 8, and at i = 5 both fill column
                // 5.
                ControlLook::Fill(dc, {kBoxSize - 1 - i, top + i, kBoxSize - i, top + i + 1}, mark);
            }
        }
    }
    ControlLook::Text(dc, window.text, {kLabelIndent, 0, client.right, client.bottom}, DT_LEFT,
                      TextColor(window));
}

}  // namespace quinterra
