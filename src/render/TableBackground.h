#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DrawingContext.h"
#include "render/Surface.h"

namespace quinterra {

inline constexpr Color kTableGreen = Rgb(0, 128, 0);

// The table background, painted once at the first frame and copied by every frame after.
Surface& TableImage();

// Gives TableImage a bitmap of the client rectangle's size if it has none and fills it with the
// table green. The dc only names the kind of drawing the picture is made for.
void PaintTable(DrawingContext& dc, const Rect& clientRect);

}  // namespace quinterra
