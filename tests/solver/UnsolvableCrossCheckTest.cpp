/*
 * Checks the solver's unsolvable verdicts against a breadth-first search that takes nothing from
 * the solver but the deal itself. PlainDeal turns that deal into a Plain table, AutoPlay settles
 * it, and PlainWinnable expands tables through Moves, which settles each successor the same way.
 * Key strings tell tables apart, so one reached by several routes is expanded once. A verdict is
 * compared only if the search finishes within its limit; a search that grows too large says
 * nothing about the deal.
 */
#include "cards/Card.h"
#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikeRules.h"
#include "solver/KlondikeSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// A plain exhaustive search of Klondike, written apart from the solver from the game's rule
// functions: every move the player has, every empty column and every foundation card back on
// a column, the program's turns and safe cards after each move, and each table kept whole.
struct Plain {
    std::vector<std::vector<Card>> columns;
    std::vector<int> stock;  // the last card drawn first
    std::vector<int> waste;  // the last card on top
    std::vector<std::vector<Card>> home;  // by suit
    // Counted under Vegas scoring only, where it feeds MayRecycle; otherwise it stays 0, so tables
    // that differ just in passes through the stock share one key and the search can end.
    int recycles = 0;

    // Two tables must get the same key only if they are equal, or the search would drop one it
    // never tried. Column order counts, so tables that differ by swapped columns are searched
    // separately.
    std::string Key() const {
        std::string key;
        for (const auto& column : columns) {
            for (const Card& card : column) {
                // Face-up codes 0 to 51 become 1 to 52 and face-down ones 65 to 116, so the ranges
                // don't overlap and none reaches '|', which is 124 in ASCII.
                key += static_cast<char>(card.code + (card.faceDown != 0 ? 64 : 0) + 1);
            }
            key += '|';
        }
        for (int code : stock) {
            key += static_cast<char>(code + 1);
        }
        key += '|';
        for (int code : waste) {
            key += static_cast<char>(code + 1);
        }
        // A foundation holds one suit in rank order, so its size alone gives its cards. These four
        // characters and the recycle count have a fixed length and need no separator.
        for (const auto& pile : home) {
            key += static_cast<char>(pile.size() + 1);
        }
        key += static_cast<char>(recycles + 1);
        return key;
    }

    bool Won() const {
        std::size_t cards = 0;
        for (const auto& pile : home) {
            cards += pile.size();
        }
        return cards == kStandardDeckSize;
    }

    // An empty foundation answers a default Card, which the rule functions take as "no card
    // there".
    Card HomeTop(int suit) const {
        const auto& pile = home[static_cast<std::size_t>(suit)];
        return pile.empty() ? Card() : pile.back();
    }

    // Looks at the suit only, not the rank, so callers first check with FitsOnFoundation that the
    // card is the next of its suit. The spans merely view the piles in home and are used for this
    // one call.
    bool Safe(const Card& card) const {
        std::array<std::span<const Card>, 4> piles;
        for (int s = 0; s < 4; ++s) {
            piles[static_cast<std::size_t>(s)] = home[static_cast<std::size_t>(s)];
        }
        return IsNextCardSafe(piles, card.Suit());
    }

    // Repeats whole passes until one changes nothing, because a card sent home can uncover a
    // face-down card or let another card follow. It ends because each change turns a card up or
    // takes one off the table.
    void AutoPlay(std::int32_t drawCount) {
        for (bool moved = true; moved;) {
            moved = false;
            for (auto& column : columns) {
                if (!column.empty() && column.back().faceDown != 0) {
                    column.back().faceDown = 0;
                    moved = true;
                }
            }
            if (!waste.empty() && MayPlayWasteHome(drawCount, stock.empty())) {
                const Card card(waste.back());
                if (FitsOnFoundation(HomeTop(card.Suit()), card) && Safe(card)) {
                    home[card.Suit()].push_back(card);
                    waste.pop_back();
                    moved = true;
                }
            }
            // Each column's last card is face up by now, and a column gives up at most one card
            // per pass. A face-down card uncovered here waits for the next pass to turn it.
            for (auto& column : columns) {
                if (!column.empty()) {
                    const Card card = column.back();
                    if (FitsOnFoundation(HomeTop(card.Suit()), card) && Safe(card)) {
                        home[card.Suit()].push_back(Card(card.code));
                        column.pop_back();
                        moved = true;
                    }
                }
            }
        }
    }

