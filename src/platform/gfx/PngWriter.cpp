#include "platform/gfx/PngWriter.h"

#include "platform/FileOutput.h"

#include <new>
#include <png.h>
#include <string>
#include <vector>

namespace quinterra {

std::error_code WritePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    std::vector<png_byte> rgb;
    std::string file;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGB;
    // Screenshots are read by scripts and tests, rarely kept: a file somewhat larger, made in a
    // fraction of the time that libpng's search for the smallest filter per row takes.
    image.flags = PNG_IMAGE_FLAG_FAST;
    try {
        rgb.reserve(bitmap.Pixels().size() * 3);
        for (Color pixel : bitmap.Pixels()) {
            rgb.push_back(RedOf(pixel));
            rgb.push_back(GreenOf(pixel));
            rgb.push_back(BlueOf(pixel));
        }
        // Encoded in memory first, so that the file is written by the one writer that knows
        // links, devices and FIFOs. The simplified interface reports errors by its answer, with
        // no longjmp across our frames, and frees its state itself.
        file.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
        png_alloc_size_t size = file.size();
        if (png_image_write_to_memory(&image, file.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
            return std::make_error_code(std::errc::not_enough_memory);
        }
        file.resize(size);
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    return SaveFile(path, file);
}

}  // namespace quinterra
