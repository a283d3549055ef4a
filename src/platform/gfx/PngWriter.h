#pragma once

#include <string>

#include "platform/gfx/Bitmap.h"

namespace quinterra {

// Writes the bitmap as an 8-bit RGB PNG file; answers false (and leaves no partial file) when the
// file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace quinterra
