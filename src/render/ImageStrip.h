#pragma once

#include "render/Surface.h"

namespace quinterra {

// A surface whose bitmap is a row of equal cells, painted one cell at a time.
class ImageStrip : public Surface {
public:
    // Copies cell index (cellWidth wide, or the whole bitmap when cellWidth is 0) to (x, y).
    virtual void DrawCell(DrawingContext& dc, int index, int x, int y) const;

    int cellWidth = 0;
};

}  // namespace quinterra
