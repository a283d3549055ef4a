#include <cstddef>
#include <cstdint>

#include "PlayTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quinterra::PlayTarget::Run(data, size);
}
