#include "platform/gfx/PngWriter.h"

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kBitDepth = 8;
constexpr unsigned char kColourTypeRgb = 2;
// Each row is stored as its difference from the row above ("Up"): the table's plain areas become
// runs of zeros, which the fastest level of deflate packs well. Screenshots are read by scripts
// and tests and rarely kept, so speed comes before the last bytes of size.
constexpr unsigned char kFilterUp = 2;
constexpr int kDeflateLevel = 1;
constexpr int kDeflateStrategy = Z_DEFAULT_STRATEGY;

void AppendBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

void AppendChunk(std::vector<unsigned char>& out, std::string_view type,
                 const std::vector<unsigned char>& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The rows, each behind its filter byte, as the PNG's image data stream (zlib format).
bool CompressedRows(const Bitmap& bitmap, std::vector<unsigned char>& compressed) {
    const auto width = static_cast<std::size_t>(bitmap.Width());
    const std::size_t stride = 1 + width * 3;
    std::vector<unsigned char> rows(stride * static_cast<std::size_t>(bitmap.Height()), 0);
    unsigned char* out = rows.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const Color* row = bitmap.Row(y);
        const Color* above = y > 0 ? bitmap.Row(y - 1) : nullptr;
        *out++ = kFilterUp;
        // Most rows of a table repeat the one above; all their differences are zero, as made.
        if (above != nullptr && std::equal(row, row + width, above)) {
            out += width * 3;
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const Color up = above != nullptr ? above[x] : 0;
            *out++ = static_cast<unsigned char>(RedOf(row[x]) - RedOf(up));
            *out++ = static_cast<unsigned char>(GreenOf(row[x]) - GreenOf(up));
            *out++ = static_cast<unsigned char>(BlueOf(row[x]) - BlueOf(up));
        }
    }
    z_stream stream{};
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, 15, 8, kDeflateStrategy) != Z_OK) {
        return false;
    }
    compressed.resize(deflateBound(&stream, static_cast<uLong>(rows.size())));
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return finished;
}

// Creates a fresh file next to path (so that the final rename stays on one file system) without
// ever opening an existing one. Answers the descriptor, or -1.
int CreateTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& path) {
    std::vector<unsigned char> file;
    try {
        std::vector<unsigned char> header;
        AppendBigEndian(header, static_cast<std::uint32_t>(bitmap.Width()));
        AppendBigEndian(header, static_cast<std::uint32_t>(bitmap.Height()));
        // Bit depth, colour type, then deflate, adaptive filtering and no interlace (all 0).
        header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});
        std::vector<unsigned char> data;
        if (!CompressedRows(bitmap, data)) {
            return false;
        }
        file.assign(kSignature.begin(), kSignature.end());
        AppendChunk(file, "IHDR", header);
        AppendChunk(file, "IDAT", data);
        AppendChunk(file, "IEND", {});
    } catch (const std::bad_alloc&) {
        return false;
    }

    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        return false;
    }
    // The rename lets no reader see a part of the file. A screenshot is made again by running its
    // script again, so it does not wait for the disk (fsync) to survive a power cut: that wait
    // would be most of the time it takes.
    const bool written = WriteAll(fd, file);
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace quinterra
