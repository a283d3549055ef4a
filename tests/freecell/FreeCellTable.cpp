/*
 * Turns short card names into codes and lays positions straight into the game's piles, without
 * asking the rules whether they could arise. The two ready positions each stand one drag from the
 * end of a game. WinByOneDrag and LoseByOneDrag deal first, wait for the deal to land, arrange the
 * position and make that drag, so each call plays one complete new game on the same game object.
 */
#include "FreeCellTable.h"

#include "cards/Pile.h"

namespace quinterra {

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "SCHD";
constexpr std::string_view kEmptyCell = "--";

void Fill(Pile& pile, const std::vector<std::string_view>& names) {
    pile.Clear();
    for (std::string_view name : names) {
        pile.AddCard(Card(FreeCellTable::Code(name), 0));
    }
    // Marked even when names is empty, so a pile that was just emptied counts as changed too.
    pile.dirty = true;
}

}  // namespace

int FreeCellTable::Code(std::string_view name) {
    // The length is tested before any character is read, so an empty or one-letter name ends in
    // the failure below.
    const std::size_t rank = name.size() == 2 ? kRanks.find(name[0]) : std::string_view::npos;
    const std::size_t suit = name.size() == 2 ? kSuits.find(name[1]) : std::string_view::npos;
    if (rank == std::string_view::npos || suit == std::string_view::npos) {
        ADD_FAILURE() << "no such card: " << name;
        return -1;
    }
    // Suits follow each other in blocks of 13 with the ace at 0: "TD" is 3 * 13 + 9 = 48.
    return static_cast<int>(suit * kRanks.size() + rank);
}

std::vector<int> FreeCellTable::Codes(std::initializer_list<std::string_view> names) {
    std::vector<int> codes;
    for (std::string_view name : names) {
        codes.push_back(Code(name));
    }
    return codes;
}

std::vector<int> FreeCellTable::CodesOf(const Pile& pile) {
    std::vector<int> codes;
    for (const Card& card : pile.cards) {
        codes.push_back(card.code);
    }
    return codes;
}

void FreeCellTable::Arrange(const Position& position) {
    // Loops over the game's piles rather than the position's, so piles the position leaves out are
    // cleared of their dealt cards.
    for (std::size_t i = 0; i < game->columns.size(); ++i) {
        Fill(game->columns[i],
             i < position.columns.size() ? position.columns[i] : std::vector<std::string_view>{});
    }
    for (std::size_t i = 0; i < game->freeCells.size(); ++i) {
        std::vector<std::string_view> cell;
        if (i < position.freeCells.size() && position.freeCells[i] != kEmptyCell) {
            cell.push_back(position.freeCells[i]);
        }
        Fill(game->freeCells[i], cell);
    }
    for (std::size_t i = 0; i < game->foundations.size(); ++i) {
        Fill(game->foundations[i], i < position.foundations.size()
                                       ? position.foundations[i]
                                       : std::vector<std::string_view>{});
    }
}

FreeCellTable::Position FreeCellTable::OneKingShort() {
    return {{{"KH"}, {"KD"}},
            {},
            {{"AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "TS", "JS", "QS", "KS"},
             {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC", "QC", "KC"},
             {"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH"},
             {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD", "QD"}}};
}

FreeCellTable::Position FreeCellTable::NineToBlock() {
    // The five of diamonds under the nine keeps column 0 from becoming empty after the drag, since
    // an empty column would offer a move. The full cells matter for the same reason.
    return {{{"5D", "9H"}, {"TS"}, {"4D"}, {"2H"}, {"6D"}, {"7H"}, {"8D"}, {"QH"}},
            {"KS", "KC", "KH", "KD"},
            {{"AS", "2S", "3S"}}};
}

void FreeCellTable::WinByOneDrag() {
    Deal(1);
    // The deal has to land before Arrange, or cards still in flight would drop into the arranged
    // position.
    RunUntilIdle();
    Arrange(OneKingShort());
    // Relies on OneKingShort putting hearts third among the foundations and the king of hearts in
    // column 0.
    DragTopOnto(game->columns[0], game->foundations[2]);
    Tick();
}

void FreeCellTable::LoseByOneDrag() {
    Deal(1);
    RunUntilIdle();
    Arrange(NineToBlock());
    DragTopOnto(game->columns[0], game->columns[1]);
    Tick();
}

void FreeCellTable::DragTopOnto(const Pile& from, const Pile& target) {
    // The index of the top card, so from must hold at least one card.
    DragOnto(from, from.Count() - 1, target);
}

}  // namespace quinterra
