#include "solver/SpiderSolver.h"

#include "cards/Card.h"
#include "cards/Decks.h"
#include "cards/Pile.h"
#include "solver/DepthFirstSearch.h"
#include "solver/PackedColumns.h"
#include "solver/PositionHash.h"
#include "spider/SpiderPileIds.h"
#include "spider/SpiderRules.h"

#include <cassert>

namespace quinterra {

namespace {

constexpr int kColumns = spider::kColumnCount;
constexpr int kCards = 2 * kStandardDeckSize;
constexpr int kRows = 5;
constexpr int kRowCards = kColumns;
constexpr int kOpeningCards = kCards - kRows * kRowCards;
// Five face-down cards and six runs of king down to ace: the opening card's and one on each
// card a row brings, since only a card one rank lower goes on a column's top.
constexpr int kLongestColumn = 5 + 6 * kCardsPerSuit;

// The game's rules, asked once of every pair of cards and kept as a table for the search.
struct Rules {
    // Whether card, face up on below (face up too), continues its same-suit run.
    bool follows[kStandardDeckSize][kStandardDeckSize]{};
    // Whether a run whose bottom card is card may go on a column whose top is top.
    bool accepts[kStandardDeckSize][kStandardDeckSize]{};

    Rules() {
        for (int below = 0; below < kStandardDeckSize; ++below) {
            for (int card = 0; card < kStandardDeckSize; ++card) {
                const Card pair[] = {Card(below), Card(card)};
                follows[below][card] = FindRunStart(pair) == 0;
                accepts[below][card] = AcceptsRun(std::span<const Card>(pair, 1), Card(card));
            }
        }
    }
};

const Rules& TheRules() {
    static const Rules rules;
    return rules;
}

struct State {
    std::array<std::uint8_t, kCards> cards{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> faceDown{};
    std::uint8_t rowsLeft = 0;
    std::uint8_t suitsHome = 0;
};

struct Table {
    std::array<std::array<std::uint8_t, kLongestColumn>, kColumns> column{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> faceDown{};
    std::uint8_t rowsLeft = 0;
    std::uint8_t suitsHome = 0;

    Table() = default;
    explicit Table(const State& state)
        : length(state.length),
          faceDown(state.faceDown),
          rowsLeft(state.rowsLeft),
          suitsHome(state.suitsHome) {
        UnpackColumns(state.cards, length, column);
    }

    State Pack() const {
        State state;
        PackColumns(column, length, state.cards);
        state.length = length;
        state.faceDown = faceDown;
        state.rowsLeft = rowsLeft;
        state.suitsHome = suitsHome;
        return state;
    }

    void Push(int c, int code) {
        assert(length[c] < kLongestColumn);
        column[c][length[c]++] = static_cast<std::uint8_t>(code);
    }

    // The length of the same-suit run on top of column c.
    int RunLength(int c) const {
        const int n = length[c];
        int run = n > faceDown[c] ? 1 : 0;
        while (run > 0 && n - run - 1 >= faceDown[c] &&
               TheRules().follows[column[c][n - run - 1]][column[c][n - run]]) {
            ++run;
        }
        return run;
    }

    // Asked of the game's own test only when a run of thirteen lies on top.
    bool EndsWithCompletedSuit(int c) const {
        if (RunLength(c) < kCardsPerSuit) {
            return false;
        }
        std::vector<Card> cards;
        for (int i = 0; i < length[c]; ++i) {
            cards.emplace_back(column[c][i], i < faceDown[c] ? 1 : 0);
        }
        return quinterra::EndsWithCompletedSuit(cards);
    }

    // The program's automatic play: face-down tops turned and completed suits cleared, until
    // neither is left.
    void AutoPlay() {
        for (bool moved = true; moved;) {
            moved = false;
            for (int c = 0; c < kColumns; ++c) {
                if (length[c] > 0 && faceDown[c] == length[c]) {
                    --faceDown[c];
                    moved = true;
                }
            }
            for (int c = 0; c < kColumns; ++c) {
                if (EndsWithCompletedSuit(c)) {
                    length[c] = static_cast<std::uint8_t>(length[c] - kCardsPerSuit);
                    ++suitsHome;
                    moved = true;
                }
            }
        }
    }

    bool MayDealRow() const {
        std::array<int, kColumns> counts{};
        std::copy(length.begin(), length.end(), counts.begin());
        return rowsLeft > 0 && quinterra::MayDealRow(counts);
    }
};

// Spider's runs are long (at one suit every fitting card continues one), so a search that tries
// every move splits them at every card and spends its budget on lines past the greatest depth:
// the attempts that try only the promising moves get all but 1/64 of the budget, and the last,
// which tries every move and alone may prove a deal unsolvable, what is left.
constexpr int kRestarts = 6;

std::uint32_t ColumnId(int c) {
    return spider::kColumnKind | static_cast<std::uint32_t>(c);
}

class SpiderDomain {
public:
    using State = quinterra::State;
    using Step = FoldedSuccessor<State>;

