#include "platform/Random.h"

#include <cstdint>

namespace quinterra {
namespace {

std::uint32_t state = 1;

}  // namespace

void srand(unsigned seed) {
    state = seed;
}

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

}  // namespace quinterra
