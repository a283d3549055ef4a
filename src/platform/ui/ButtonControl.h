#pragma once

#include "platform/ui/Control.h"

#include <vector>

namespace quinterra {

// Push button, check box or radio button. A click is a press and a release inside the button,
// or Space while it has the focus; check boxes toggle and radio buttons check themselves
// (unchecking the rest of their group) before the dialog hears BN_CLICKED. The arrows move
// the focus and the check within a group of radio buttons.
class ButtonControl : public Control {
public:
    explicit ButtonControl(ControlKind kind) : kind_(kind) {}
    ControlKind Kind() const override { return kind_; }
    bool Checked() const override { return checked_; }
    // The controls of control's group: from one with WS_GROUP (or the first) to the next one.
    static std::vector<WindowObject*> Group(WindowObject& control);

protected:
    LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                      LPARAM lParam) override;
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;
    Rect FocusRect(const WindowObject& window, const Rect& client) const override;

private:
    // The arrows on a radio button: the next (step 1) or previous one of its group is clicked.
    void StepRadio(WindowObject& window, int step);
    void Click(WindowObject& window);
    void SetChecked(WindowObject& window, bool checked);
    static void UncheckGroup(WindowObject& radio);

    ControlKind kind_;
    bool checked_ = false;
    bool pressed_ = false;
};

}  // namespace quinterra