    SpiderDomain(int suitCount, const std::array<std::array<std::uint8_t, kRowCards>, kRows>& rows)
        : rows_(rows),
          // With one or two suits a break between runs is mended by a fitting card more often
          // than a card is turned, and an empty column opens more: the search follows them
          // first. With four, mending breaks weighs no more than turning cards.
          breakWeight_(suitCount < 4 ? 8 : 4),
          emptyColumnWeight_(suitCount < 4 ? 8 : 4),
          // At one suit every card one rank lower continues a run, so a part of a run lifted
          // onto another card of the rank it lay on gains nothing that lifting the whole run
          // would not: such moves are left to the thorough attempt. With more suits a split
          // may gather the cards of one suit, and is kept.
          splitsRuns_(suitCount > 1) {}

    void Expand(const State& state, bool thorough, int /*attempt*/, std::vector<Step>& out) const {
        const Table table(state);
        const Rules& rules = TheRules();
        auto add = [&out](Table next, const SolverMove& move) {
            next.AutoPlay();
            out.push_back({next.Pack(), move, 0});
        };
        // Empty columns are alike, and a whole column moved to one only swaps two columns, once
        // the stock is dealt; before that each takes a row card of its own.
        const bool alike = table.rowsLeft == 0;
        int firstEmpty = -1;
        for (int c = 0; c < kColumns && firstEmpty < 0; ++c) {
            firstEmpty = table.length[c] == 0 ? c : -1;
        }
        for (int from = 0; from < kColumns; ++from) {
            const int length = table.length[from];
            const int run = table.RunLength(from);
            const auto& cards = table.column[from];
            for (int count = 1; count <= run; ++count) {
                const int first = length - count;
                const int bottom = cards[first];
                for (int to = 0; to < kColumns; ++to) {
                    if (to == from) {
                        continue;
                    }
                    const bool empty = table.length[to] == 0;
                    if (empty) {
                        if (alike && (to != firstEmpty || first == 0)) {
                            continue;
                        }
                    } else {
                        const int top = table.column[to][table.length[to] - 1];
                        if (!rules.accepts[top][bottom]) {
                            continue;
                        }
                    }
                    if (!thorough && !Promising(table, from, count, to, splitsRuns_)) {
                        continue;
                    }
                    Table next = table;
                    for (int i = first; i < length; ++i) {
                        next.Push(to, cards[i]);
                    }
                    next.length[from] = static_cast<std::uint8_t>(first);
                    add(next, SolverMove::Drag(ColumnId(from), count, bottom, ColumnId(to)));
                }
            }
        }
        if (table.MayDealRow()) {
            Table next = table;
            const auto& row = rows_[static_cast<std::size_t>(kRows - next.rowsLeft)];
            for (int c = 0; c < kColumns; ++c) {
                next.Push(c, row[static_cast<std::size_t>(c)]);
            }
            --next.rowsLeft;
            add(next, SolverMove::Press(spider::kStockKind |
                                        static_cast<std::uint32_t>(table.rowsLeft - 1)));
        }
    }

