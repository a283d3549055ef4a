#pragma once

#include <cstdint>

namespace quinterra {

// Pile ids: a kind bit ORed with the pile's index within its kind. The stock is the one pile
// whose id is exactly kStockId.
inline constexpr std::uint32_t kStockId = 0x100;
inline constexpr std::uint32_t kWasteKind = 0x200;
inline constexpr std::uint32_t kFoundationKind = 0x400;
inline constexpr std::uint32_t kColumnKind = 0x800;
inline constexpr std::uint32_t kCarrierId = 0x1000;

enum class PileKind { Stock, Waste, Foundation, Column, Other };

constexpr PileKind KindOfPile(std::uint32_t id) {
    if (id == kStockId) {
        return PileKind::Stock;
    }
    if ((id & kFoundationKind) != 0) {
        return PileKind::Foundation;
    }
    if ((id & kColumnKind) != 0) {
        return PileKind::Column;
    }
    if ((id & kWasteKind) != 0) {
        return PileKind::Waste;
    }
    return PileKind::Other;
}

}  // namespace quinterra
