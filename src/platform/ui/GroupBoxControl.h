#pragma once

#include "platform/ui/Control.h"

namespace quinterra {

// A frame with its caption in the top edge; what it frames shows through.
class GroupBoxControl : public Control {
public:
    ControlKind Kind() const override { return ControlKind::GroupBox; }
    bool TakesStylus() const override { return false; }

protected:
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;
};

}  // namespace quinterra
