#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace quinterra {

// Tells a double click from a single one, as SDL2 does for the desktop window: a press is part of
// a double click when it comes less than kTime after the press before it and at most kRadius
// window pixels from it, horizontally and vertically; a third quick press goes on the same run.
// Inline, since the back end modules that use it take nothing from the program that the program
// does not use itself.
class DoubleClick {
public:
    static constexpr std::uint32_t kTime = 500;  // milliseconds
    static constexpr int kRadius = 32;

    // A press at time now (milliseconds, wrapping) at a window point: true when it is the second
    // or a later press of a run.
    bool Press(std::uint32_t now, Point at) {
        const bool quickAndNear = last_ && now - last_->time < kTime &&
                                  std::abs(at.x - last_->at.x) <= kRadius &&
                                  std::abs(at.y - last_->at.y) <= kRadius;
        last_ = LastPress{now, at};
        return quickAndNear;
    }

private:
    struct LastPress {
        std::uint32_t time;
        Point at;
    };
    std::optional<LastPress> last_;
};

}  // namespace quinterra
