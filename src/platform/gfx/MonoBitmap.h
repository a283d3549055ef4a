#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quinterra {

// A monochrome bitmap. When it is copied or used as a pattern brush its 0 bits take the drawing
// context's text colour and its 1 bits the background colour.
class MonoBitmap {
public:
    // One string per pixel row; zeroSymbol marks a 0 bit, any other character a 1 bit. Empty
    // when the rows are missing or of different lengths.
    static std::optional<MonoBitmap> FromRows(std::span<const std::string_view> rows,
                                              char zeroSymbol = '#');

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Bit(int x, int y) const { return bits_[static_cast<std::size_t>(y * width_ + x)]; }

private:
    MonoBitmap(int width, int height, std::vector<bool> bits);

    int width_;
    int height_;
    std::vector<bool> bits_;
};

}  // namespace quinterra
