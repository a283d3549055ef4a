/*
 * Rectangle arithmetic on half-open edges: a rectangle whose opposite edges meet or cross is
 * empty, and both combining functions rely on that test.
 */
#include "platform/Geometry.h"

#include <algorithm>

namespace quinterra {

bool IsRectEmpty(const Rect& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool PtInRect(const Rect& rect, Point point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

void OffsetRect(Rect& rect, int dx, int dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

bool IntersectRect(Rect& out, const Rect& a, const Rect& b) {
    // Rectangles that lie apart give crossed edges: spans 0..10 and 20..30 yield left 20 and right
    // 10, which counts as empty.
    Rect overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(overlap)) {
        out = Rect{};
        return false;
    }
    out = overlap;
    return true;
}

bool UnionRect(Rect& out, const Rect& a, const Rect& b) {
    if (IsRectEmpty(a) || IsRectEmpty(b)) {
        // An empty rectangle's coordinates must stay out of the minimum, or Rect{} joined with
        // 50..60 would stretch to 0..60.
        out = !IsRectEmpty(a) ? a : !IsRectEmpty(b) ? b : Rect{};
        return !IsRectEmpty(out);
    }
    out = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
           std::max(a.bottom, b.bottom)};
    return true;
}

}  // namespace quinterra
