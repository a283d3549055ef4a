#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// The store's side of the game kept on the table: the value "Table" under the game's key. A
// table is written whole in one transaction with "LastQuinterra" of the "Game" key, so that the
// next start opens the game that was kept.
class KeptTable {
public:
    // Whether tables are kept and restored: always on the desktop and in the page, in the
    // headless driver only with --resume; off until the program turns it on.
    static void SetKeeping(bool on);
    static bool Keeping();

    // Answers false, with the store's reason, when the table could not be stored.
    static bool Store(std::string_view gameKey, int type, const std::vector<std::uint8_t>& bytes,
                      std::string& reason);
    // The kept table; nothing when none is kept.
    static std::optional<std::vector<std::uint8_t>> Load(std::string_view gameKey);
    // Empties the kept table, when there is one; run it in the update that records the end.
    static void Forget(std::string_view gameKey);
    // Moves a table that could not be restored to the first free one of "Table set aside",
    // "Table set aside 2", ... up to kMostSetAside, and empties "Table"; a value already set
    // aside under one of them stays there alone. Answers the name it is kept under ("Table"
    // itself when the store cannot be written); nothing when every name holds another value
    // already, and the table is then dropped, so that a store that keeps failing cannot grow
    // without end.
    static std::optional<std::string> SetAside(std::string_view gameKey,
                                               const std::vector<std::uint8_t>& bytes);

    static constexpr int kMostSetAside = 16;
};

}  // namespace quinterra
