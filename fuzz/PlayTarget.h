#pragma once

#include <cstddef>
#include <cstdint>

namespace quinterra {

// The play target: the input's events played on a fresh in-memory store (PlaySession), every
// invariant checked after every event (PlayInvariants).
class PlayTarget {
public:
    static int Run(const std::uint8_t* data, std::size_t size);

    // Events played by every run of this process so far.
    static std::uint64_t EventsPlayed();
};

}  // namespace quinterra
