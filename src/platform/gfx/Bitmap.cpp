/*
 * Makes bitmaps whose creation can fail with a null answer instead of an exception. FromRows
 * checks the shape of its picture, goes through Create for the memory and then sets each pixel
 * from the legend. Create refuses a bad size first, then a failure asked for by a test, and only
 * then allocates. The count of failures still to come is shared by the whole process.
 */
#include "platform/gfx/Bitmap.h"

#include <atomic>
#include <new>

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

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBlack) {}

std::unique_ptr<Bitmap> Bitmap::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    if (ConsumeFailure()) {
        return nullptr;
    }
    try {
        return std::unique_ptr<Bitmap>(new Bitmap(width, height));
    } catch (const std::bad_alloc&) {
        // A bitmap that cannot be had is an answer the callers handle, not a crash.
        return nullptr;
    }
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
    // Checked before the casts to int below, which could otherwise narrow a huge size to a small
    // valid one.
    if (width > static_cast<std::size_t>(kMaxSide) ||
        rows.size() > static_cast<std::size_t>(kMaxSide)) {
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap = Create(static_cast<int>(width), static_cast<int>(rows.size()));
    if (!bitmap) {
        return nullptr;
    }
    for (int y = 0; y < bitmap->Height(); ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < bitmap->Width(); ++x) {
            const char symbol = row[static_cast<std::size_t>(x)];
            const LegendEntry* entry = nullptr;
            // The first entry with the symbol wins, so a later duplicate has no effect.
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
