#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/MonoBitmap.h"

#include <memory>

namespace quinterra {

// What fills the inside of a Rectangle: nothing, a solid colour, or a monochrome pattern whose
// 0 bits paint in the context's text colour and 1 bits in its background colour. The pattern
// repeats from the target bitmap's origin.
class Brush {
public:
    static Brush Null() { return Brush{}; }
    static Brush Solid(Color color);
    static Brush Pattern(const MonoBitmap& pattern);

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPattern() const { return kind_ == Kind::Pattern; }
    Color SolidColor() const { return color_; }
    const MonoBitmap* PatternBitmap() const { return pattern_.get(); }

private:
    enum class Kind { Null, Solid, Pattern };
    Kind kind_ = Kind::Null;
    Color color_ = kWhite;
    std::shared_ptr<const MonoBitmap> pattern_;
};

// The outline of a Rectangle: nothing, or a line of the given colour and width inside the edges.
class Pen {
public:
    static Pen Null() { return Pen{}; }
    static Pen Solid(Color color, int width = 1);

    bool IsNull() const { return width_ == 0; }
    Color LineColor() const { return color_; }
    int Width() const { return width_; }

private:
    Color color_ = kBlack;
    int width_ = 0;
};

}  // namespace quinterra
