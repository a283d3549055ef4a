#pragma once

#include "cards/Pile.h"
#include "platform/gfx/Bitmap.h"
#include "spider/SpiderGame.h"
#include "support/GameHarness.h"
#include "support/TableCards.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quinterra {

// The game with its rendered table in view.
class ShownSpider : public SpiderGame {
public:
    using SpiderGame::SpiderGame;
    const Bitmap& Frame() const { return *tableFrame.Picture(); }
};

// A Spider table for tests: options stored as the options dialog stores them, positions laid out
// card by card, and the stock pressed.
class SpiderTable : public GameHarness {
protected:
    // Starts a game of type G, which reads the stored options.
    template <class G = SpiderGame>
    G& StartSpider() {
        G& game = Start<G>();
        game_ = &game;
        return game;
    }
    // An option under the "Spider" key.
    static void StoreOption(std::string_view value, std::uint32_t number);
    // A number under the level key of suit count level; nothing when it is not stored.
    static void StoreLevel(int level, std::string_view value, std::int32_t number);
    static std::optional<std::int32_t> StoredLevel(int level, std::string_view value);

    // Starts the game, deals and empties the table for a position of the test's own.
    SpiderGame& StartOnEmptyTable();
    // Lays out the end of a game, seven suits home and the last one spread over three columns,
    // and plays it out with two drags: the suit then clears itself and the game is won at 498.
    void PlayTheLastSuitHome();
    // Empties every pile and puts the columns back on their rows.
    void ClearTable();
    // Puts the suit from king up to the rank given, all face up: the top of a column.
    static void PutRun(Pile& pile, int suit, int fromRank, int toRank);
    // Fills the first count foundations with complete suits of spades.
    void FillFoundations(int count);

    // Presses the top stock pile and lets the row come to rest.
    void PressStock();

    SpiderGame* game_ = nullptr;
};

}  // namespace quinterra
