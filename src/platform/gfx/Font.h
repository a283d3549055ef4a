#pragma once

#include <cstdint>
#include <string_view>

namespace quinterra {

// The one built-in proportional bitmap font, of our own drawing: printable ASCII, the same pixels
// on every back end. Characters outside printable ASCII draw as '?'.
class Font {
public:
    static constexpr int kLineHeight = 11;
    static constexpr int kAscent = 9;

    static int CharWidth(char c);
    static int TextWidth(std::string_view text);
    // Whether pixel (x, y) of glyph c, with (0, 0) at the top left of its cell, is ink.
    static bool Ink(char c, int x, int y);
    // Row y of glyph c at once: bit x is set where pixel (x, y) is ink; 0 outside the cell.
    static std::uint32_t InkRow(char c, int y);
};

}  // namespace quinterra
