/*
 * One deal is played from start to win with nothing but stylus drags. The solver works out the
 * moves from a copy of the table, then each move is dragged on the real game and applied to the
 * copy, and the two must match before the next move. This checks the game's rules and automatic
 * play against the solver's own version of them. At the end the message, the stored record and the
 * session count must show a single win.
 */
#include "FreeCellSolver.h"
#include "FreeCellTable.h"
#include "records/RegistryLayout.h"
#include "records/StatsRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quinterra {
namespace {

using FreeCellWholeGame = FreeCellTable;
using Solver = FreeCellSolver;

Solver::Position PositionOf(const FreeCellGame& game) {
    Solver::Position position;
    for (std::size_t i = 0; i < game.columns.size(); ++i) {
        position.columns[i] = FreeCellTable::CodesOf(game.columns[i]);
    }
    // One index serves cells and foundations alike, which works because there are four of each.
    for (std::size_t i = 0; i < game.freeCells.size(); ++i) {
        position.freeCells[i] =
            game.freeCells[i].IsEmpty() ? -1 : game.freeCells[i].cards.back().code;
        position.foundations[i] =
            game.foundations[i].IsEmpty() ? -1 : game.foundations[i].cards.back().code;
    }
    return position;
}

// Cells and foundations are compared by index, so the same card in another free cell counts as a
// difference. Argument-dependent lookup does not reach into this unnamed namespace, so the test
// uses ASSERT_TRUE with == instead of ASSERT_EQ.
bool operator==(const Solver::Position& a, const Solver::Position& b) {
    return a.columns == b.columns && a.freeCells == b.freeCells && a.foundations == b.foundations;
}

TEST_F(FreeCellWholeGame, ADealIsWonByDragsAlone) {
    constexpr int kDealNumber = 2022;
    auto& freeCell = StartDealt(kDealNumber);
    // Taken after StartDealt has let the automatic play run out, as Solve requires.
    Solver::Position expected = PositionOf(freeCell);
    const auto moves = Solver::Solve(expected, 200000);
    ASSERT_TRUE(moves.has_value()) << "no solution found for deal " << kDealNumber;

    auto pile = [&](Solver::Place place, int index) -> const Pile& {
        switch (place) {
            case Solver::Place::FreeCell:
                return freeCell.freeCells[index];
            case Solver::Place::Foundation:
                return freeCell.foundations[index];
            default:
                return freeCell.columns[index];
        }
    };
    for (std::size_t m = 0; m < moves->size(); ++m) {
        const Solver::Move& move = (*moves)[m];
        SCOPED_TRACE(testing::Message() << "move " << m);
        ASSERT_TRUE(MessageBoxes().empty());
        const Pile& from = pile(move.fromKind, move.from);
        // The index of the lowest card lifted: with 7 cards in the pile and a count of 3, the drag
        // starts at card 4 and takes 4, 5 and 6.
        DragOnto(from, from.Count() - move.count, pile(move.toKind, move.to));
        // The game took the drop and played the same safe cards home as the search expected.
        Solver::Apply(expected, move);
        // Compared after every move, so a divergence is reported at the move that caused it.
        ASSERT_TRUE(PositionOf(freeCell) == expected);
    }
    Tick();
    EXPECT_TRUE(freeCell.IsWon());
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
    StatsRecord record;
    ASSERT_TRUE(LoadStats(kFreecellKey, record));
    EXPECT_EQ(record.Wins, 1u);
    EXPECT_EQ(record.Current, 1u);
    EXPECT_EQ(record.CurrentType, 1u);
    EXPECT_EQ(freeCell.SessionWins(), 1);
}

}  // namespace
}  // namespace quinterra