    // A move that turns a card, empties a column, lengthens a same-suit run (by a part of a run
    // only if splitsRuns) or lifts a run off a card it does not fit on; the others only move a
    // run between two cards it fits as well.
    static bool Promising(const Table& table, int from, int count, int to, bool splitsRuns) {
        const Rules& rules = TheRules();
        const int first = table.length[from] - count;
        if (first == table.faceDown[from]) {
            return true;
        }
        const int bottom = table.column[from][first];
        const int below = table.column[from][first - 1];
        const bool splitsRun = rules.follows[below][bottom];
        if (table.length[to] == 0) {
            return !splitsRun;
        }
        const int top = table.column[to][table.length[to] - 1];
        if (rules.follows[top][bottom]) {
            if (splitsRun && !splitsRuns) {
                return false;
            }
            const int before = splitsRun ? table.RunLength(from) : count;
            return table.RunLength(to) + count > before;
        }
        return !splitsRun && !rules.accepts[below][bottom];
    }

    // Columns are interchangeable once the stock is dealt, and the hash then adds up theirs in
    // any order; until then each row card goes to a column of its own, and so the hash tells
    // the columns apart.
    std::uint64_t Hash(const State& state) const {
        std::uint64_t columns = 0;
        int next = 0;
        for (int c = 0; c < kColumns; ++c) {
            const std::uint64_t place = state.rowsLeft > 0 ? (c + 1) * 0x9E3779B97F4A7C15ull : 0;
            columns += MixHash(HashBytes(state.cards.data() + next, state.length[c]) +
                               state.faceDown[c] * 0x51ull + place);
            next += state.length[c];
        }
        return MixHash(columns ^ (std::uint64_t{state.rowsLeft} << 56) ^
                       (std::uint64_t{state.suitsHome} << 48));
    }

    // Cards still out, the face-down ones and the breaks between runs weighing most.
    int Priority(const State& state) const {
        const Table table(state);
        int hidden = 0;
        int breaks = 0;
        int emptyColumns = 0;
        for (int c = 0; c < kColumns; ++c) {
            hidden += table.faceDown[c];
            emptyColumns += table.length[c] == 0 ? 1 : 0;
            for (int i = table.faceDown[c] + 1; i < table.length[c]; ++i) {
                if (!TheRules().follows[table.column[c][i - 1]][table.column[c][i]]) {
                    ++breaks;
                }
            }
        }
        return (kSuitCount - state.suitsHome) * kSuitWeight + hidden * kHiddenWeight +
               breaks * breakWeight_ + state.rowsLeft * kRowWeight -
               emptyColumns * emptyColumnWeight_;
    }

    bool IsWon(const State& state) const { return state.suitsHome == kSuitCount; }

    void Unfold(const State&, const Step& step, SolveResult& result) const {
        result.moves.push_back(step.move);
        result.tables.push_back(Snapshot(step.state));
    }

    static TableSnapshot Snapshot(const State& state) {
        const Table table(state);
        TableSnapshot snapshot;
        for (int c = 0; c < kColumns; ++c) {
            snapshot.piles.push_back(
                {ColumnId(c), std::vector<int>(table.column[c].begin(),
                                               table.column[c].begin() + table.length[c])});
        }
        snapshot.cardsHome = state.suitsHome * kCardsPerSuit;
        return snapshot;
    }

private:
    static constexpr int kSuitCount = kCards / kCardsPerSuit;
    static constexpr int kSuitWeight = 30;
    static constexpr int kHiddenWeight = 6;
    static constexpr int kRowWeight = 10;

