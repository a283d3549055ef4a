/*
 * Advances a wrapping 32-bit linear congruential state and returns bits 16 to 30.
 */
#include "platform/Random.h"

namespace quinterra {

int Random::Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
}

}  // namespace quinterra
