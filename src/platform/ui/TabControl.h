#pragma once

#include "platform/ui/Control.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quinterra {

// A row of tabs along the top edge with a frame below; tapping another tab selects it and
// reports TCN_SELCHANGE to the dialog through WM_NOTIFY.
class TabControl : public Control {
public:
    static constexpr int kRowHeight = 16;

    ControlKind Kind() const override { return ControlKind::Tab; }
    // The text of the selected tab, for descriptions of the dialog.
    std::string SelectedText() const;

protected:
    LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                      LPARAM lParam) override;
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;

private:
    Rect TabRect(std::size_t index) const;
    int TabAt(LPARAM point) const;

    std::vector<TabItem> items_;
    int selected_ = -1;
};

}  // namespace quinterra
