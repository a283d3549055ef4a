/*
 * Turns the table of a FreeCell, Klondike or Spider game into the position its solver takes, and
 * creates a search from it. The concrete class of the game picks the branch. Each branch copies
 * the piles as card codes, adds the options that the request carries, and returns request and
 * search together as one Question. The game is only read, so it must hold still while this runs.
 */
#include "solver/TableSearch.h"

#include "freecell/FreeCellGame.h"
#include "klondike/KlondikeGame.h"
#include "solver/FreeCellSolver.h"
#include "solver/KlondikeSolver.h"
#include "solver/SpiderSolver.h"
#include "spider/SpiderGame.h"

namespace quinterra {

namespace {

// Keeps the order of the pile, so the last code is that of the top card; an empty pile gives an
// empty list.
std::vector<int> Codes(const Pile& pile) {
    std::vector<int> codes;
    for (const Card& card : pile.cards) {
        codes.push_back(card.code);
    }
    return codes;
}

int FaceDownCount(const Pile& pile) {
    int count = 0;
    for (const Card& card : pile.cards) {
        count += card.faceDown != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

// Reads piles at rest only: Spider's carrier is not looked at, so cards in flight on it would be
// missing from the position.
std::optional<TableSearch::Question> TableSearch::Of(const Game& game,
                                                     std::uint64_t maxPositions) {
    Question question;
    SolveRequest& request = question.request;
    request.number = game.DealNumber();
    request.maxPositions = maxPositions;
    if (const auto* freeCell = dynamic_cast<const FreeCellGame*>(&game)) {
        request.game = SolveRequest::Game::FreeCell;
        FreeCellSolver::Position position;
        for (std::size_t c = 0; c < position.columns.size(); ++c) {
            position.columns[c] = Codes(freeCell->columns[c]);
        }
        for (std::size_t i = 0; i < position.freeCells.size(); ++i) {
            const Pile& cell = freeCell->freeCells[i];
            // An empty cell is written as -1, since every cell has an entry in the position.
            position.freeCells[i] = cell.IsEmpty() ? -1 : cell.cards.back().code;
        }
        for (const Pile& foundation : freeCell->foundations) {
            if (!foundation.IsEmpty()) {
                // The suit comes from the top card, not from the foundation's place, so the order
                // in which suits were started does not matter. Five cards of suit 2 on any
                // foundation give home[2] = 5.
                position.home[foundation.cards.back().Suit()] = foundation.Count();
            }
        }
        question.search = FreeCellSolver::Search(position, maxPositions);
        return question;
    }
    if (const auto* klondike = dynamic_cast<const KlondikeGame*>(&game)) {
        request.game = SolveRequest::Game::Klondike;
        // The search gets these options through the request, so they are filled in before it is
        // created.
        request.drawCount = klondike->drawCount;
        request.scoreSystem = klondike->scoreSystem;
        request.autoPlay = klondike->Options().autoPlay;
        KlondikeSolver::Position position;
        for (std::size_t c = 0; c < position.columns.size(); ++c) {
            position.columns[c] = Codes(klondike->columns[c]);
            position.faceDown[c] = FaceDownCount(klondike->columns[c]);
        }
        position.stock = Codes(klondike->stock);
        position.waste = Codes(klondike->waste);
        for (const Pile& foundation : klondike->foundations) {
            if (!foundation.IsEmpty()) {
                position.home[foundation.cards.back().Suit()] = foundation.Count();
            }
        }
        position.recycles = klondike->recycles;
        question.search = KlondikeSolver::Search(request, position);
        return question;
    }
    if (const auto* spider = dynamic_cast<const SpiderGame*>(&game)) {
        request.game = SolveRequest::Game::Spider;
        request.suitCount = spider->suitCount;
        SpiderSolver::Position position;
        for (std::size_t c = 0; c < position.columns.size(); ++c) {
            position.columns[c] = Codes(spider->columns[c]);
            position.faceDown[c] = FaceDownCount(spider->columns[c]);
        }
        // The rows go from the highest stock pile down, each pile's top card to the first
        // column.
        for (int pile = SpiderGame::kOpeningStockPile - 1; pile >= 0; --pile) {
            const Pile& stock = spider->stockPiles[static_cast<std::size_t>(pile)];
            // A pile whose row has been dealt is empty and adds nothing.
            if (stock.Count() != SpiderSolver::kRowCards) {
                continue;
            }
            std::array<int, SpiderSolver::kRowCards> row{};
            for (int i = 0; i < SpiderSolver::kRowCards; ++i) {
                // row[0] takes stock.cards[9], the top card, and row[9] takes stock.cards[0].
                row[static_cast<std::size_t>(i)] =
                    stock.cards[static_cast<std::size_t>(SpiderSolver::kRowCards - 1 - i)].code;
            }
            position.rows.push_back(row);
        }
        // Spider's position wants only the number of cleared suits, so each foundation in use
        // counts as one.
        for (const Pile& foundation : spider->foundations) {
            position.suitsHome += foundation.IsEmpty() ? 0 : 1;
        }
        question.search = SpiderSolver::Search(request, position);
        return question;
    }
    return std::nullopt;
}

}  // namespace quinterra
