#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quinterra {

// A search keeps its columns packed end to end in one row of card codes, so that positions hash
// and compare as a few bytes; moves are made on them laid out one array a column.
template <std::size_t Columns, std::size_t Longest>
using LaidOutColumns = std::array<std::array<std::uint8_t, Longest>, Columns>;

template <std::size_t Columns, std::size_t Longest, std::size_t Cards>
void UnpackColumns(const std::array<std::uint8_t, Cards>& packed,
                   const std::array<std::uint8_t, Columns>& length,
                   LaidOutColumns<Columns, Longest>& columns) {
    std::size_t next = 0;
    for (std::size_t c = 0; c < Columns; ++c) {
        std::memcpy(columns[c].data(), packed.data() + next, length[c]);
        next += length[c];
    }
}

template <std::size_t Columns, std::size_t Longest, std::size_t Cards>
void PackColumns(const LaidOutColumns<Columns, Longest>& columns,
                 const std::array<std::uint8_t, Columns>& length,
                 std::array<std::uint8_t, Cards>& packed) {
    std::size_t next = 0;
    for (std::size_t c = 0; c < Columns; ++c) {
        std::memcpy(packed.data() + next, columns[c].data(), length[c]);
        next += length[c];
    }
}

}  // namespace quinterra
