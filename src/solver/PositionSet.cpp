/*
 * Records which hashes have been seen: Insert starts at the slot given by the low bits and steps
 * on until it meets the hash or a free slot.
 */
#include "solver/PositionSet.h"

#include <bit>

namespace quinterra {

// The mask needs a power of two: 65,536 expected gives 131,074, rounded up to 262,144.
PositionSet::PositionSet(std::size_t expected) : slots_(std::bit_ceil(expected * 2 + 2), 0) {}

bool PositionSet::Insert(std::uint64_t hash) {
    if (hash == 0) {
        const bool added = !hasZero_;
        hasZero_ = true;
        size_ += added ? 1 : 0;
        return added;
    }
    // Keeping half the slots free guarantees that the probing below ends.
    if ((size_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == hash) {
            return false;
        }
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++size_;
            return true;
        }
    }
}

void PositionSet::Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t hash : old) {
        if (hash == 0) {
            continue;
        }
        // The wider mask can change a hash's slot, so each is placed anew.
        std::size_t i = static_cast<std::size_t>(hash) & mask;
        while (slots_[i] != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = hash;
    }
}

}  // namespace quinterra
