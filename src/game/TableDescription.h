#pragma once

#include "cards/Card.h"
#include "game/KeyboardCursor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quinterra {

class Game;

// The table in words, for a player who cannot see it: the game and its deal, the status line,
// each place in reading order (row by row, left to right) with its cards, the keyboard cursor's
// place and the cards it holds. Changes says what happened between two of them, in a sentence or
// a few: what a screen reader announces after an action.
class TableDescription {
public:
    struct Place {
        std::string name;  // as a player names it: "Column 3", "Free cell 1", "Stock"
        std::vector<std::uint32_t> piles;  // the game's piles that lie on this place
        std::vector<Card> cards;           // bottom first, the piles' cards in drawing order
        // How the place shows its cards: every card fanned, or only the top ones.
        bool fanned = false;
        int shownOnTop = 1;
        friend bool operator==(const Place&, const Place&) = default;
    };

    static TableDescription Of(const Game& game, std::optional<KeyboardCursor::Place> cursor);
    // Whether the game's cards are at rest: nothing moves, or only cards held under the pen or
    // by the keyboard wait for their drop.
    static bool AtRest(const Game& game);

    // One line each: the game, the status line (when the game shows one), every place, the
    // cursor, the held cards.
    std::string Text() const;
    // What happened from before to after: a new deal, cards that moved, were dealt or turned
    // face up, cards picked up, the cursor's new place. Empty when nothing a player hears of
    // changed (the clock alone, say).
    static std::string Changes(const TableDescription& before, const TableDescription& after);

    // "8 of clubs", "ace of spades", "a face-down card".
    static std::string CardName(const Card& card);

    friend bool operator==(const TableDescription&, const TableDescription&) = default;

    std::string game;
    int dealNumber = -1;
    std::string status;
    std::vector<Place> places;
    // Counts the deals started on this game object: a deal of the same number again is new too.
    int dealsStarted = 0;
    // The place the cursor marks, the index of its card on the pile it names (-1: the pile is
    // empty) and that card; no place while the cursor is hidden.
    std::optional<std::size_t> cursorPlace;
    int cursorIndex = -1;
    Card cursorCard{kNoCard};
    // Cards lifted and not yet landed (a pick-up by the keyboard or the pen), and their place.
    std::vector<Card> held;
    std::optional<std::size_t> heldFrom;

private:
    std::string PlaceText(const Place& place) const;
    std::string CursorText() const;
};

}  // namespace quinterra