    // Each move is made on a copy, so this table stays the common starting point. Successors may
    // repeat one another or earlier tables; PlainWinnable drops those by key.
    std::vector<Plain> Moves(std::int32_t drawCount, std::int32_t scoreSystem) const {
        std::vector<Plain> next;
        auto add = [&](Plain table) {
            table.AutoPlay(drawCount);
            next.push_back(std::move(table));
        };
        auto top = [](const std::vector<Card>& column) {
            return column.empty() ? Card() : column.back();
        };
        if (!waste.empty()) {
            const Card card(waste.back());
            if (FitsOnFoundation(HomeTop(card.Suit()), card)) {
                Plain table = *this;
                table.waste.pop_back();
                table.home[card.Suit()].push_back(card);
                add(table);
            }
            for (std::size_t to = 0; to < columns.size(); ++to) {
                if (FitsOnColumn(top(columns[to]), card)) {
                    Plain table = *this;
                    table.waste.pop_back();
                    table.columns[to].push_back(card);
                    add(table);
                }
            }
        }
        for (std::size_t from = 0; from < columns.size(); ++from) {
            const auto& column = columns[from];
            // Tries every starting card, so part of a run can move as well as the whole of it.
            for (int first = 0; first < static_cast<int>(column.size()); ++first) {
                if (!IsMovableRun(column, first)) {
                    continue;
                }
                const Card head = column[static_cast<std::size_t>(first)];
                if (first + 1 == static_cast<int>(column.size()) &&
                    FitsOnFoundation(HomeTop(head.Suit()), head)) {
                    Plain table = *this;
                    table.columns[from].pop_back();
                    table.home[head.Suit()].push_back(head);
                    add(table);
                }
                for (std::size_t to = 0; to < columns.size(); ++to) {
                    if (to != from && FitsOnColumn(top(columns[to]), head)) {
                        Plain table = *this;
                        // The cards are read from this table's column, not the copy's, so changing
                        // the copy leaves the iterators valid. With six cards and first = 4, two
                        // cards move and the resize keeps four.
                        table.columns[to].insert(table.columns[to].end(), column.begin() + first,
                                                 column.end());
                        table.columns[from].resize(static_cast<std::size_t>(first));
                        add(table);
                    }
                }
            }
        }
        // AutoPlay may send a returned card straight home again when it is safe there; the table
        // then has a known key and costs nothing more.
        for (int suit = 0; suit < 4; ++suit) {
            if (home[static_cast<std::size_t>(suit)].empty()) {
                continue;
            }
            for (std::size_t to = 0; to < columns.size(); ++to) {
                if (FitsOnColumn(top(columns[to]), HomeTop(suit))) {
                    Plain table = *this;
                    table.columns[to].push_back(HomeTop(suit));
                    table.home[static_cast<std::size_t>(suit)].pop_back();
                    add(table);
                }
            }
        }
        if (!stock.empty()) {
            Plain table = *this;
            // The count is fixed before the loop, since the stock shrinks as cards are drawn. The
            // last card drawn ends on top of the waste.
            for (int n = CardsToDraw(drawCount, static_cast<int>(stock.size())); n > 0; --n) {
                table.waste.push_back(table.stock.back());
                table.stock.pop_back();
            }
            add(table);
        } else if (!waste.empty() && MayRecycle(scoreSystem, drawCount, recycles)) {
            Plain table = *this;
            // Reversing restores the drawing order: stock {7, 8, 9} is drawn into waste {9, 8, 7},
            // and turning that over gives {7, 8, 9} again.
            table.stock.assign(waste.rbegin(), waste.rend());
            table.waste.clear();
            table.recycles += scoreSystem == kScoreVegas ? 1 : 0;
            add(table);
        }
        return next;
    }
};

// Whether some sequence of moves wins, trying every table reachable; nothing when there are more
// than most of them.
std::optional<bool> PlainWinnable(const Plain& start, std::int32_t drawCount,
                                  std::int32_t scoreSystem, std::size_t most) {
    std::set<std::string> seen{start.Key()};
    std::deque<Plain> open{start};
    while (!open.empty()) {
        const Plain table = std::move(open.front());
        open.pop_front();
        if (table.Won()) {
            return true;
        }
        for (Plain& next : table.Moves(drawCount, scoreSystem)) {
            if (seen.insert(next.Key()).second) {
                open.push_back(std::move(next));
            }
        }
        // Tested after a table's successors are all recorded, so seen can pass the limit by a few.
        // A win still waiting in the queue then counts as undecided, not as a loss.
        if (seen.size() > most) {
            return std::nullopt;
        }
    }
    // Reached only with the queue empty, when every reachable table has been looked at without a
    // win.
    return false;
}

Plain PlainDeal(int number) {
    const KlondikeSolver::Position deal = KlondikeSolver::Deal(number);
    Plain plain;
    // HomeTop and Key rely on a pile for each suit, even while it is empty.
    plain.home.resize(4);
    for (std::size_t c = 0; c < deal.columns.size(); ++c) {
        plain.columns.emplace_back();
        for (std::size_t i = 0; i < deal.columns[c].size(); ++i) {
            // faceDown[c] counts from the start of the column: with 3, cards 0 to 2 lie face down
            // and the rest face up.
            plain.columns.back().emplace_back(deal.columns[c][i],
                                              static_cast<int>(i) < deal.faceDown[c] ? 1 : 0);
        }
    }
    plain.stock = deal.stock;
    return plain;
}

// The deals the solver proves unsolvable are so by an exhaustive search of every table they
// reach (where that search stays small), under each way the stock is played.
TEST(UnsolvableCrossCheckTest, UnsolvableDealsReachNoWin) {
    struct Options {
        std::int32_t drawCount;
        std::int32_t scoreSystem;
    };
    for (const Options& options : {Options{kDrawThree, kScoreVegas}, Options{kDrawOne, kScoreVegas},
                                   Options{kDrawThree, kScoreStandard}}) {
        SolveRequest request;
        request.game = SolveRequest::Game::Klondike;
        request.drawCount = options.drawCount;
        request.scoreSystem = options.scoreSystem;
        // The deals proved unsolvable soon are the ones small enough.
        request.maxPositions = 20'000;
        int checked = 0;
        for (int number = 1; number <= 100; ++number) {
            request.number = number;
            if (KlondikeSolver::Solve(request).outcome != SolveOutcome::Unsolvable) {
                continue;
            }
            Plain start = PlainDeal(number);
            // Settles the opening table as Moves does every later one, so that the search starts
            // from a table the player would see.
            start.AutoPlay(options.drawCount);
            const auto winnable =
                PlainWinnable(start, options.drawCount, options.scoreSystem, 100'000);
            if (winnable) {
                EXPECT_FALSE(*winnable) << "deal " << number << " draw " << options.drawCount
                                        << " scoring " << options.scoreSystem;
                ++checked;
            }
        }
        // Enough deals were small enough to be put to the test.
        EXPECT_GE(checked, 2) << "draw " << options.drawCount;
    }
}

}  // namespace
}  // namespace quinterra
