#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quinterra {

// The driver-language target: the input as a headless script on a fresh in-memory store. Every
// line must be carried out or answered with one clear error line that names it: a run ends with
// exit code 0 and nothing on the error stream, having read the script to its end or to a `quit`,
// or with exit code 2 and one "error: line N: REASON" line for a command line N of the script.
// Its loops are bounded by its size: an idle waits at most 3000 ticks, and a script whose ticks
// could add up to more than its size allows is left out (answered -1, so that the fuzzer does
// not keep it), as is one that writes screenshots, which would write files anywhere.
class ScriptTarget {
public:
    static int Run(const std::uint8_t* data, std::size_t size);

    // The ticks a script of size bytes may ask for.
    static long long TickBudget(std::size_t size);
};

}  // namespace quinterra
