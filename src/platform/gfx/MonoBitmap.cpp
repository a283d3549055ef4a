/*
 * Builds a one-bit bitmap from rows of text, in which each character other than the zero symbol
 * becomes a 1 bit.
 */
#include "platform/gfx/MonoBitmap.h"

#include <utility>

namespace quinterra {

MonoBitmap::MonoBitmap(int width, int height, std::vector<bool> bits)
    : width_(width), height_(height), bits_(std::move(bits)) {}

std::optional<MonoBitmap> MonoBitmap::FromRows(std::span<const std::string_view> rows,
                                               char zeroSymbol) {
    if (rows.empty() || rows.front().empty()) {
        return std::nullopt;
    }
    const std::size_t width = rows.front().size();
    std::vector<bool> bits;
    bits.reserve(width * rows.size());
    for (std::string_view row : rows) {
        // The bits are stored row after row without separators, so a row of another length would
        // shift all the rows after it.
        if (row.size() != width) {
            return std::nullopt;
        }
        for (char symbol : row) {
            bits.push_back(symbol != zeroSymbol);
        }
    }
    return MonoBitmap(static_cast<int>(width), static_cast<int>(rows.size()), std::move(bits));
}

}  // namespace quinterra
