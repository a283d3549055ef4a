#pragma once

#include "platform/gfx/Bitmap.h"

#include <memory>
#include <span>
#include <string_view>

namespace quinterra {

// Icon 101, the program's picture: a fanned pair of cards on the green table. The same pixels
// are the window class icon, the About dialog's icon and the installed desktop icon.
inline constexpr int kProgramIconSize = 32;

std::span<const std::string_view> ProgramIconRows();
std::span<const Bitmap::LegendEntry> ProgramIconLegend();
// Null when the bitmap cannot be made.
std::unique_ptr<Bitmap> CreateProgramIcon();

}  // namespace quinterra
