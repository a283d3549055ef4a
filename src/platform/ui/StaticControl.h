#pragma once

#include "platform/ui/Control.h"

namespace quinterra {

// Text, broken into lines at '\n' and between words; SS_CENTER and SS_RIGHT align it.
class StaticControl : public Control {
public:
    ControlKind Kind() const override { return ControlKind::Static; }
    bool TakesStylus() const override { return false; }

protected:
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;
};

}  // namespace quinterra
