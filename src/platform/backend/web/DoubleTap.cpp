/*
 * Remembers one earlier press and compares the next one with it.
 */
#include "platform/backend/web/DoubleTap.h"

#include <cstdlib>

namespace quinterra {

bool DoubleTap::Press(Point screen, std::uint32_t tick) {
    // Unsigned subtraction survives the wrap: tick 100 after 4294967196 gives 200, within the
    // limit.
    const bool second = first_ && tick - first_->tick <= kMaxIntervalMs &&
                        std::abs(screen.x - first_->screen.x) <= kMaxDistance &&
                        std::abs(screen.y - first_->screen.y) <= kMaxDistance;
    if (second) {
        first_.reset();
    } else {
        first_ = FirstTap{screen, tick};
    }
    return second;
}

}  // namespace quinterra
