#pragma once

#include <cstddef>
#include <cstdint>

namespace quinterra {

// The store-text target: the input as a .reg file imported into a store that already holds
// records, through the import path of --import-registry. A refused file leaves the store as it
// was, byte for byte in its export, and its reason names the line (or, for the whole file, its
// encoding); an accepted one exports to text that imports and exports again to the same text.
class RegFileTarget {
public:
    static int Run(const std::uint8_t* data, std::size_t size);
};

}  // namespace quinterra
