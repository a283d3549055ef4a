#pragma once

#include <cstdint>
#include <vector>

namespace quinterra {

// The positions a search has seen, by their 64-bit canonical hash: open addressing with linear
// probing, 8 bytes a position, grown at half load. A hash of 0 is kept apart, since 0 marks an
// empty slot.
class PositionSet {
public:
    explicit PositionSet(std::size_t expected = 1 << 16);

    // Answers true when hash was not in the set (and adds it).
    bool Insert(std::uint64_t hash);
    std::size_t Size() const { return size_; }

private:
    void Grow();

    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
    bool hasZero_ = false;
};

}  // namespace quinterra
