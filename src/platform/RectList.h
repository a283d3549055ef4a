#pragma once

#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <span>

namespace quinterra {

// A short list of rectangles that together cover what changed: a card's old place, its new
// place, a pile, the status line. Each pixel is then handled once or a few times, where their
// bounding box would handle every pixel between them. Rectangles are merged where their union
// covers few pixels that neither does (they overlap or nearly touch), and beyond kCapacity the
// list becomes the union of all, so that it stays short.
class RectList {
public:
    static constexpr std::size_t kCapacity = 8;
    // How many pixels that neither rectangle covers a merge may add: about what handling one
    // more rectangle costs.
    static constexpr long long kMergeSlack = 256;

    RectList() = default;
    explicit RectList(const Rect& rect) { Add(rect); }

    // An empty rectangle adds nothing.
    void Add(const Rect& rect);
    void Add(const RectList& other);
    void Clear() { count_ = 0; }

    bool IsEmpty() const { return count_ == 0; }
    std::span<const Rect> Rects() const { return {rects_.data(), count_}; }
    const Rect* begin() const { return rects_.data(); }
    const Rect* end() const { return rects_.data() + count_; }
    // The smallest rectangle holding them all.
    Rect Bounds() const;

    void Offset(int dx, int dy);
    // Each rectangle cut to area; those left empty go.
    RectList Clipped(const Rect& area) const;

    friend bool operator==(const RectList& a, const RectList& b);

private:
    std::array<Rect, kCapacity> rects_{};
    std::size_t count_ = 0;
};

}  // namespace quinterra
