/*
 * Turns a cell index into a source offset for Surface::Draw; an axis with cell size 0 spans the
 * whole bitmap at offset 0.
 */
#include "render/ImageStrip.h"

namespace quinterra {

void ImageStrip::DrawCell(DrawingContext& dc, int index, int x, int y) const {
    const Bitmap* bitmap = GetBitmap();
    if (bitmap == nullptr) {
        return;
    }
    const int width = cellWidth != 0 ? cellWidth : bitmap->Width();
    const int height = cellHeight != 0 ? cellHeight : bitmap->Height();
    Draw(dc, x, y, width, height, cellWidth * index, cellHeight * index);
}

}  // namespace quinterra
