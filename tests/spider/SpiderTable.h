#pragma once

#include "cards/Card.h"
#include "cards/Pile.h"
#include "platform/gfx/Bitmap.h"
#include "spider/SpiderGame.h"
#include "support/GameHarness.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace quinterra {

Card Up(int suit, int rank);
Card Down(int suit, int rank);

// The game with its rendered table in view.
class ShownSpider : public SpiderGame {
public:
    using SpiderGame::SpiderGame;
    const Bitmap& Frame() const { return *backBuffer.GetBitmap(); }
};

// A Spider table for tests: options stored as the options dialog stores them, positions laid out
// card by card, and the stylus aimed at cards and piles.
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

    // Deals number and lets the deal come to rest.
    void DealAndSettle(int number = 1);
    // Starts the game, deals and empties the table for a position of the test's own.
    SpiderGame& StartOnEmptyTable();
    // Lays out the end of a game, seven suits home and the last one spread over three columns,
    // and plays it out with two drags: the suit then clears itself and the game is won at 498.
    void PlayTheLastSuitHome();
    // Empties every pile so that a test can lay out its own position; the game stays in progress.
    void ClearTable();
    static void Put(Pile& pile, std::initializer_list<Card> cards);
    // Puts the suit from king up to the rank given, all face up: the top of a column.
    static void PutRun(Pile& pile, int suit, int fromRank, int toRank);
    // Fills the first count foundations with complete suits of spades.
    void FillFoundations(int count);

    // The stylus on the top card of pile, or on the pile itself when it is empty.
    static Point TopPoint(const Pile& pile);
    // Drags card index of from so that the lifted cards come to lie where the next card of to
    // would lie (or on the empty pile).
    void DragOnto(const Pile& from, int index, const Pile& to);
    // Presses the top stock pile and lets the row come to rest.
    void PressStock();

    SpiderGame* game_ = nullptr;
};

}  // namespace quinterra
