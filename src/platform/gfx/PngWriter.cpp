#include "platform/gfx/PngWriter.h"

#include "platform/FileOutput.h"

#include <cstddef>
#include <csetjmp>
#include <new>
#include <png.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// A table is large areas of flat colour: a small hash (memory level 1) finds its runs as well as
// the default one, and the compressor then clears and slides 256 hash entries instead of 32768,
// which was most of a screenshot's time. An 8 KB window (instead of 32) finds them as well and
// touches a quarter of the memory. Level 3 with no row filter is libpng's own fast setting.
constexpr int kCompressionLevel = 3;
constexpr int kCompressionMemoryLevel = 1;
constexpr int kCompressionWindowBits = 13;

struct Output {
    std::string bytes;
};

void AppendBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    try {
        output->bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

// The only error libpng can meet here is memory it cannot have, answered as such by WritePng;
// nothing is printed, as the driver reports the failure itself.
[[noreturn]] void GiveUp(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports an error by a longjmp back into this frame, so nothing in it has a destructor:
// the row buffer and the output belong to the caller. False when libpng gave up.
bool Encode(png_structp png, png_infop info, const Bitmap& bitmap, png_bytep row, Output& output) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, &output, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()),
                 static_cast<png_uint_32>(bitmap.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kCompressionLevel);
    png_set_compression_mem_level(png, kCompressionMemoryLevel);
    png_set_compression_window_bits(png, kCompressionWindowBits);
    png_write_info(png, info);
    // One row at a time from the bitmap, so that no copy of the whole picture is made.
    // The size is read once: byte stores may alias anything, so the compiler would read it again
    // for every pixel.
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    for (int y = 0; y < height; ++y) {
        const Color* pixels = bitmap.Row(y);
        png_bytep out = row;
        for (int x = 0; x < width; ++x) {
            const Color pixel = pixels[x];
            out[0] = RedOf(pixel);
            out[1] = GreenOf(pixel);
            out[2] = BlueOf(pixel);
            out += 3;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::error_code WritePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    Output output;
    std::vector<png_byte> row;
    try {
        row.resize(static_cast<std::size_t>(bitmap.Width()) * 3);
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool encoded = info != nullptr && Encode(png, info, bitmap, row.data(), output);
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    // Encoded in memory first, so that the file is written by the one writer that knows links,
    // devices and FIFOs.
    return SaveFile(path, output.bytes);
}

}  // namespace quinterra
