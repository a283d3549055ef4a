/*
 * Lays out a fanned pile by adding up the step after each card, and derives size, card positions,
 * hit testing and the picture from those same steps. GetRect builds on GetSize, and both HitTest
 * and GetNextCardPos start from that rectangle, so a change to the step rule reaches all of them.
 */
#include "cards/ColumnPile.h"

#include "render/CardGraphics.h"

#include <cstddef>

namespace quinterra {

// The cached picture keeps the old fan until dirty is set and the pile is drawn again.
void ColumnPile::SetFan(int fanDirection, int upOffset, int downOffset) {
    direction = fanDirection;
    faceUpOffset = upOffset;
    faceDownOffset = downOffset;
}

int ColumnPile::StepAfter(int index) const {
    return cards[static_cast<std::size_t>(index)].faceDown == 1 ? faceDownOffset : faceUpOffset;
}

void ColumnPile::GetSize(Size& size) const {
    // The step after the top card leads nowhere, so it adds nothing.
    int fan = 0;
    for (int i = 0; i + 1 < Count(); ++i) {
        fan += StepAfter(i);
    }
    // An empty pile still measures one card, though HitTest answers -1 on it.
    size = {CardWidth, CardHeight};
    if (direction == kFanRight) {
        size.width += fan;
    } else {
        size.height += fan;
    }
}

void ColumnPile::GetRect(Rect& rect) const {
    Size size;
    GetSize(size);
    rect = {x, y, x + size.width, y + size.height};
}

bool ColumnPile::GetCardPos(int index, Point& point) const {
    if (index < 0 || index >= Count()) {
        return false;
    }
    int fan = 0;
    for (int i = 0; i < index; ++i) {
        fan += StepAfter(i);
    }
    point = direction == kFanRight ? Point{x + fan, y} : Point{x, y + fan};
    return true;
}

void ColumnPile::GetNextCardPos(int& px, int& py) const {
    Rect rect;
    GetRect(rect);
    px = rect.right - CardWidth;
    py = rect.bottom - CardHeight;
    if (direction == kFanRight) {
        px += faceUpOffset;
    } else {
        py += faceUpOffset;
    }
}

int ColumnPile::HitTest(int px, int py) const {
    if (!ContainsPoint(px, py)) {
        return -1;
    }
    Rect rect;
    GetRect(rect);
    Rect card = faceUpOffset > 0 ? Rect{rect.right - CardWidth, rect.bottom - CardHeight,
                                        rect.right, rect.bottom}
                                 : Rect{x, y, x + CardWidth, y + CardHeight};
    // Goes from the top card down, because a card covers those under it. Three face-up cards at y
    // 0 with a step of 20 are tried at 40, 20 and 0, so a point at y 25 hits card 1.
    for (int index = Count() - 1; index >= 0; --index) {
        if (PtInRect(card, {px, py})) {
            return index;
        }
        if (index > 0) {
            const int step = StepAfter(index - 1);
            if (direction == kFanRight) {
                OffsetRect(card, -step, 0);
            } else {
                OffsetRect(card, 0, -step);
            }
        }
    }
    return -1;
}

void ColumnPile::UpdateImage(DrawingContext& /*dc*/) {
    if (!dirty || IsEmpty()) {
        return;
    }
    // A failed bitmap is not retried until the cards change again.
    dirty = false;
    Size size;
    GetSize(size);
    if (!imageCache.ReshapeBitmap(size.width, size.height)) {
        return;
    }
    DrawingContext* picture = imageCache.Lock();
    int cardX = 0;
    int cardY = 0;
    // Painted from the bottom card up, so each card covers part of the one before; positions are
    // relative to the bitmap, not the table.
    for (int i = 0; i < Count(); ++i) {
        DrawCard(cards[static_cast<std::size_t>(i)], *picture, cardX, cardY);
        if (direction == kFanRight) {
            cardX += StepAfter(i);
        } else {
            cardY += StepAfter(i);
        }
    }
    imageCache.Unlock();
}

}  // namespace quinterra
