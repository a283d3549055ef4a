/*
 * Answers the time from the installed source, or from the steady clock while none is set.
 */
#include "platform/TickCount.h"

#include <chrono>

namespace quinterra {
namespace {

std::function<std::uint32_t()>& Source() {
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t MonotonicMilliseconds() {
    using namespace std::chrono;
    // Fixed at the first call, so this clock starts near 0; the cast keeps the low 32 bits, which
    // makes it wrap.
    static const auto start = steady_clock::now();
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

std::uint32_t TickCount() {
    const auto& source = Source();
    return source ? source() : MonotonicMilliseconds();
}

void SetTickSource(std::function<std::uint32_t()> source) {
    Source() = std::move(source);
}

}  // namespace quinterra
