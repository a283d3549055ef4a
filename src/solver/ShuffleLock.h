#pragma once

#include <mutex>

namespace quinterra {

// The platform's generator is one for the whole process, as the handheld's runtime had it, so
// that solvers running side by side shuffle their decks one at a time: held while a deck is
// filled and shuffled.
std::unique_lock<std::mutex> LockShuffle();

}  // namespace quinterra
