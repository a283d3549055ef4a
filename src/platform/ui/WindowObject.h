#pragma once

#include "platform/Geometry.h"
#include "platform/RectList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// One window of the window system. Top-level windows lie on the screen and paint into their own
// surface, which the screen is composed from; children lie in their parent's client area and
// paint into their top-level window's surface.
class WindowObject : public Window {
public:
    WindowObject(std::string_view className, WindowProc procedure, std::uint32_t classStyle,
                 std::string_view text, std::uint32_t style, const Rect& rect, WindowObject* parent,
                 int id);

    bool IsChild() const { return parent != nullptr; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    // This window and every ancestor are visible.
    bool Shown() const;
    // This window and its ancestors are enabled (and, for the shell's windows, their owners): it
    // may get input.
    bool ReachableByInput() const;
    WindowObject& TopLevel();
    bool IsInside(const WindowObject& ancestor) const;
    // The client's top-left corner in its top-level window's surface.
    Point OriginInTopLevel() const;
    // The part of the client area that may be painted, in top-level surface coordinates.
    Rect ClipInTopLevel() const;
    Rect ScreenRect() const;

    std::string className;
    WindowProc procedure;
    std::uint32_t classStyle;
    std::uint32_t style;
    std::string text;
    Rect rect;  // in the parent's client coordinates; on the screen for top-level windows
    WindowObject* parent;
    WindowObject* owner = nullptr;  // a top-level window over another (dialogs, the menu bar)
    int id;
    std::vector<WindowObject*> children;  // creation order, which is also the hit-test order
    std::unique_ptr<WindowHandler> handler;
    std::unique_ptr<Bitmap> surface;  // top-level windows only
    bool invalid = false;
    // The parts of the client area that the next WM_PAINT repaints: gathered while the window
    // is invalid, and kept for the BeginPaint of that WM_PAINT.
    RectList updateArea;
    bool dying = false;  // WM_DESTROY is on its way through this window and its children
    bool shell = false;  // the title bar, the menu bar and pop-ups are never foreground
    int calls = 0;       // procedure calls in progress; a destroyed window waits for them
};

}  // namespace quinterra
