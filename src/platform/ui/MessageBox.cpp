/*
 * Builds a small dialog on the fly from a text, a caption and flags, runs it modally and returns
 * the button that ended it. BoxTemplate sizes the box around the wrapped text; MessageBox hands
 * that template to DialogBoxParam with a procedure that shows the box, tells the back end and ends
 * the dialog on a command. The layout is in dialog units, so only the measuring of the text goes
 * through pixels.
 */
#include "platform/ui/MessageBox.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"

#include <algorithm>
#include <string>

namespace quinterra {
namespace {

// In dialog units.
constexpr int kWidth = 140;
constexpr int kMargin = 6;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 8;

// Lays the text out at the inner width of 140 - 12 = 128 units; DT_CALCRECT measures without
// drawing. A height of 29 pixels gives (116 + 6) / 7 = 17 units, so the last line is not cut off.
int TextHeightInUnits(std::string_view text) {
    const Rect pixels = DialogUnitsToPixels({0, 0, kWidth - 2 * kMargin, 0});
    Rect measured{0, 0, pixels.Width(), 0};
    DrawingContext measure;
    measure.DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK);
    // Back from pixels to units, rounding up (a vertical unit is 7/4 pixels).
    return (measured.Height() * 4 + 6) / 7;
}

DialogTemplate BoxTemplate(std::string_view text, std::string_view caption, bool withCancel) {
    const int textHeight = std::max(TextHeightInUnits(text), 8);
    const int buttonTop = kMargin + textHeight + kMargin;
    DialogTemplate box;
    box.caption = std::string(caption);
    box.width = kWidth;
    box.height = buttonTop + kButtonHeight + kMargin;
    box.controls.push_back({kNoControlId, ControlKind::Static, std::string(text), kMargin, kMargin,
                            kWidth - 2 * kMargin, textHeight, WS_VISIBLE});
    const int buttons = withCancel ? 2 : 1;
    // Centres the row of buttons: OK alone starts at (140 - 40) / 2 = 50; with Cancel, OK starts
    // at (140 - 80 - 8) / 2 = 26 and Cancel at 74.
    int left = (kWidth - buttons * kButtonWidth - (buttons - 1) * kButtonGap) / 2;
    box.controls.push_back({IDOK, ControlKind::PushButton, "OK", left, buttonTop, kButtonWidth,
                            kButtonHeight, WS_VISIBLE | BS_DEFPUSHBUTTON});
    if (withCancel) {
        left += kButtonWidth + kButtonGap;
        box.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", left, buttonTop,
                                kButtonWidth, kButtonHeight, WS_VISIBLE});
    }
    return box;
}

}  // namespace

int MessageBox(Window* owner, std::string_view text, std::string_view caption,
               std::uint32_t flags) {
    Desktop* desktop = Desktop::Current();
    if (desktop == nullptr) {
        return 0;
    }
    const bool withCancel = (flags & MB_OKCANCEL) != 0;
    const std::string shown(text);
    auto procedure = [&](Window* box, std::uint32_t message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            // Shown before the back end hears of it, so that a screenshot then shows the box.
            ShowWindow(box, true);
            UpdateWindow(box);
            desktop->GetBackend().MessageBoxOpened(box, shown);
            return true;
        }
        if (message == WM_COMMAND) {
            const int id = LoWord(wParam);
            // Escape on a box without Cancel answers OK.
            EndDialog(box, id == IDCANCEL && withCancel ? IDCANCEL : IDOK);
            return true;
        }
        return false;
    };
    const LPARAM result = DialogBoxParam(BoxTemplate(text, caption, withCancel), owner, procedure);
    // IDOK is 1 and IDCANCEL is 2, so 0 cannot be mistaken for a button's answer.
    if (result == 0) {
        // Input ended before an answer: the cautious one.
        return withCancel ? IDCANCEL : IDOK;
    }
    return static_cast<int>(result);
}

}  // namespace quinterra
