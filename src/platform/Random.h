#pragma once

#include <cstdint>

namespace quinterra {

// The classic runtime generator with a fixed formula, so that a deal number gives the same deal
// with every compiler and back end. Each deal seeds a generator of its own, so that deals made
// side by side (the solver's threads) never share a state. Never use the C library's rand for
// deals.
class Random {
public:
    static constexpr int kMax = 32767;

    explicit Random(unsigned seed) : state_(seed) {}

    // Values 0..kMax.
    int Next();

private:
    std::uint32_t state_;
};

}  // namespace quinterra
