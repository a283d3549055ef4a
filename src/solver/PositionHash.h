#pragma once

#include <cstddef>
#include <cstdint>

namespace quinterra {

// Hashing for the solvers' positions: a strong 64-bit mix, so that sums of mixed values (which
// do not depend on the order of interchangeable piles) still spread well.
constexpr std::uint64_t MixHash(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

constexpr std::uint64_t RotateHash(std::uint64_t x, int bits) {
    return (x << bits) | (x >> (64 - bits));
}

inline std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t hash = 0xCBF29CE484222325ull ^ count;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    }
    return hash;
}

}  // namespace quinterra
