#pragma once

#include "platform/gfx/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quinterra {

// A 32-bit RGB bitmap, rows top first. Creating one can fail: callers handle a null answer, and
// a missing bitmap paints nothing.
class Bitmap {
public:
    // Null when width or height is not positive, the size is beyond what the program ever needs,
    // or a test has asked for failures.
    static std::unique_ptr<Bitmap> Create(int width, int height);

    // A 16-colour resource picture: one string per pixel row, one character per pixel, each
    // character looked up in legend ("#" -> black, "." -> white, ...). Null on a malformed picture.
    struct LegendEntry {
        char symbol;
        Color color;
    };
    static std::unique_ptr<Bitmap> FromRows(std::span<const std::string_view> rows,
                                            std::span<const LegendEntry> legend);

    // Makes the next count calls of Create (and FromRows) fail; for tests of the failure paths.
    static void FailNextCreations(int count);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void SetPixel(int x, int y, Color c) { pixels_[static_cast<std::size_t>(y * width_ + x)] = c; }
    Color* Row(int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
    const Color* Row(int y) const {
        return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    }
    std::span<Color> Pixels() { return pixels_; }
    std::span<const Color> Pixels() const { return pixels_; }

private:
    Bitmap(int width, int height);

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace quinterra