    std::array<std::array<std::uint8_t, kRowCards>, kRows> rows_;
    int breakWeight_;
    int emptyColumnWeight_;
    bool splitsRuns_;
};

// The search and the rules it follows, kept together for a search run a slice at a time.
class SpiderSearch : public PositionSearch {
public:
    SpiderSearch(const SolveRequest& request, const SpiderDomain& domain, const State& start)
        : domain_(domain), search_(domain_, request.maxPositions, kRestarts) {
        search_.Start(start);
    }
    bool Step(std::uint64_t slice) override { return search_.Step(slice); }
    SolveResult& Result() override { return search_.Result(); }

private:
    SpiderDomain domain_;
    DepthFirstSearch<SpiderDomain> search_;
};

// The rows still to deal, the next one first, and the table.
std::pair<SpiderDomain, State> Prepare(int suitCount, const SpiderSolver::Position& position) {
    std::array<std::array<std::uint8_t, kRowCards>, kRows> rows{};
    const auto rowsLeft = static_cast<int>(position.rows.size());
    for (int r = 0; r < rowsLeft; ++r) {
        for (int c = 0; c < kRowCards; ++c) {
            rows[static_cast<std::size_t>(kRows - rowsLeft + r)][static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(
                    position.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    Table table;
    for (int c = 0; c < kColumns; ++c) {
        for (int code : position.columns[static_cast<std::size_t>(c)]) {
            table.Push(c, code);
        }
        table.faceDown[c] = static_cast<std::uint8_t>(position.faceDown[static_cast<std::size_t>(c)]);
    }
    table.rowsLeft = static_cast<std::uint8_t>(rowsLeft);
    table.suitsHome = static_cast<std::uint8_t>(position.suitsHome);
    return {SpiderDomain(suitCount, rows), table.Pack()};
}

}  // namespace

SpiderSolver::Position SpiderSolver::Deal(int suitCount, int number) {
    Pile deck;
    FillSpiderDeck(deck, suitCount, number);
    Position position;
    // Each stock pile takes ten cards off the top of the deck, the first pile first; the rows
    // are dealt from the last pile back, each pile's top card to the first column.
    position.rows.resize(kRows);
    int top = deck.Count() - 1;
    for (int pile = 0; pile < kRows; ++pile) {
        std::array<int, kRowCards> cards{};
        for (int i = kRowCards - 1; i >= 0; --i) {
            cards[static_cast<std::size_t>(i)] = deck.cards[static_cast<std::size_t>(top--)].code;
        }
        // Dealt from the pile's top card: reversed order of how they lie in the pile.
        for (int i = 0; i < kRowCards; ++i) {
            position.rows[static_cast<std::size_t>(kRows - 1 - pile)][static_cast<std::size_t>(i)] =
                cards[static_cast<std::size_t>(kRowCards - 1 - i)];
        }
    }
    // The rest go to the opening pile reversed, so the deck's bottom card lies on its top; the
    // opening deal gives its top card to the first column and so on round the columns.
    for (int i = 0; i < kOpeningCards; ++i) {
        position.columns[static_cast<std::size_t>(i % kColumns)].push_back(
            deck.cards[static_cast<std::size_t>(i)].code);
    }
    for (int c = 0; c < kColumns; ++c) {
        position.faceDown[static_cast<std::size_t>(c)] =
            static_cast<int>(position.columns[static_cast<std::size_t>(c)].size()) - 1;
    }
    return position;
}

std::unique_ptr<PositionSearch> SpiderSolver::Search(const SolveRequest& request,
                                                     const Position& start) {
    auto [domain, state] = Prepare(request.suitCount, start);
    return std::make_unique<SpiderSearch>(request, domain, state);
}

SolveResult SpiderSolver::Solve(const SolveRequest& request) {
    auto [domain, state] = Prepare(request.suitCount, Deal(request.suitCount, request.number));
    Table table(state);
    table.AutoPlay();
    DepthFirstSearch<SpiderDomain> search(domain, request.maxPositions, kRestarts);
    return search.Run(table.Pack());
}

}  // namespace quinterra
