#include "platform/gfx/PngWriter.h"

#include <png.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace quinterra {

namespace {

// Creates a fresh file next to path (so that the final rename stays on one file system) without
// ever opening an existing one. Answers the stream, or null.
std::FILE* CreateTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* file = fdopen(fd, "wb");
            if (file == nullptr) {
                close(fd);
                unlink(temporary.c_str());
            }
            return file;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& path) {
    std::vector<png_byte> rgb;
    try {
        rgb.reserve(bitmap.Pixels().size() * 3);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (Color pixel : bitmap.Pixels()) {
        rgb.push_back(RedOf(pixel));
        rgb.push_back(GreenOf(pixel));
        rgb.push_back(BlueOf(pixel));
    }

    std::string temporary;
    std::FILE* file = CreateTemporary(path, temporary);
    if (file == nullptr) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGB;
    // Screenshots are read by scripts and tests, rarely kept: a file somewhat larger, made in a
    // fraction of the time that libpng's search for the smallest filter per row takes.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // The simplified interface reports errors by its answer, with no longjmp across our frames.
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace quinterra
