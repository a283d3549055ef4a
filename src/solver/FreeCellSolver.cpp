/*
 * Looks for a winning line from a FreeCell position by giving BestFirstSearch the moves, a hash
 * and a score. Positions are stored packed as State and unpacked into a Table to make moves or to
 * score them. After each move the safe cards go home by themselves, and tables that are then lost
 * are dropped. The start goes through the same automatic play, so the search sees settled tables
 * only. Solve runs the search to its end in one call, while Search returns an object to be stepped
 * a slice at a time.
 */
#include "solver/FreeCellSolver.h"

#include "cards/Card.h"
#include "cards/CardRules.h"
#include "cards/Decks.h"
#include "cards/Pile.h"
#include "freecell/FreeCellPileIds.h"
#include "freecell/FreeCellRules.h"
#include "solver/BestFirstSearch.h"
#include "solver/PackedColumns.h"
#include "solver/PositionHash.h"

#include <cassert>

namespace quinterra {

namespace {

constexpr int kColumns = FreeCellSolver::kColumns;
constexpr int kCells = FreeCellSolver::kFreeCells;
constexpr int kSuits = 4;
// Marks an empty free cell. Card codes run from 0 to 51, so the value cannot be mistaken for a
// card.
constexpr std::uint8_t kNone = 0xFF;
// The dealt cards under a run of king down to two.
constexpr int kLongestColumn = 24;

// Codes are grouped by suit, thirteen to each: code 30 has rank 30 % 13 = 4 and suit 30 / 13 = 2.
// Rank 0 is the ace.
int RankOf(int code) {
    return code % kCardsPerSuit;
}
int SuitOf(int code) {
    return code / kCardsPerSuit;
}

// The game's rules, asked once of every case and kept as tables for the search.
struct Rules {
    // The first index is the card already lying in the column, the second the card to be put on
    // it; swapped, they ask a different question.
    bool goesOn[kStandardDeckSize][kStandardDeckSize]{};
    // Indexed by the number of empty free cells, then of empty columns. Each size is one more than
    // the count, so that both none and all have an entry.
    int moveLimit[kCells + 1][kColumns + 1]{};
    // Whether the next card of suit s goes home by itself, by the heights of all four suits.
    bool safe[kSuits][kCardsPerSuit + 1][kCardsPerSuit + 1][kCardsPerSuit + 1][kCardsPerSuit + 1]{};

    Rules() {
        for (int top = 0; top < kStandardDeckSize; ++top) {
            for (int card = 0; card < kStandardDeckSize; ++card) {
                goesOn[top][card] = FollowsOtherColourDown(Card(top), Card(card));
            }
        }
        for (int f = 0; f <= kCells; ++f) {
            for (int e = 0; e <= kColumns; ++e) {
                moveLimit[f][e] = MoveLimit(f, e);
            }
        }
        // Heights run from 0 to 13, so each suit gets 14 x 14 x 14 x 14 = 38,416 entries.
        // Combinations no game reaches are filled too, which lets IsSafe in Table index straight
        // by the four heights.
        std::array<int, kSuits> h{};
        for (h[0] = 0; h[0] <= kCardsPerSuit; ++h[0]) {
            for (h[1] = 0; h[1] <= kCardsPerSuit; ++h[1]) {
                for (h[2] = 0; h[2] <= kCardsPerSuit; ++h[2]) {
                    for (h[3] = 0; h[3] <= kCardsPerSuit; ++h[3]) {
                        for (int s = 0; s < kSuits; ++s) {
                            safe[s][h[0]][h[1]][h[2]][h[3]] = IsSafe(s, h);
                        }
                    }
                }
            }
        }
    }

