#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace quinterra {

namespace {

// Larger than any screen or strip the program makes, small enough that a mistaken size fails
// cleanly instead of exhausting memory.
constexpr int kMaxSide = 4096;

std::atomic<int> pendingFailures{0};

bool ConsumeFailure() {
    int pending = pendingFailures.load();
    while (pending > 0) {
        // A failed exchange reloads pending, so the loop tests the new value again; two threads
        // cannot take the same failure, and the count stops at 0.
        if (pendingFailures.compare_exchange_weak(pending, pending - 1)) {
            return true;
        }
    }
    return false;
}

bool Refused(int width, int height) {
    return width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || ConsumeFailure();
}

std::size_t Area(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

static_assert(kBlack == 0, "zeroed memory is a black bitmap");

}  // namespace

void Bitmap::FreePixels::operator()(Color* pixels) const {
    std::free(pixels);
}

Bitmap::Bitmap(int width, int height, PixelMemory pixels, std::size_t capacity)
    : width_(width), height_(height), pixels_(std::move(pixels)), capacity_(capacity) {}

std::unique_ptr<Bitmap> Bitmap::Create(int width, int height, Contents contents) {
    if (Refused(width, height)) {
        return nullptr;
    }
    const std::size_t area = Area(width, height);
    PixelMemory pixels(static_cast<Color*>(contents == Contents::Black
                                               ? std::calloc(area, sizeof(Color))
                                               : std::malloc(area * sizeof(Color))));
    if (!pixels) {
        // A bitmap that cannot be had is an answer the callers handle, not a crash.
        return nullptr;
    }
    try {
        return std::unique_ptr<Bitmap>(new Bitmap(width, height, std::move(pixels), area));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool Bitmap::Reshape(int width, int height) {
    if (Refused(width, height)) {
        return false;
    }
    const std::size_t area = Area(width, height);
    if (area > capacity_) {
        // Room for twice as much, so that a picture growing a row at a time is moved rarely.
        const std::size_t capacity =
            std::min(std::max(area, 2 * capacity_), Area(kMaxSide, kMaxSide));
        // Black as a new bitmap is, so that a picture that fails to paint a pixel shows the
        // same wherever it runs.
        PixelMemory pixels(static_cast<Color*>(std::calloc(capacity, sizeof(Color))));
        if (!pixels) {
            return false;
        }
        pixels_ = std::move(pixels);
        capacity_ = capacity;
    }
    width_ = width;
    height_ = height;
    return true;
}

std::unique_ptr<Bitmap> Bitmap::FromRows(std::span<const std::string_view> rows,
                                         std::span<const LegendEntry> legend) {
    if (rows.empty() || rows.front().empty()) {
        return nullptr;
    }
    const std::size_t width = rows.front().size();
    for (std::string_view row : rows) {
        if (row.size() != width) {
            return nullptr;
        }
    }
    if (width > static_cast<std::size_t>(kMaxSide) ||
        rows.size() > static_cast<std::size_t>(kMaxSide)) {
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap =
        Create(static_cast<int>(width), static_cast<int>(rows.size()), Contents::Unset);
    if (!bitmap) {
        return nullptr;
    }
    for (int y = 0; y < bitmap->Height(); ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < bitmap->Width(); ++x) {
            const char symbol = row[static_cast<std::size_t>(x)];
            const LegendEntry* entry = nullptr;
            for (const LegendEntry& candidate : legend) {
                if (candidate.symbol == symbol) {
                    entry = &candidate;
                    break;
                }
            }
            if (entry == nullptr) {
                return nullptr;
            }
            bitmap->SetPixel(x, y, entry->color);
        }
    }
    return bitmap;
}

void Bitmap::FailNextCreations(int count) {
    // Replaces what was pending rather than adding to it; 0 or less cancels it.
    pendingFailures.store(count > 0 ? count : 0);
}

}  // namespace quinterra
