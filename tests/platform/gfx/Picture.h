#pragma once

#include "platform/gfx/Bitmap.h"

#include <map>
#include <string>
#include <vector>

namespace quinterra {

// The bitmap as one string per row, each pixel shown by its colour's symbol ('?' for a colour
// not in the legend), so that a test can state the expected pixels as a picture.
inline std::vector<std::string> Picture(const Bitmap& bitmap, const std::map<Color, char>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto found = legend.find(bitmap.Pixel(x, y));
            row += found == legend.end() ? '?' : found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// A bitmap of the given size filled with one colour.
inline std::unique_ptr<Bitmap> FilledBitmap(int width, int height, Color color) {
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(width, height);
    for (Color& pixel : bitmap->Pixels()) {
        pixel = color;
    }
    return bitmap;
}

}  // namespace quinterra
