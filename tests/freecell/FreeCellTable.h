#pragma once

#include "cards/Card.h"
#include "freecell/FreeCellGame.h"
#include "platform/Geometry.h"
#include "support/GameHarness.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace quinterra {

// A FreeCell game on the headless table, with helpers that arrange a position card by card and
// drag cards onto a pile the way a player would.
class FreeCellTable : public GameHarness {
public:
    // A card from its short name: rank A, 2..9, T, J, Q, K, then suit S, C, H, D ("TD" is the
    // ten of diamonds).
    static int Code(std::string_view name);
    static std::vector<int> Codes(std::initializer_list<std::string_view> names);
    static std::vector<int> CodesOf(const Pile& pile);

    struct Position {
        std::vector<std::vector<std::string_view>> columns;
        std::vector<std::string_view> freeCells;
        std::vector<std::vector<std::string_view>> foundations;
    };

    // Every card home but the red kings, which lie alone in columns 0 and 1: the king of hearts
    // dragged home wins, the king of diamonds following by itself.
    static Position OneKingShort();
    // Every top card red once the nine of hearts in column 0 has moved onto the ten of spades in
    // column 1, the kings in the cells: no move is left, although the three of spades could
    // still come back from its foundation.
    static Position NineToBlock();

protected:
    // Starts FreeCell (or a subclass that watches it) and deals number, letting the deal and the
    // automatic play run out.
    template <class G = FreeCellGame>
    G& StartDealt(int number = 1) {
        G& started = Start<G>();
        game = &started;
        Deal(number);
        RunUntilIdle();
        return started;
    }

    // Replaces every card of the dealt game with the position (missing piles stay empty); "--"
    // leaves a free cell empty.
    void Arrange(const Position& position);

    void DragTopOnto(const Pile& from, const Pile& target);

    // A fresh deal of the same game object ended by one drag, as a win or as a loss.
    void WinByOneDrag();
    void LoseByOneDrag();

    FreeCellGame* game = nullptr;
};

}  // namespace quinterra
