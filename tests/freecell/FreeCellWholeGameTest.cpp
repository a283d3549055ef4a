/*
 * Plays one whole FreeCell deal to its win by simulated drags, with the moves taken from the
 * solver. The dealt table is turned into a solver position once; from then on the game and the
 * solver's answer run side by side, and after each drag the table is compared with the one the
 * solver predicted for that move. If the game and the search apply a rule differently, automatic
 * moves included, the test stops at the move where they part.
 */
#include "FreeCellTable.h"
#include "records/RegistryLayout.h"
#include "records/StatsRecord.h"
#include "solver/FreeCellSolver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

using FreeCellWholeGame = FreeCellTable;

FreeCellSolver::Position PositionOf(const FreeCellGame& game) {
    FreeCellSolver::Position position;
    for (std::size_t i = 0; i < game.columns.size(); ++i) {
        position.columns[i] = FreeCellTable::CodesOf(game.columns[i]);
    }
    for (std::size_t i = 0; i < game.freeCells.size(); ++i) {
        position.freeCells[i] =
            game.freeCells[i].IsEmpty() ? -1 : game.freeCells[i].cards.back().code;
    }
    // Counts go under the suit of the top card, not under the foundation's place in the row, so it
    // does not matter which foundation a suit went to.
    for (const Pile& foundation : game.foundations) {
        if (!foundation.IsEmpty()) {
            position.home[foundation.cards.back().Suit()] = foundation.Count();
        }
    }
    return position;
}

// The pile a move names: by id, or the foundation with its card on top (from) or that takes its
// card (to).
const Pile* PileOf(const FreeCellGame& game, std::uint32_t id, bool anyOfKind, int card,
                   bool from) {
    for (const Pile* pile : game.Piles()) {
        if (!anyOfKind && pile->id == id) {
            return pile;
        }
        // Here the id is a bit mask that several piles can match, and the card picks among them.
        // An empty pile takes an ace; one with code 4 on top takes code 5.
        if (anyOfKind && (pile->id & id) != 0 && !pile->floating) {
            const int top = pile->IsEmpty() ? -1 : pile->cards.back().code;
            const bool takes = pile->IsEmpty() ? card % kCardsPerSuit == kAce : top + 1 == card;
            if (from ? top == card : takes) {
                return pile;
            }
        }
    }
    return nullptr;
}

// Reads the piles that expected lists, in its order, so that the two snapshots compare directly; a
// pile that is not found counts as empty.
TableSnapshot SnapshotOf(const FreeCellGame& game, const TableSnapshot& expected) {
    TableSnapshot snapshot;
    for (const TableSnapshot::PileCards& pile : expected.piles) {
        const Pile* found = PileOf(game, pile.id, false, -1, true);
        snapshot.piles.push_back(
            {pile.id, found == nullptr ? std::vector<int>{} : FreeCellTable::CodesOf(*found)});
    }
    for (const Pile& foundation : game.foundations) {
        snapshot.cardsHome += foundation.Count();
    }
    return snapshot;
}

TEST_F(FreeCellWholeGame, TheSolversMovesWinADealByDragsAlone) {
    constexpr int kDealNumber = 2022;
    auto& freeCell = StartDealt(kDealNumber);
    const SolveResult result = FreeCellSolver::Solve(PositionOf(freeCell), 200000);
    ASSERT_EQ(result.outcome, SolveOutcome::Solved) << "deal " << kDealNumber;
    // The loop reads tables[m] as the table after move m, so there must be one for each move.
    ASSERT_EQ(result.tables.size(), result.moves.size());

    for (std::size_t m = 0; m < result.moves.size(); ++m) {
        const SolverMove& move = result.moves[m];
        SCOPED_TRACE(testing::Message() << "move " << m);
        ASSERT_TRUE(MessageBoxes().empty());
        ASSERT_EQ(move.kind, SolverMove::Kind::Drag);
        const Pile* from = PileOf(freeCell, move.from, move.fromAnyOfKind, move.card, true);
        const Pile* to = PileOf(freeCell, move.to, move.toAnyOfKind, move.card, false);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // The index of the lowest card dragged: from a pile of 7, a move of 2 cards starts at
        // index 5.
        DragOnto(*from, from->Count() - move.count, *to);
        // The game took the drop and played the same safe cards home as the search expected.
        ASSERT_TRUE(SnapshotOf(freeCell, result.tables[m]) == result.tables[m]);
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
