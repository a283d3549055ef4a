/*
 * Runs a player's hint question from asking to answer and words the result as an English sentence.
 * Asking records the game and a deadline; each later step waits until the cards are at rest, then
 * starts a search and keeps a copy of the table, and from there on compares the table with that
 * copy before searching another slice. A changed table or another game closes the question without
 * a word, while a finished search or a passed deadline closes it with a text. The naming helpers
 * look piles up in the live game, so the move they describe must be one that has not been made
 * yet.
 */
#include "solver/HintRequest.h"

#include "cards/Pile.h"
#include "freecell/FreeCellPileIds.h"
#include "game/Game.h"
#include "klondike/KlondikePileIds.h"
#include "solver/TableSearch.h"
#include "spider/SpiderPileIds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quinterra {
namespace {

// The figure here repeats kAnswerMilliseconds, so the two must change together.
constexpr std::string_view kNoAnswer = "No answer within 3 seconds.";

std::string CardName(int code) {
    static constexpr std::array<std::string_view, kCardsPerSuit> kRanks = {
        "ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
    static constexpr std::array<std::string_view, 4> kSuits = {"spades", "clubs", "hearts",
                                                               "diamonds"};
    const Card card(code);
    return "the " + std::string(kRanks[static_cast<std::size_t>(card.Rank())]) + " of " +
           std::string(kSuits[card.Suit()]);
}

// Returns null when no resting pile has the id; floating piles are passed over even if theirs
// matches.
const Pile* PileWithId(const Game& game, std::uint32_t id) {
    for (const Pile* pile : game.Piles()) {
        if (pile != nullptr && !pile->floating && pile->id == id) {
            return pile;
        }
    }
    return nullptr;
}

// Spider deals two decks, so a card's name alone may fit eight cards: its column says which.
std::string SpiderColumn(std::uint32_t id) {
    const auto index = static_cast<int>(id & spider::kIndexMask);
    constexpr int kPerRow = spider::kColumnCount / 2;
    return " in column " + std::to_string(index % kPerRow + 1) + " of the " +
           (index < kPerRow ? "top" : "bottom") + " row";
}

// The count includes the named card itself: 3 gives "and the 2 cards on it", 1 adds nothing.
std::string CardsLifted(int count) {
    if (count <= 1) {
        return {};
    }
    if (count == 2) {
        return " and the card on it";
    }
    return " and the " + std::to_string(count - 1) + " cards on it";
}

std::string PressName(const Game& game, const SolveRequest& request, const SolverMove& move) {
    if (request.game == SolveRequest::Game::Spider) {
        return "deal a row";
    }
    const Pile* pile = PileWithId(game, move.from);
    if (move.from != kStockId) {
        return "turn over the face-down card in column " +
               std::to_string((move.from & ~kColumnKind) + 1);
    }
    // A draw takes no more than the stock holds: with 2 cards left and a draw count of 3 the text
    // says "two cards". The draw count must not exceed 3, the size of kCounts.
    const int cards = pile == nullptr ? 0 : std::min(pile->Count(), request.drawCount);
    if (cards == 0) {
        return "turn the stock";
    }
    static constexpr std::array<std::string_view, 3> kCounts = {"a card", "two cards",
                                                                "three cards"};
    return std::string(kCounts[static_cast<std::size_t>(cards - 1)]) + " from the stock";
}

std::string DragName(const Game& game, const SolveRequest& request, const SolverMove& move) {
    const bool spider = request.game == SolveRequest::Game::Spider;
    std::string text = CardName(move.card) + CardsLifted(move.count);
    if (move.fromAnyOfKind) {
        text += " from its foundation";
    } else if (spider) {
        text += SpiderColumn(move.from);
    }
    if (move.toAnyOfKind) {
        return text + " to its foundation";
    }
    if (request.game == SolveRequest::Game::FreeCell && (move.to & freecell::kFreeCellKind) != 0) {
        return text + " to a free cell";
    }
    const Pile* target = PileWithId(game, move.to);
    // A pile that is not found reads as an empty column too.
    if (target == nullptr || target->IsEmpty()) {
        return text + " to an empty column";
    }
    text += " onto " + CardName(target->cards.back().code);
    return spider ? text + SpiderColumn(move.to) : text;
}

}  // namespace

HintRequest::HintRequest(std::uint64_t slicePositions, std::uint64_t maxPositions)
    : slicePositions_(slicePositions), maxPositions_(maxPositions) {}

void HintRequest::Ask(const Game& game, std::uint32_t now) {
    Cancel();
    game_ = &game;
    deadline_ = now + kAnswerMilliseconds;
}

void HintRequest::Cancel() {
    game_ = nullptr;
    table_.clear();
    search_.reset();
}

std::optional<std::string> HintRequest::Step(const Game* game, bool holdingCards,
                                             std::uint32_t now) {
    if (game_ == nullptr) {
        return std::nullopt;
    }
    // This must come before game is used, since it also catches a null game.
    if (game != game_) {
        Cancel();
        return std::nullopt;
    }
    const auto late = [this] {
        Cancel();
        return std::string(kNoAnswer);
    };
    // The signed difference keeps the test right when the clock wraps. Asked at 4294967000, the
    // deadline wraps to 2704; at 4294967290 the difference is -2710, so time is not yet up.
    const bool timeUp = static_cast<std::int32_t>(now - deadline_) >= 0;
    // Cards in flight or in the player's hand are no table to search yet, nor a move made.
    if (game->IsBusy() || holdingCards) {
        return timeUp ? std::optional(late()) : std::nullopt;
    }
    if (!search_) {
        if (!game->InProgress()) {
            // An empty table before the first deal holds no cards to win.
            const bool won = game->DealNumber() >= 0 && game->IsWon();
            Cancel();
            return std::string(won ? "This game is won." : "No game is in progress.");
        }
        std::optional<TableSearch::Question> question = TableSearch::Of(*game, maxPositions_);
        if (!question) {
            Cancel();
            return std::nullopt;
        }
        request_ = question->request;
        search_ = std::move(question->search);
        // Copied in the same step that starts the search, so the two describe the same table.
        table_ = CardsOf(*game);
    } else if (CardsOf(*game) != table_) {
        Cancel();
        return std::nullopt;
    }
    // Tested after the table comparison, so a question the player has overtaken ends silently even
    // when it is late.
    if (timeUp) {
        return late();
    }
    if (!search_->Step(slicePositions_)) {
        return std::nullopt;
    }
    // Result() refers into the search, which Cancel destroys, so the text is built first.
    std::string answer = Answer(*game, request_, search_->Result());
    Cancel();
    return answer;
}

std::string HintRequest::Answer(const Game& game, const SolveRequest& request,
                                SolveResult& result) {
    std::string text;
    switch (result.outcome) {
        case SolveOutcome::GaveUp:
            return std::string(kNoAnswer);
        case SolveOutcome::Unsolvable:
            text = "This game can no longer be won.";
            break;
        case SolveOutcome::Solved:
            text = "This game can still be won.";
            // A solution without moves leaves nothing to suggest, and front() needs at least one.
            if (!result.moves.empty()) {
                const SolverMove& move = result.moves.front();
                text += " Next: " +
                        (move.kind == SolverMove::Kind::Press ? PressName(game, request, move)
                                                              : DragName(game, request, move)) +
                        ".";
            }
            break;
    }
    if (request.game != SolveRequest::Game::FreeCell) {
        text += "\nThe answer knows the cards that lie face down.";
    }
    return text;
}

// Pile ids go in with the cards, so a card that merely changes piles makes the copies differ.
HintRequest::TableCards HintRequest::CardsOf(const Game& game) {
    TableCards cards;
    for (const Pile* pile : game.Piles()) {
        if (pile != nullptr && !pile->floating) {
            cards.emplace_back(pile->id, pile->cards);
        }
    }
    return cards;
}

}  // namespace quinterra
