#pragma once

#include "platform/ui/Control.h"

#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// A drop-down list: shows the selected item; a tap (or Space) opens the list, and choosing
// another item selects it and reports CBN_SELCHANGE, as Up and Down do on the closed box.
// CBS_SORT keeps the items in alphabetical order.
class ComboBoxControl : public Control {
public:
    // The closed box is one line high whatever height its template gives.
    static constexpr int kHeight = 17;

    ControlKind Kind() const override { return ControlKind::ComboBox; }

protected:
    LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                      LPARAM lParam) override;
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;

private:
    struct Item {
        std::string text;
        LPARAM data = 0;
    };

    LRESULT Add(const WindowObject& window, std::string_view text);
    LRESULT SelectString(WPARAM after, std::string_view prefix);
    bool Valid(WPARAM index) const { return index < items_.size(); }
    void OpenList(WindowObject& window);
    // Selects index (an item) and reports the change when it is another item.
    void Choose(WindowObject& window, LRESULT index);
    std::string SelectedText() const;

    std::vector<Item> items_;
    LRESULT selected_ = CB_ERR;
};

}  // namespace quinterra
