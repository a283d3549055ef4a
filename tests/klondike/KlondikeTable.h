#pragma once

#include "cards/Pile.h"
#include "klondike/KlondikeGame.h"
#include "klondike/KlondikeOptions.h"
#include "support/GameHarness.h"
#include "support/TableCards.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quinterra {

// A Klondike table for tests: options stored as the options dialog stores them, the stock drawn
// out and cards dropped on the bare table.
class KlondikeTable : public GameHarness {
protected:
    // Stores the options, then starts a game of type G, which reads them.
    template <class G = KlondikeGame>
    G& StartWith(const KlondikeOptions& options) {
        StoreOptions(options);
        G& game = Start<G>();
        game_ = &game;
        return game;
    }
    static void StoreOptions(const KlondikeOptions& options);
    static void StoreNumber(std::string_view value, std::int32_t number);
    // The stored number, or nothing when the Klondike key does not hold it.
    static std::optional<std::int32_t> Stored(std::string_view value);

    // Drags the top card of from onto the bare table, where the drop is refused. The queue then
    // runs empty, and the game's end check with its automatic play follows.
    void DropOnTable(const Pile& from);
    // Presses the stock until it is empty.
    void DrawAll();

    KlondikeGame* game_ = nullptr;
};

}  // namespace quinterra
