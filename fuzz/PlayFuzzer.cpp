#include "PlayTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quinterra::PlayTarget::Run(data, size);
}

// The play events of the whole run, for scripts/fuzz.sh: an input holds many of them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    (void)argv;
    std::atexit([] {
        std::fprintf(stderr, "play events: %llu\n",
                     static_cast<unsigned long long>(quinterra::PlayTarget::EventsPlayed()));
    });
    return 0;
}
