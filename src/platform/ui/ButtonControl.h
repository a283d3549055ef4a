#pragma once

#include "platform/ui/Control.h"

namespace quinterra {

// Push button, check box or radio button. A click is a press and a release inside the button;
// check boxes toggle and radio buttons check themselves (unchecking the rest of their group)
// before the dialog hears BN_CLICKED.
class ButtonControl : public Control {
public:
    explicit ButtonControl(ControlKind kind) : kind_(kind) {}
    ControlKind Kind() const override { return kind_; }
    bool Checked() const override { return checked_; }

protected:
    LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                      LPARAM lParam) override;
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;

private:
    void Click(WindowObject& window);
    void SetChecked(WindowObject& window, bool checked);
    static void UncheckGroup(WindowObject& radio);

    ControlKind kind_;
    bool checked_ = false;
    bool pressed_ = false;
};

}  // namespace quinterra
