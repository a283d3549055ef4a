#pragma once

#include <cstdint>
#include <vector>

namespace quinterra {

class Pile;

// Builds the kept table's bytes: numbers little-endian, a pile as its card count and one byte per
// card, bottom first (the code, with the top bit set for a card face down).
class TableWriter {
public:
    void Byte(std::uint8_t value);
    void Number(std::int32_t value);
    void Cards(const Pile& pile);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace quinterra
