/*
 * Hands each input to the store-text target and returns its answer.
 */
#include <cstddef>
#include <cstdint>

#include "RegFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quinterra::RegFileTarget::Run(data, size);
}
