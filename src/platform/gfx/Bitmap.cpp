#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <atomic>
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

// Pixels left unset, for the caller to write (std::make_unique_for_overwrite, which the
// browser build's C++ library lacks).
std::unique_ptr<Color[]> UnsetPixels(std::size_t count) {
    return std::unique_ptr<Color[]>(new Color[count]);
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::unique_ptr<Color[]> pixels, std::size_t capacity)
    : width_(width), height_(height), pixels_(std::move(pixels)), capacity_(capacity) {}

std::unique_ptr<Bitmap> Bitmap::Create(int width, int height, Contents contents) {
    if (Refused(width, height)) {
        return nullptr;
    }
    const std::size_t area = Area(width, height);
    try {
        std::unique_ptr<Color[]> pixels = UnsetPixels(area);
        if (contents == Contents::Black) {
            std::fill_n(pixels.get(), area, kBlack);
        }
        return std::unique_ptr<Bitmap>(new Bitmap(width, height, std::move(pixels), area));
    } catch (const std::bad_alloc&) {
        // A bitmap that cannot be had is an answer the callers handle, not a crash.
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
        try {
            pixels_ = UnsetPixels(capacity);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Black as a new bitmap is, so that a picture that fails to paint a pixel shows the
        // same wherever it runs.
        std::fill_n(pixels_.get(), capacity, kBlack);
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
    pendingFailures.store(count > 0 ? count : 0);
}

}  // namespace quinterra
