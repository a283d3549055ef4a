#include "render/TableBackground.h"

#include "platform/gfx/Brush.h"

namespace quinterra {

Surface& TableImage() {
    static Surface table;
    return table;
}

void PaintTable(DrawingContext& /*dc*/, const Rect& clientRect) {
    Surface& table = TableImage();
    if (!table.HasBitmap()) {
        table.CreateBitmap(clientRect.Width(), clientRect.Height(), Bitmap::Contents::Unset);
    }
    DrawingContext* target = table.Lock();
    if (target == nullptr) {
        return;
    }
    const Bitmap& bitmap = *table.GetBitmap();
    const Brush oldBrush = target->SelectBrush(Brush::Solid(kTableGreen));
    const Pen oldPen = target->SelectPen(Pen::Null());
    target->Rectangle(0, 0, bitmap.Width(), bitmap.Height());
    target->SelectBrush(oldBrush);
    target->SelectPen(oldPen);
    table.Unlock();
}

}  // namespace quinterra
