#pragma once

#include "platform/ui/Control.h"

namespace quinterra {

// The picture registered for the icon id written as the control's text (see RegisterIcon).
class IconControl : public Control {
public:
    ControlKind Kind() const override { return ControlKind::Icon; }
    bool TakesStylus() const override { return false; }

protected:
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;
};

}  // namespace quinterra
