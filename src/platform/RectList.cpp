/*
 * Keeps a short list of rectangles covering everything added, accepting some extra pixels for
 * fewer entries. Each addition absorbs stored rectangles worth merging before it is appended.
 * Clipping and adding whole lists take the same path, so capacity holds there too.
 */
#include "platform/RectList.h"

#include <algorithm>

namespace quinterra {
namespace {

long long Area(const Rect& rect) {
    return IsRectEmpty(rect) ? 0 : static_cast<long long>(rect.Width()) * rect.Height();
}

// Whether the union of a and b covers no more than kMergeSlack pixels outside both.
bool WorthMerging(const Rect& a, const Rect& b) {
    Rect both;
    UnionRect(both, a, b);
    Rect overlap;
    IntersectRect(overlap, a, b);
    // Two 10 x 10 squares 5 pixels apart in a row waste 250 - 200 = 50 and merge; 30 apart, 500 -
    // 200 = 300 keeps them separate.
    return Area(both) - (Area(a) + Area(b) - Area(overlap)) <= RectList::kMergeSlack;
}

}  // namespace

void RectList::Add(const Rect& rect) {
    if (IsRectEmpty(rect)) {
        return;
    }
    Rect added = rect;
    // A merged rectangle may now be worth merging with one passed over before.
    for (std::size_t i = 0; i < count_;) {
        if (!WorthMerging(rects_[i], added)) {
            ++i;
            continue;
        }
        UnionRect(added, added, rects_[i]);
        std::copy(rects_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  rects_.begin() + static_cast<std::ptrdiff_t>(count_),
                  rects_.begin() + static_cast<std::ptrdiff_t>(i));
        --count_;
        i = 0;
    }
    if (count_ == kCapacity) {
        // Bounds reads count_, so it must run before the reset.
        UnionRect(added, added, Bounds());
        count_ = 0;
    }
    rects_[count_++] = added;
}

void RectList::Add(const RectList& other) {
    for (const Rect& rect : other) {
        Add(rect);
    }
}

Rect RectList::Bounds() const {
    Rect bounds;
    for (const Rect& rect : *this) {
        UnionRect(bounds, bounds, rect);
    }
    return bounds;
}

void RectList::Offset(int dx, int dy) {
    for (std::size_t i = 0; i < count_; ++i) {
        OffsetRect(rects_[i], dx, dy);
    }
}

RectList RectList::Clipped(const Rect& area) const {
    RectList clipped;
    for (const Rect& rect : *this) {
        Rect part;
        if (IntersectRect(part, rect, area)) {
            // Parts may merge again, yet their union never leaves area.
            clipped.Add(part);
        }
    }
    return clipped;
}

bool operator==(const RectList& a, const RectList& b) {
    // Order counts: the same rectangles stored in another order compare unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace quinterra
