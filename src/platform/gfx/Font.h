#pragma once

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
};

}  // namespace quinterra
