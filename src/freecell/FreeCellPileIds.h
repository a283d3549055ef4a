#pragma once

#include <cstdint>

// In a namespace of their own: FreeCell's kinds share names with Klondike's and Spider's but not
// their values.
namespace quinterra::freecell {

// Pile ids: a kind bit ORed with the pile's index within its kind.
inline constexpr std::uint32_t kFreeCellKind = 0x100;
inline constexpr std::uint32_t kFoundationKind = 0x200;
inline constexpr std::uint32_t kColumnKind = 0x400;
inline constexpr std::uint32_t kCarrierId = 0x800;

}  // namespace quinterra::freecell
