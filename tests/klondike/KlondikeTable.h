#pragma once

#include "cards/Card.h"
#include "cards/Pile.h"
#include "klondike/KlondikeGame.h"
#include "klondike/KlondikeOptions.h"
#include "support/GameHarness.h"

#include <initializer_list>
#include <string_view>

namespace quinterra {

Card Up(int suit, int rank);
Card Down(int suit, int rank);

// A Klondike table for tests: options stored as the options dialog stores them, positions laid
// out card by card, and the stylus aimed at cards and piles.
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

    // Deals number and lets the deal come to rest.
    void DealAndSettle(int number = 1);
    // Empties every pile so that a test can lay out its own position; the game stays in progress.
    void ClearTable();
    static void Put(Pile& pile, std::initializer_list<Card> cards);

    // The stylus on the top card of pile, or on the pile itself when it is empty.
    static Point TopPoint(const Pile& pile);
    // Drags card index of from so that the lifted cards come to lie where the next card of to
    // would lie on top of its cards (or on the empty pile).
    void DragOnto(const Pile& from, int index, const Pile& to);
    // Drags the top card of from onto the bare table, where the drop is refused. The queue then
    // runs empty, and the game's end check with its automatic play follows.
    void DropOnTable(const Pile& from);
    // Presses the stock until it is empty.
    void DrawAll();

    KlondikeGame* game_ = nullptr;
};

}  // namespace quinterra
