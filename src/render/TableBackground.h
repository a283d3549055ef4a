#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DrawingContext.h"

namespace quinterra {

inline constexpr Color kTableGreen = Rgb(0, 128, 0);

// What the table background is painted with: the table green unless replaced.
Brush& TableBrush();

// Paints the table background over the client rectangle, inside dc's clip: every frame paints
// it from the brush in the parts it draws, so that no picture of the whole table is kept.
void PaintTable(DrawingContext& dc, const Rect& clientRect);

}  // namespace quinterra
