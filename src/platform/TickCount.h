#pragma once

#include <cstdint>
#include <functional>

namespace quinterra {

// The period of the timer that steps the games' animations, which is also what one Tick of a
// headless device advances its clock by.
inline constexpr std::uint32_t kTickMilliseconds = 30;

// Milliseconds since an arbitrary start, as an unsigned 32-bit number that wraps after about
// 49.7 days: arithmetic on ticks must be done unsigned, as differences.
std::uint32_t TickCount();

// The active back end supplies the time: real monotonic time on the desktop, a virtual clock in
// headless runs. An empty source restores the real clock.
void SetTickSource(std::function<std::uint32_t()> source);

}  // namespace quinterra
