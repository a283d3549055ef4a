#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

namespace quinterra {

// Tells a double tap from two single taps. A press is the second tap of a double tap when it
// begins at most kMaxIntervalMs after the press before it and at most kMaxDistance screen pixels
// from it, horizontally and vertically; a press that completes a double tap starts no new pair,
// so a third quick tap is a single one again. The limits are a phone's: a finger lands twice
// within a few pixels, and a brisk second tap comes well inside 400 ms.
class DoubleTap {
public:
    static constexpr std::uint32_t kMaxIntervalMs = 400;
    static constexpr int kMaxDistance = 8;

    // A press at screen, at tick (milliseconds, wrapping at 2^32): whether it is a double tap.
    bool Press(Point screen, std::uint32_t tick);

private:
    struct FirstTap {
        Point screen;
        std::uint32_t tick;
    };
    std::optional<FirstTap> first_;
};

}  // namespace quinterra
