#pragma once

#include "platform/gfx/Bitmap.h"

#include <filesystem>
#include <system_error>

namespace quinterra {

// Writes the bitmap as an 8-bit RGB PNG file into what path names, as SaveFile writes: a link is
// followed, a regular file is replaced whole (a failure leaves the old one), a device or a FIFO
// is written in place. Answers the first error, such as "No space left on device".
std::error_code WritePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace quinterra
