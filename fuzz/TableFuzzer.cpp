/*
 * Hands each libFuzzer input unchanged to the kept-table target and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "TableTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quinterra::TableTarget::Run(data, size);
}
