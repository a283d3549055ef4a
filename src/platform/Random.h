#pragma once

namespace quinterra {

// The classic runtime generator with a fixed formula, so that a deal number gives the same deal
// with every compiler and back end. Never use the C library's rand for deals.
inline constexpr int kRandMax = 32767;

void srand(unsigned seed);
// Values 0..kRandMax.
int rand();

}  // namespace quinterra
