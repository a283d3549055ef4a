#pragma once

namespace quinterra {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom edges are exclusive: a rectangle (0, 0, 27, 41) covers 27 x 41 pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

bool IsRectEmpty(const Rect& rect);
bool PtInRect(const Rect& rect, Point point);
void OffsetRect(Rect& rect, int dx, int dy);
// Stores the overlap of a and b in out and answers whether it is non-empty; an empty overlap
// stores (0, 0, 0, 0).
bool IntersectRect(Rect& out, const Rect& a, const Rect& b);
// Stores the smallest rectangle holding both a and b in out (an empty one adds nothing) and
// answers whether it is non-empty; two empty ones store (0, 0, 0, 0).
bool UnionRect(Rect& out, const Rect& a, const Rect& b);

}  // namespace quinterra
