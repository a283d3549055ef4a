/*
 * Turns a cell index into a source offset: with 27-pixel cells, cell 3 is copied from x = 81.
 */
#include "render/ImageStrip.h"

namespace quinterra {

void ImageStrip::DrawCell(DrawingContext& dc, int index, int x, int y) const {
    const Bitmap* bitmap = GetBitmap();
    if (bitmap == nullptr) {
        return;
    }
    const int width = cellWidth != 0 ? cellWidth : bitmap->Width();
    Draw(dc, x, y, width, bitmap->Height(), cellWidth * index, 0);
}

}  // namespace quinterra
