#pragma once

#include "platform/ui/Control.h"

#include <cstddef>

namespace quinterra {

// A one-line text field. Typed characters replace the selection; ES_NUMBER accepts digits only;
// EM_LIMITTEXT bounds what can be typed (text set by WM_SETTEXT is taken whole).
class EditControl : public Control {
public:
    ControlKind Kind() const override { return ControlKind::Edit; }

protected:
    LRESULT OnMessage(WindowObject& window, std::uint32_t message, WPARAM wParam,
                      LPARAM lParam) override;
    void Paint(WindowObject& window, DrawingContext& dc, const Rect& client) override;
    // None: the caret shows where the focus is.
    Rect FocusRect(const WindowObject& window, const Rect& client) const override;

private:
    void Type(WindowObject& window, char c);
    void Erase(WindowObject& window, bool forward);
    void Replace(WindowObject& window, std::size_t from, std::size_t to, std::string_view with);
    void Select(const WindowObject& window, LPARAM start, LPARAM end);
    std::size_t CaretAt(const WindowObject& window, int x) const;

    static constexpr std::size_t kDefaultLimit = 30000;
    std::size_t limit_ = kDefaultLimit;
    std::size_t selStart_ = 0;
    std::size_t selEnd_ = 0;  // the caret
    bool focused_ = false;
};

}  // namespace quinterra
