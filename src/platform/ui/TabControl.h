#pragma once

#include "platform/ui/Control.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quinterra {

// A row of tabs along the top edge with a frame below; tapping another tab selects it and
// reports TCN_SELCHANGE to the dialog through WM_NOTIFY, as Left and Right do while it has the
// focus, and Ctrl+Tab in its dialog (Step).
class TabControl : public Control {
public:
    static constexpr int kRowHeight = 16;

    ControlKind Kind() const override { return ControlKind::Tab; }
    // The text of the selected tab, for descriptions of the dialog.
    std::string SelectedText() const;
    // Selects the next tab (step 1) or the previous one (-1), round the row, and reports it.
    void Step(WindowObject& window, int step);

protected:
    LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                      LPARAM lParam) override;
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;
    Rect FocusRect(const WindowObject& window, const Rect& client) const override;

private:
    // Selects tab index and reports the change when it is another tab.
    void Select(WindowObject& window, int index);
    Rect TabRect(std::size_t index) const;
    int TabAt(LPARAM point) const;

    std::vector<TabItem> items_;
    int selected_ = -1;
};

}  // namespace quinterra
