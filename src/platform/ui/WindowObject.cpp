/*
 * Answers the questions that the window system asks of a window tree: whether a window is shown,
 * whether it may get input, and where it lies. The answers are worked out on each call by walking
 * the parent links up to the top-level window, so nothing has to be kept up to date when an
 * ancestor moves, hides or is disabled. OriginInTopLevel is the base of the geometry: clipping and
 * screen position are both built on it.
 */
#include "platform/ui/WindowObject.h"

#include <utility>

namespace quinterra {

WindowObject::WindowObject(std::string_view className_, WindowProc procedure_,
                           std::uint32_t classStyle_, std::string_view text_, std::uint32_t style_,
                           const Rect& rect_, WindowObject* parent_, int id_)
    : className(className_),
      procedure(std::move(procedure_)),
      classStyle(classStyle_),
      style(style_),
      text(text_),
      rect(rect_),
      parent(parent_),
      id(id_) {}

bool WindowObject::Shown() const {
    for (const WindowObject* w = this; w != nullptr; w = w->parent) {
        if (!w->Visible()) {
            return false;
        }
    }
    return true;
}

bool WindowObject::ReachableByInput() const {
    for (const WindowObject* w = this; w != nullptr; w = w->parent) {
        if (!w->Enabled()) {
            return false;
        }
        // The shell's bars and pop-ups serve their owner, and are blocked with it; a dialog's
        // owner is disabled precisely while the dialog takes the input.
        if (w->parent == nullptr && w->shell) {
            // The walk goes on through owners that are shell windows and ends after the first that
            // is not. A pop-up owned by a menu bar owned by a main window therefore checks both.
            for (const WindowObject* o = w->owner; o != nullptr;
                 o = o->shell ? o->owner : nullptr) {
                if (!o->Enabled()) {
                    return false;
                }
            }
        }
    }
    return true;
}

WindowObject& WindowObject::TopLevel() {
    WindowObject* w = this;
    while (w->parent != nullptr) {
        w = w->parent;
    }
    return *w;
}

bool WindowObject::IsInside(const WindowObject& ancestor) const {
    for (const WindowObject* w = this; w != nullptr; w = w->parent) {
        if (w == &ancestor) {
            return true;
        }
    }
    return false;
}

Point WindowObject::OriginInTopLevel() const {
    Point origin;
    // The top-level window's own rect is left out because it is in screen coordinates. A button at
    // (10, 20) in a panel at (5, 30) of a top-level window gives (15, 50).
    for (const WindowObject* w = this; w->parent != nullptr; w = w->parent) {
        origin.x += w->rect.left;
        origin.y += w->rect.top;
    }
    return origin;
}

Rect WindowObject::ClipInTopLevel() const {
    const Point origin = OriginInTopLevel();
    Rect clip{origin.x, origin.y, origin.x + rect.Width(), origin.y + rect.Height()};
    for (const WindowObject* w = parent; w != nullptr; w = w->parent) {
        const Point o = w->OriginInTopLevel();
        // Each ancestor can only narrow the part: a child 100 wide at x = 80 of a parent 120 wide
        // keeps x from 80 to 120.
        IntersectRect(clip, clip, {o.x, o.y, o.x + w->rect.Width(), o.y + w->rect.Height()});
    }
    return clip;
}

Rect WindowObject::ScreenRect() const {
    const WindowObject* top = this;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    const Point origin = OriginInTopLevel();
    const int left = top->rect.left + origin.x;
    const int topEdge = top->rect.top + origin.y;
    return {left, topEdge, left + rect.Width(), topEdge + rect.Height()};
}

}  // namespace quinterra