    // An empty foundation takes any ace; a full one wants nothing.
    static bool IsSafe(int suit, const std::array<int, kSuits>& heights) {
        const int height = heights[static_cast<std::size_t>(suit)];
        if (height == 0) {
            return true;
        }
        if (height == kCardsPerSuit) {
            return false;
        }
        std::array<FoundationLevel, 3> others;
        std::size_t next = 0;
        for (int s = 0; s < kSuits; ++s) {
            if (s != suit) {
                const int count = heights[static_cast<std::size_t>(s)];
                // The colour is read from the suit's ace, as all cards of a suit share it. An
                // empty foundation is passed as not red, with a count of 0.
                others[next++] = {count, count > 0 && Card(s * kCardsPerSuit).IsRed()};
            }
        }
        // The rule is asked about the card now on top of the foundation, not the one about to go
        // there: suit 1 at height 5 gives code 13 + 5 - 1 = 17. Height 0 has returned above; here
        // it would give a card of the suit before.
        const Card top(suit * kCardsPerSuit + height - 1);
        return IsSafeToPlayHome(top.Rank(), top.IsRed(), others);
    }
};

// The tables are built on the first call and shared from then on; the language makes that first
// construction happen once even when threads call together.
const Rules& TheRules() {
    static const Rules rules;
    return rules;
}

// A position as the search keeps it: the columns' cards one after the other.
struct State {
    // Where a column begins follows from the lengths before it: column 2 starts at length[0] +
    // length[1]. Bytes past the sum of all lengths carry no meaning, and Hash does not read them.
    std::array<std::uint8_t, kStandardDeckSize> cards{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kCells> cells{kNone, kNone, kNone, kNone};
    std::array<std::uint8_t, kSuits> home{};
};

// The same position laid out for making moves.
struct Table {
    std::array<std::array<std::uint8_t, kLongestColumn>, kColumns> column{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kCells> cells{};
    std::array<std::uint8_t, kSuits> home{};

    explicit Table(const State& state)
        : length(state.length), cells(state.cells), home(state.home) {
        UnpackColumns(state.cards, length, column);
    }

    State Pack() const {
        State state;
        PackColumns(column, length, state.cards);
        state.length = length;
        state.cells = cells;
        state.home = home;
        return state;
    }

    // Answers -1 for an empty column. That is no index into goesOn, so callers test the length or
    // the sign first.
    int Top(int c) const { return length[c] == 0 ? -1 : column[c][length[c] - 1]; }
    void Push(int c, int code) {
        assert(length[c] < kLongestColumn);
        column[c][length[c]++] = static_cast<std::uint8_t>(code);
    }

    // A foundation's height equals the rank of the card it takes next: at height 3 it wants rank
    // 3, the four.
    bool GoesHome(int code) const { return home[SuitOf(code)] == RankOf(code); }
    // The table answers for the next card of the suit, whichever card of it is passed, so the
    // answer counts only where GoesHome(code) holds as well.
    bool IsSafe(int code) const {
        return TheRules().safe[SuitOf(code)][home[0]][home[1]][home[2]][home[3]];
    }

    // The program's automatic play: safe cards go home until none is left.
    void PlaySafeCards() {
        // A card gone home can uncover another or make one safe that was not, even in a pile
        // already looked at, so the passes repeat until one moves nothing. Each earlier pass
        // raises a foundation, which bounds their number.
        for (bool moved = true; moved;) {
            moved = false;
            for (std::uint8_t& cell : cells) {
                if (cell != kNone && GoesHome(cell) && IsSafe(cell)) {
                    ++home[SuitOf(cell)];
                    cell = kNone;
                    moved = true;
                }
            }
            for (int c = 0; c < kColumns; ++c) {
                const int top = Top(c);
                if (top >= 0 && GoesHome(top) && IsSafe(top)) {
                    ++home[SuitOf(top)];
                    // Shortening the column is all it takes to remove its top card; the byte left
                    // behind is ignored and is overwritten by the next Push.
                    --length[c];
                    moved = true;
                }
            }
        }
    }

    bool IsWon() const { return home[0] + home[1] + home[2] + home[3] == kStandardDeckSize; }

    bool FitsAnywhere(int code) const {
        if (GoesHome(code)) {
            return true;
        }
        for (int c = 0; c < kColumns; ++c) {
            if (length[c] == 0 || TheRules().goesOn[Top(c)][code]) {
                return true;
            }
        }
        for (std::uint8_t cell : cells) {
            if (cell == kNone) {
                return true;
            }
        }
        return false;
    }

    // Where the program declares the game lost: no empty place and no top card that fits.
    bool IsLost() const {
        if (IsWon()) {
            return false;
        }
        // Only the cards in the free cells and on top of the columns can move, so testing those is
        // enough. One empty cell or column already means a move is left.
        for (std::uint8_t cell : cells) {
            if (cell == kNone || FitsAnywhere(cell)) {
                return false;
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            if (length[c] == 0 || FitsAnywhere(Top(c))) {
                return false;
            }
        }
        return true;
    }
};

// The index is or-ed into the pile kind, so the kind must leave the low bits that hold it clear.
std::uint32_t ColumnId(int c) {
    return freecell::kColumnKind | static_cast<std::uint32_t>(c);
}
std::uint32_t CellId(int c) {
    return freecell::kFreeCellKind | static_cast<std::uint32_t>(c);
}

// The rules in the form BestFirstSearch asks for. It has no data of its own, but the search keeps
// a reference to it, so it must outlive the search.
class FreeCellDomain {
public:
    using State = quinterra::State;

    // Appends the settled table after each candidate move to out, which the search clears
    // beforehand. Each move is made on a fresh copy of table, so the moves do not affect one
    // another. Of several empty cells or empty columns only the first is used as a target, because
    // Hash treats the others as the same position.
    void Expand(const State& state, std::vector<Successor<State>>& out) const {
        const Table table(state);
        const Rules& rules = TheRules();
        int freeCells = 0;
        int firstFreeCell = -1;
        for (int i = 0; i < kCells; ++i) {
            if (table.cells[i] == kNone) {
                ++freeCells;
                firstFreeCell = firstFreeCell < 0 ? i : firstFreeCell;
            }
        }
        int emptyColumns = 0;
        int firstEmptyColumn = -1;
        for (int c = 0; c < kColumns; ++c) {
            if (table.length[c] == 0) {
                ++emptyColumns;
                firstEmptyColumn = firstEmptyColumn < 0 ? c : firstEmptyColumn;
            }
        }
        const int limit = rules.moveLimit[freeCells][emptyColumns];
        // Takes its table by value and settles it. The recorded move is the player's alone; cards
        // that go home after it show only in the packed state.
        auto add = [&out](Table next, const SolverMove& move) {
            next.PlaySafeCards();
            if (!next.IsLost()) {
                out.push_back({next.Pack(), move});
            }
        };

        // Runs between columns, and single cards to a free cell or home.
        for (int from = 0; from < kColumns; ++from) {
            const int length = table.length[from];
            if (length == 0) {
                continue;
            }
            // Counts the cards at the column's end that lie in sequence: with a black 9, red 8 and
            // black 7 on top of a card the 9 does not follow, run becomes 3. The test run < length
            // comes first, since at the bottom card the index length - run - 1 would be -1.
            const auto& cards = table.column[from];
            int run = 1;
            while (run < length && rules.goesOn[cards[length - run - 1]][cards[length - run]]) {
                ++run;
            }
            const int movable = std::min(run, limit);
            for (int to = 0; to < kColumns; ++to) {
                if (to == from || table.length[to] == 0) {
                    continue;
                }
                const int top = table.Top(to);
                // Ranks in a run fall by one from card to card, so at most one count fits a given
                // top card and the loop can stop there. For a run of black 9, red 8, black 7, red
                // 6 and a red 8 as target, count 1 fails and count 2 moves the 7 and the 6.
                for (int count = 1; count <= movable; ++count) {
                    const int bottom = cards[length - count];
                    if (rules.goesOn[top][bottom]) {
                        Table next = table;
                        MoveRun(next, from, to, count);
                        add(next, SolverMove::Drag(ColumnId(from), count, bottom, ColumnId(to)));
                        break;
                    }
                }
            }
            // Any card may start an empty column, so every count up to the limit is a move of its
            // own. A column of 3 cards, all in sequence, offers counts 1 and 2 if the limit
            // allows.
            if (firstEmptyColumn >= 0) {
                // A whole column moved to an empty one is the same position again.
                for (int count = 1; count <= std::min(movable, length - 1); ++count) {
                    Table next = table;
                    MoveRun(next, from, firstEmptyColumn, count);
                    add(next, SolverMove::Drag(ColumnId(from), count, cards[length - count],
                                               ColumnId(firstEmptyColumn)));
                }
            }
            const int top = cards[length - 1];
            // The table is settled already, so a card that still goes home here is one the
            // automatic play holds back; sending it is a choice for the search.
            if (table.GoesHome(top)) {
                Table next = table;
                --next.length[from];
                ++next.home[SuitOf(top)];
                add(next, SolverMove::DragHome(ColumnId(from), top, freecell::kFoundationKind));
            }
            if (firstFreeCell >= 0) {
                Table next = table;
                --next.length[from];
                next.cells[firstFreeCell] = static_cast<std::uint8_t>(top);
                add(next, SolverMove::Drag(ColumnId(from), 1, top, CellId(firstFreeCell)));
            }
        }

        // Free cells to the columns or home.
        for (int cell = 0; cell < kCells; ++cell) {
            const int code = table.cells[cell];
            if (code == kNone) {
                continue;
            }
            if (table.GoesHome(code)) {
                Table next = table;
                next.cells[cell] = kNone;
                ++next.home[SuitOf(code)];
                add(next, SolverMove::DragHome(CellId(cell), code, freecell::kFoundationKind));
            }
            for (int to = 0; to < kColumns; ++to) {
                const bool empty = table.length[to] == 0;
                // Skips all empty columns but the first, and filled ones whose top card does not
                // take this card. The emptiness test also keeps Top's -1 out of the table lookup.
                if ((empty && to != firstEmptyColumn) ||
                    (!empty && !rules.goesOn[table.Top(to)][code])) {
                    continue;
                }
                Table next = table;
                next.cells[cell] = kNone;
                next.Push(to, code);
                add(next, SolverMove::Drag(CellId(cell), 1, code, ColumnId(to)));
            }
        }

        // A card back from a foundation: the program sends a safe one straight home again, which
        // the search sees as the position it came from.
        for (int suit = 0; suit < kSuits; ++suit) {
            if (table.home[suit] == 0) {
                continue;
            }
            // The foundation's top card is the last one sent there: suit 2 at height 4 gives code
            // 26 + 4 - 1 = 29.
            const int code = suit * kCardsPerSuit + table.home[suit] - 1;
            for (int to = 0; to < kColumns; ++to) {
                const bool empty = table.length[to] == 0;
                if ((empty && to != firstEmptyColumn) ||
                    (!empty && !rules.goesOn[table.Top(to)][code])) {
                    continue;
                }
                Table next = table;
                --next.home[suit];
                next.Push(to, code);
                add(next, SolverMove::DragFromHome(freecell::kFoundationKind, code, ColumnId(to)));
            }
            if (firstFreeCell >= 0) {
                Table next = table;
                --next.home[suit];
                next.cells[firstFreeCell] = static_cast<std::uint8_t>(code);
                add(next, SolverMove::DragFromHome(freecell::kFoundationKind, code,
                                                   CellId(firstFreeCell)));
            }
        }
    }

    // Columns and free cells are interchangeable: the hash adds up theirs in any order.
    std::uint64_t Hash(const State& state) const {
        // The search tells positions apart by this hash alone, so whatever makes two positions
        // different has to enter it. Each column is hashed by itself and the results are added,
        // which gives the same sum in any column order; next is the offset of the column's first
        // card in the packed array.
        std::uint64_t columns = 0;
        int next = 0;
        for (int c = 0; c < kColumns; ++c) {
            columns += MixHash(HashBytes(state.cards.data() + next, state.length[c]));
            next += state.length[c];
        }
        std::uint64_t cells = 0;
        for (std::uint8_t cell : state.cells) {
            // Empty cells are added too, as 0xFF + 0x100 = 0x1FF, so the sum always has one term
            // for each cell.
            cells += MixHash(std::uint64_t{cell} + 0x100);
        }
        std::uint64_t home = 0;
        for (std::uint8_t height : state.home) {
            // Foundations stay in suit order, four bits to each, which is enough for heights up to
            // 13: heights 1, 0, 3, 2 become 0x1032.
            home = home * 16 + height;
        }
        return MixHash(columns ^ RotateHash(cells, 21) ^ (home * 0x9E3779B97F4A7C15ull));
    }

    // Cards still out, weighted by what lies on top of the ones needed soonest.
    int Priority(const State& state, int depth) const {
        const Table table(state);
        int out = kStandardDeckSize;
        for (std::uint8_t height : state.home) {
            out -= height;
        }
        // Counts the cards that lie above a lower rank in their column. From the bottom up, ranks
        // 5, 2, 9, 1, 3 give 2: the 9 lies over the 2, and the 3 over the 1. The starting value 13
        // is above every rank, so a column's first card does not count.
        int buried = 0;
        for (int c = 0; c < kColumns; ++c) {
            int lowest = kCardsPerSuit;
            for (int i = 0; i < table.length[c]; ++i) {
                const int rank = RankOf(table.column[c][i]);
                if (rank > lowest) {
                    ++buried;
                }
                lowest = std::min(lowest, rank);
            }
        }
        int freeCells = 0;
        for (std::uint8_t cell : state.cells) {
            freeCells += cell == kNone ? 1 : 0;
        }
        int emptyColumns = 0;
        for (int c = 0; c < kColumns; ++c) {
            emptyColumns += table.length[c] == 0 ? 1 : 0;
        }
        // Lower is searched first. With 52 cards out, 20 buried, 4 free cells, no empty column and
        // depth 0 the score is 312 + 80 - 12 = 380. Each move made adds 1, so between equal tables
        // the one reached sooner wins. Near the end the score can drop below zero, which the
        // offset in BestFirstSearch::Push allows for.
        return out * kOutWeight + buried * kBuriedWeight - freeCells * kFreeCellWeight -
               emptyColumns * kEmptyColumnWeight + depth;
    }

    bool IsWon(const State& state) const { return Table(state).IsWon(); }

    TableSnapshot Snapshot(const State& state) const {
        const Table table(state);
        TableSnapshot snapshot;
        // Free cells come first, then columns, each in index order. Empty ones are listed with no
        // cards, so a pile keeps its place in the list from one snapshot to the next; the
        // foundations appear only as a total.
        for (int c = 0; c < kCells; ++c) {
            std::vector<int> codes;
            if (table.cells[c] != kNone) {
                codes.push_back(table.cells[c]);
            }
            snapshot.piles.push_back({CellId(c), codes});
        }
        for (int c = 0; c < kColumns; ++c) {
            snapshot.piles.push_back(
                {ColumnId(c), std::vector<int>(table.column[c].begin(),
                                               table.column[c].begin() + table.length[c])});
        }
        for (std::uint8_t height : state.home) {
            snapshot.cardsHome += height;
        }
        return snapshot;
    }

private:
    static constexpr int kOutWeight = 6;
    static constexpr int kBuriedWeight = 4;
    static constexpr int kFreeCellWeight = 3;
    static constexpr int kEmptyColumnWeight = 6;

    // Copies the run from its bottom card up, so that it keeps its order, and shortens the source
    // only afterwards. The two columns must differ, and count may not exceed the source's length.
    static void MoveRun(Table& table, int from, int to, int count) {
        const int start = table.length[from] - count;
        for (int i = 0; i < count; ++i) {
            table.Push(to, table.column[from][start + i]);
        }
        table.length[from] = static_cast<std::uint8_t>(start);
    }
};

// The search and the rules it follows, kept together for a search run a slice at a time.
class FreeCellSearch : public PositionSearch {
public:
    FreeCellSearch(const State& start, std::uint64_t maxPositions)
        : search_(domain_, maxPositions) {
        // A start that is already won finishes here, and the first Step then answers true without
        // expanding anything.
        search_.Start(start);
    }
    bool Step(std::uint64_t slice) override { return search_.Step(slice); }
    SolveResult& Result() override { return search_.Result(); }

private:
    // Declared before search_, which refers to it: members are built in this order and destroyed
    // in reverse.
    FreeCellDomain domain_;
    BestFirstSearch<FreeCellDomain> search_;
};

// The position the search starts from: the table once the program has sent its safe cards home.
State StartOf(const FreeCellSolver::Position& start) {
    // Starts from an empty state, so that Push builds each column from its bottom card up.
    Table table{State{}};
    for (int c = 0; c < kColumns; ++c) {
        for (int code : start.columns[static_cast<std::size_t>(c)]) {
            table.Push(c, code);
        }
    }
    for (int i = 0; i < kCells; ++i) {
        const int code = start.freeCells[static_cast<std::size_t>(i)];
        // The caller marks an empty cell with a negative number, the search with kNone.
        table.cells[i] = code < 0 ? kNone : static_cast<std::uint8_t>(code);
    }
    for (int s = 0; s < kSuits; ++s) {
        table.home[s] = static_cast<std::uint8_t>(start.home[static_cast<std::size_t>(s)]);
    }
    table.PlaySafeCards();
    return table.Pack();
}

}  // namespace

FreeCellSolver::Position FreeCellSolver::Deal(int number) {
    Pile deck;
    FillFreeCellDeck(deck, number);
    Position position;
    // The deal gives the deck's top card to the first column, the next to the second, and so on
    // round the columns.
    for (int i = 0; i < deck.Count(); ++i) {
        // For 52 cards and 8 columns, i = 0 puts deck.cards[51] in column 0 and i = 8 puts
        // deck.cards[43] on top of it. Columns 0 to 3 end with 7 cards, the others with 6.
        const Card& card = deck.cards[static_cast<std::size_t>(deck.Count() - 1 - i)];
        position.columns[static_cast<std::size_t>(i % kColumns)].push_back(card.code);
    }
    return position;
}

// Only stores the start and checks it for a win; the caller does the searching through Step and
// then reads Result.
std::unique_ptr<PositionSearch> FreeCellSolver::Search(const Position& start,
                                                       std::uint64_t maxPositions) {
    return std::make_unique<FreeCellSearch>(StartOf(start), maxPositions);
}

// Blocks until a win is found, no position is left to expand or maxPositions are stored. The
// domain is declared first because the search refers to it throughout.
SolveResult FreeCellSolver::Solve(const Position& start, std::uint64_t maxPositions) {
    const FreeCellDomain domain;
    BestFirstSearch<FreeCellDomain> search(domain, maxPositions);
    return search.Run(StartOf(start));
}

}  // namespace quinterra
