#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowHandler.h"

#include <cstdint>

namespace quinterra {

// A dialog control: paints itself on WM_PAINT and handles its own messages.
class Control : public WindowHandler {
public:
    virtual ControlKind Kind() const = 0;
    virtual bool Checked() const { return false; }
    LRESULT Handle(WindowObject& window, std::uint32_t message, WPARAM wParam, LPARAM lParam) final;

    // The control of window, or null when window is no control.
    static Control* Of(WindowObject& window);
    // Whether a control of the kind takes the focus (Tab stops at it, a press gives it).
    static bool TakesFocus(ControlKind kind);

protected:
    virtual LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                              LPARAM lParam);
    virtual void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) = 0;
    // Where the focus rectangle goes while the control has the focus; empty for none.
    virtual Rect FocusRect(const WindowObject& window, const Rect& client) const;

    // WM_COMMAND with this control's id and code to the dialog.
    static void Notify(WindowObject& window, std::uint16_t code);
    // Whether a stylus position word lies in the client area; a captured stylus may be anywhere,
    // left of or above it too.
    static bool Inside(const WindowObject& window, LPARAM point);
    static Color TextColor(const WindowObject& window);
};

}  // namespace quinterra
