/*
 * Passes an input from libFuzzer or ReplayMain on to RegFileTarget::Run.
 */
#include "RegFileTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quinterra::RegFileTarget::Run(data, size);
}
