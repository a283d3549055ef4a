#pragma once

#include <cstdint>

// In a namespace of their own: Spider's kinds share names with Klondike's and FreeCell's but not
// their values.
namespace quinterra::spider {

// Pile ids: a kind bit ORed with the pile's index within its kind.
inline constexpr std::uint32_t kStockKind = 0x100;
inline constexpr std::uint32_t kFoundationKind = 0x200;
inline constexpr std::uint32_t kColumnKind = 0x800;
inline constexpr std::uint32_t kCarrierId = 0x1000;
inline constexpr std::uint32_t kIndexMask = 0xF;

inline constexpr int kColumnCount = 10;
inline constexpr int kStockPileCount = 6;
inline constexpr int kFoundationCount = 8;

}  // namespace quinterra::spider
