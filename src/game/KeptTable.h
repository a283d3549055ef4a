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
    // Moves a table that could not be restored to "Table set aside" and empties "Table".
    static void SetAside(std::string_view gameKey, const std::vector<std::uint8_t>& bytes);
};

}  // namespace quinterra
