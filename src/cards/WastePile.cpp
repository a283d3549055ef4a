/*
 * Lays out, hit-tests and paints the top cards of a pile as a fan. The fan's width comes from
 * visibleCount: BeginBatch zeroes it, AddCard raises it and MoveTopTo lowers it. FannedCount
 * limits it to the cards present, and size, positions, hit test and picture are all worked out
 * from that number, so they agree.
 */
#include "cards/WastePile.h"

#include "render/CardGraphics.h"

#include <algorithm>
#include <cstddef>

namespace quinterra {

int WastePile::VisibleCount() const {
    return visibleCount < 2 ? 1 : visibleCount;
}

int WastePile::FannedCount() const {
    return std::min(VisibleCount(), Count());
}

void WastePile::BeginBatch() {
    visibleCount = 0;
}

// Past maxVisible the count wraps to 1: with a maximum of 3 and three cards fanned, a further card
// without BeginBatch shows alone.
void WastePile::AddCard(const Card& card) {
    Pile::AddCard(card);
    ++visibleCount;
    if (visibleCount > maxVisible) {
        visibleCount = 1;
    }
}

// visibleCount may drop to 0 or below here; VisibleCount still answers 1, so the next card down
// shows.
void WastePile::MoveTopTo(int n, Pile* dest) {
    visibleCount -= n;
    Pile::MoveTopTo(n, dest);
}

void WastePile::GetSize(Size& size) const {
    size = {CardWidth, CardHeight};
    // FannedCount is 0 for an empty pile and would make the fan below negative.
    if (IsEmpty()) {
        return;
    }
    const int fan = (FannedCount() - 1) * fanOffset;
    if (direction == kFanRight) {
        size.width += fan;
    } else {
        size.height += fan;
    }
}

void WastePile::GetRect(Rect& rect) const {
    Size size;
    GetSize(size);
    rect = {x, y, x + size.width, y + size.height};
}

bool WastePile::GetCardPos(int index, Point& point) const {
    if (index < 0 || index >= Count()) {
        return false;
    }
    // Counting the fan from the cards actually there keeps every position on the painted fan,
    // even when visibleCount is ahead of the cards.
    const int fanned = FannedCount();
    const int fromTop = Count() - 1 - index;
    // With 10 cards and 3 fanned, index 9 lies 2 steps out, index 7 none, and the covered index 6
    // shares that place.
    const int steps = fanned < 2 || fromTop >= fanned ? 0 : fanned - 1 - fromTop;
    point =
        direction == kFanRight ? Point{x + steps * fanOffset, y} : Point{x, y + steps * fanOffset};
    return true;
}

int WastePile::HitTest(int px, int py) const {
    if (!ContainsPoint(px, py)) {
        return -1;
    }
    Rect rect;
    GetRect(rect);
    // The top card is tried first because it covers those below. The whole fan's rectangle is
    // shifted, so a card's near edge decides: with offset 20, a point 25 along misses shift 40 and
    // hits shift 20, the middle card of three.
    for (int j = FannedCount(), i = Count(); j >= 1 && i >= 1; --j, --i) {
        Rect card = rect;
        const int shift = (j - 1) * fanOffset;
        if (direction == kFanRight) {
            OffsetRect(card, shift, 0);
        } else {
            OffsetRect(card, 0, shift);
        }
        if (PtInRect(card, {px, py})) {
            return i - 1;
        }
    }
    return -1;
}

void WastePile::UpdateImage(DrawingContext& /*dc*/) {
    // dirty stays set: the fan is repainted at every frame, so that a new draw shows at once.
    if (!dirty || IsEmpty()) {
        return;
    }
    Size size;
    GetSize(size);
    if (!imageCache.ReshapeBitmap(size.width, size.height)) {
        return;
    }
    DrawingContext* picture = imageCache.Lock();
    int cardX = 0;
    int cardY = 0;
    // Painting runs from the lowest fanned card up, so that each one overlaps the card before it.
    for (int i = Count() - FannedCount(); i < Count(); ++i) {
        DrawCard(cards[static_cast<std::size_t>(i)], *picture, cardX, cardY);
        if (direction == kFanRight) {
            cardX += fanOffset;
        } else {
            cardY += fanOffset;
        }
    }
    imageCache.Unlock();
}

}  // namespace quinterra
