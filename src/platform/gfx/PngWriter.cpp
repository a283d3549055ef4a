#include "platform/gfx/PngWriter.h"

#include "platform/FileOutput.h"

#include <cstddef>
#include <memory>
#include <new>
#include <png.h>
#include <span>
#include <string_view>

namespace quinterra {

std::error_code WritePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGB;
    // Screenshots are read by scripts and tests, rarely kept: a file somewhat larger, made in a
    // fraction of the time that libpng's search for the smallest filter per row takes.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const std::span<const Color> pixels = bitmap.Pixels();
    // Neither buffer is cleared first: every byte of the pixels is written, and of the file's
    // room (the most any picture of this size can take) only what the encoder writes is kept,
    // so that the pages it never reaches are never touched.
    std::unique_ptr<png_byte[]> rgb;
    std::unique_ptr<char[]> file;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    try {
        rgb = std::make_unique_for_overwrite<png_byte[]>(pixels.size() * 3);
        file = std::make_unique_for_overwrite<char[]>(size);
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    png_byte* out = rgb.get();
    for (const Color pixel : pixels) {
        out[0] = RedOf(pixel);
        out[1] = GreenOf(pixel);
        out[2] = BlueOf(pixel);
        out += 3;
    }
    // Encoded in memory first, so that the file is written by the one writer that knows links,
    // devices and FIFOs. The simplified interface reports errors by its answer, with no longjmp
    // across our frames, and frees its state itself.
    if (png_image_write_to_memory(&image, file.get(), &size, 0, rgb.get(), 0, nullptr) == 0) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    return SaveFile(path, {file.get(), static_cast<std::size_t>(size)});
}

}  // namespace quinterra
