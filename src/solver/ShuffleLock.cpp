/*
 * One mutex for all callers, held while the returned lock lives.
 */
#include "solver/ShuffleLock.h"

namespace quinterra {

std::unique_lock<std::mutex> LockShuffle() {
    static std::mutex shuffling;
    return std::unique_lock(shuffling);
}

}  // namespace quinterra
