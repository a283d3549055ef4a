#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MonoBitmap.h"

#include <memory>
#include <optional>

namespace quinterra {

// The three resource pictures the card faces are composed from, drawn as pixel rows.
inline constexpr int kSuitGlyphsResource = 112;
inline constexpr int kRankGlyphsResource = 113;
inline constexpr int kDotPatternResource = 114;

inline constexpr int kSuitGlyphWidth = 7;
inline constexpr int kSuitGlyphHeight = 8;
inline constexpr int kRankGlyphWidth = 9;
inline constexpr int kRankGlyphHeight = 9;

// 49 x 8: cells 0 spade, 1 club, 2 heart, 3 diamond upright; 4 spade, 5 club, 6 heart upside
// down (the diamond is symmetric). Null when the bitmap cannot be made.
std::unique_ptr<Bitmap> LoadSuitGlyphs();
// 117 x 18: ranks ace..king in 9-pixel cells, rows 0..8 upright, rows 9..17 turned by 180
// degrees; glyph pixels are 0 bits.
std::optional<MonoBitmap> LoadRankGlyphs();
// 6 x 6: 0 bits at every second column of every second row.
std::optional<MonoBitmap> LoadDotPattern();

}  // namespace quinterra
