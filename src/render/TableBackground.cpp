/*
 * Fills the client area with one shared brush, created on first use.
 */
#include "render/TableBackground.h"

namespace quinterra {

Brush& TableBrush() {
    static Brush brush = Brush::Solid(kTableGreen);
    return brush;
}

void PaintTable(DrawingContext& dc, const Rect& clientRect) {
    dc.FillRect(clientRect, TableBrush());
}

}  // namespace quinterra
