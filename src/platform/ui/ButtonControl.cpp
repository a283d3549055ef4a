#include "platform/ui/ButtonControl.h"

#include "platform/ui/ControlLook.h"
#include "platform/ui/WindowObject.h"

#include <cstddef>

namespace quinterra {
namespace {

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
            if (GetCapture() == &window && pressed_ != Inside(window, lParam)) {
                pressed_ = !pressed_;
                InvalidateRect(&window, nullptr, false);
            }
            return 0;
        case WM_LBUTTONUP: {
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
            SetChecked(window, wParam == BST_CHECKED);
            return 0;
        default:
            return Control::OnMessage(window, message, wParam, lParam);
    }
}

void ButtonControl::Click(WindowObject& window) {
    if (kind_ == ControlKind::CheckBox) {
        SetChecked(window, !checked_);
    } else if (kind_ == ControlKind::RadioButton) {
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

void ButtonControl::UncheckGroup(WindowObject& radio) {
    if (radio.parent == nullptr) {
        return;
    }
    // A group runs from a control with WS_GROUP (or the first control) to the next one.
    const auto& siblings = radio.parent->children;
    std::size_t index = 0;
    while (index < siblings.size() && siblings[index] != &radio) {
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
    for (std::size_t i = start; i < end; ++i) {
        WindowObject* sibling = siblings[i];
        Control* control = Control::Of(*sibling);
        if (sibling != &radio && control != nullptr &&
            control->Kind() == ControlKind::RadioButton) {
            SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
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
                ControlLook::Fill(dc, {kBoxSize - 1 - i, top + i, kBoxSize - i, top + i + 1}, mark);
            }
        }
    }
    ControlLook::Text(dc, window.text, {kLabelIndent, 0, client.right, client.bottom}, DT_LEFT,
                      TextColor(window));
}

}  // namespace quinterra
