#include "platform/gfx/Brush.h"

#include <algorithm>

namespace quinterra {

Brush Brush::Solid(Color color) {
    Brush brush;
    brush.kind_ = Kind::Solid;
    brush.color_ = color;
    return brush;
}

Brush Brush::Pattern(const MonoBitmap& pattern) {
    Brush brush;
    brush.kind_ = Kind::Pattern;
    // The brush keeps its own copy, so the caller may delete the pattern bitmap at once.
    brush.pattern_ = std::make_shared<const MonoBitmap>(pattern);
    return brush;
}

Pen Pen::Solid(Color color, int width) {
    Pen pen;
    pen.color_ = color;
    // A zero or negative width still draws the thinnest line; only Null() draws none.
    pen.width_ = std::max(width, 1);
    return pen;
}

}  // namespace quinterra
