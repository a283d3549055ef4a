/*
 * Packs red, green and blue into one integer and takes them out again.
 */
#pragma once

#include <cstdint>

namespace quinterra {

// 0x00RRGGBB.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (Color{red} << 16) | (Color{green} << 8) | Color{blue};
}
constexpr std::uint8_t RedOf(Color c) {
    return static_cast<std::uint8_t>(c >> 16);
}
// The cast drops the bits above: 0x123456 >> 8 is 0x1234, of which 0x34 stays.
constexpr std::uint8_t GreenOf(Color c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(Color c) {
    return static_cast<std::uint8_t>(c);
}

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);

}  // namespace quinterra
