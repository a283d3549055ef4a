#pragma once

#include <cstdint>

namespace quinterra {

// One thing the player does in a solution, in the game's own pile ids: a drag of the top count
// cards of one pile onto another, or a press on a pile (Klondike's stock and face-down cards,
// Spider's stock). What the program then does by itself is not a move.
struct SolverMove {
    enum class Kind : std::uint8_t { Drag, Press };

    Kind kind = Kind::Drag;
    // The pile the cards are lifted from, or the pile pressed. With fromAnyOfKind, from is a kind
    // of pile and the pile of that kind with card on top is meant.
    std::uint32_t from = 0;
    bool fromAnyOfKind = false;
    std::uint8_t count = 0;
    // The lowest of the cards lifted.
    std::int8_t card = -1;
    // The pile the cards are dropped on. With toAnyOfKind, to is a kind of pile (a foundation)
    // and whichever pile of that kind takes the card is meant: the program, not the solver,
    // decides which foundation a suit starts on.
    std::uint32_t to = 0;
    bool toAnyOfKind = false;

    static SolverMove Drag(std::uint32_t from, int count, int card, std::uint32_t to) {
        return {Kind::Drag,
                from,
                false,
                static_cast<std::uint8_t>(count),
                static_cast<std::int8_t>(card),
                to,
                false};
    }
    static SolverMove DragHome(std::uint32_t from, int card, std::uint32_t foundationKind) {
        return {Kind::Drag, from, false, 1, static_cast<std::int8_t>(card), foundationKind, true};
    }
    static SolverMove DragFromHome(std::uint32_t foundationKind, int card, std::uint32_t to) {
        return {Kind::Drag, foundationKind, true, 1, static_cast<std::int8_t>(card), to, false};
    }
    static SolverMove Press(std::uint32_t pile) {
        return {Kind::Press, pile, false, 0, -1, 0, false};
    }
};

}  // namespace quinterra
