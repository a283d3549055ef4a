#pragma once

#include "platform/gfx/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace quinterra {

// A 32-bit RGB bitmap, rows top first. Creating one can fail: callers handle a null answer, and
// a missing bitmap paints nothing.
class Bitmap {
public:
    // What a new bitmap shows: black, or whatever its memory held, for a caller that paints every
    // pixel before any is read (and so need not pay for clearing them first).
    enum class Contents { Black, Unset };

    // Null when width or height is not positive, the size is beyond what the program ever needs,
    // or a test has asked for failures.
    static std::unique_ptr<Bitmap> Create(int width, int height,
                                          Contents contents = Contents::Black);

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

    // Gives the bitmap another size, for a caller that paints every pixel: what the pixels show
    // until then is what lay in the memory (black where it is new). The memory it has is reused
    // when it is large enough, so that a picture made again and again at a size that comes and
    // goes allocates nothing after the first time. False (the bitmap unchanged) when Create
    // would refuse the size.
    bool Reshape(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void SetPixel(int x, int y, Color c) { pixels_[static_cast<std::size_t>(y * width_ + x)] = c; }
    Color* Row(int y) { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_; }
    const Color* Row(int y) const {
        return pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_;
    }
    std::span<Color> Pixels() { return {pixels_.get(), PixelCount()}; }
    std::span<const Color> Pixels() const { return {pixels_.get(), PixelCount()}; }

private:
    // Pixels from the C allocator: calloc answers black in memory the system hands over already
    // zeroed, so that a page of a new bitmap costs nothing until it is painted.
    struct FreePixels {
        void operator()(Color* pixels) const;
    };
    using PixelMemory = std::unique_ptr<Color[], FreePixels>;

    Bitmap(int width, int height, PixelMemory pixels, std::size_t capacity);
    std::size_t PixelCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }

    int width_;
    int height_;
    PixelMemory pixels_;
    std::size_t capacity_;
};

}  // namespace quinterra
