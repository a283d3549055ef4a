#pragma once

#include "render/Surface.h"

namespace quinterra {

// A surface whose bitmap is a row (or a column) of equal cells, painted one cell at a time.
class ImageStrip : public Surface {
public:
    // Copies cell index to (x, y): cells cellWidth wide side by side, or cellHeight tall one above
    // the other, or the whole bitmap when both are 0.
    virtual void DrawCell(DrawingContext& dc, int index, int x, int y) const;

    int cellWidth = 0;
    // A column keeps each cell's pixels together in memory, so that cells never painted are
    // never touched.
    int cellHeight = 0;
};

}  // namespace quinterra
