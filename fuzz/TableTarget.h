#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quinterra {

// The kept-table target: a kept value put under its game's key, the program started on it with
// tables kept (as the desktop runs), then the rest of the input played as the play target plays
// it, every play invariant checked (PlayInvariants). The input:
//
// - a byte: the game, its value modulo 3 (FreeCell, Klondike, Spider);
// - a byte of stored options: bit 0 Klondike's draw three, bits 1-2 its score system (modulo
//   3), bit 3 timing, bit 4 Klondike's automatic moves; bits 1-2 Spider's suits (1, 2, 4);
// - a 16-bit little-endian length, then the kept value of that length (or what is left);
// - the play target's input.
//
// At each start a kept value is either restored, and then written back byte for byte as it was
// read, or refused: emptied and kept whole under a set-aside name, with nothing dealt. A value
// the program kept itself (every start after the first) is never refused.
class TableTarget {
public:
    static int Run(const std::uint8_t* data, std::size_t size);

    // Stores the game as the last one played and the stored options of an input's first two
    // bytes.
    static void StoreOptions(int game, std::uint8_t options);

    // The input that starts from kept value with that game and options, then plays play.
    static std::vector<std::uint8_t> Input(int game, std::uint8_t options,
                                           const std::vector<std::uint8_t>& table,
                                           const std::string& play);
};

}  // namespace quinterra
