#include "solver/KlondikeSolver.h"

#include "cards/Card.h"
#include "cards/Decks.h"
#include "cards/Pile.h"
#include "klondike/KlondikePileIds.h"
#include "klondike/KlondikeRules.h"
#include "solver/DepthFirstSearch.h"
#include "solver/PackedColumns.h"
#include "solver/PositionHash.h"

#include <algorithm>
#include <cassert>

namespace quinterra {

namespace {

constexpr int kColumns = 7;
constexpr int kSuits = 4;
// The deal uses 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 for the stock.
constexpr int kStock = kStandardDeckSize - kColumns * (kColumns + 1) / 2;
// Six face-down cards under a run of king down to ace.
constexpr int kLongestColumn = 24;
// Tables indexed by a top card keep this row for an empty pile.
constexpr int kEmpty = kStandardDeckSize;

// Codes run suit by suit: code 17 is rank 17 % 13 = 4 of suit 17 / 13 = 1, with ranks counted from
// 0.
int RankOf(int code) {
    return code % kCardsPerSuit;
}
int SuitOf(int code) {
    return code / kCardsPerSuit;
}

// The game's rules, asked once of every case and kept as tables for the search.
struct Rules {
    // Whether card continues a movable run on below (both face up).
    bool follows[kStandardDeckSize][kStandardDeckSize]{};
    // Whether a run headed by card may go on a column whose face-up top is top (kEmpty: none).
    bool fitsColumn[kStandardDeckSize + 1][kStandardDeckSize]{};
    // Whether the next card of suit s goes home by itself, by the heights of all four suits.
    bool safe[kSuits][kCardsPerSuit + 1][kCardsPerSuit + 1][kCardsPerSuit + 1][kCardsPerSuit + 1]{};

    Rules() {
        for (int below = 0; below < kStandardDeckSize; ++below) {
            for (int card = 0; card < kStandardDeckSize; ++card) {
                // A pair is enough: a longer run is movable when each neighbouring pair in it is,
                // and Expand checks the pairs one by one.
                const Card run[] = {Card(below), Card(card)};
                follows[below][card] = IsMovableRun(run, 0);
                fitsColumn[below][card] = FitsOnColumn(Card(below), Card(card));
            }
        }
        for (int card = 0; card < kStandardDeckSize; ++card) {
            fitsColumn[kEmpty][card] = FitsOnColumn(Card(), Card(card));
        }
        // Each height runs from 0 to 13, so there are 14 to the fourth power, or 38,416,
        // combinations, and SetSafe fills four entries for each.
        std::array<int, kSuits> h{};
        for (h[0] = 0; h[0] <= kCardsPerSuit; ++h[0]) {
            for (h[1] = 0; h[1] <= kCardsPerSuit; ++h[1]) {
                for (h[2] = 0; h[2] <= kCardsPerSuit; ++h[2]) {
                    for (h[3] = 0; h[3] <= kCardsPerSuit; ++h[3]) {
                        SetSafe(h);
                    }
                }
            }
        }
    }

    // The foundations as the game holds them, one suit each, asked for each suit.
    void SetSafe(const std::array<int, kSuits>& heights) {
        // The spans in foundations point into these vectors, so each pile is filled completely
        // before its span is taken; growing it later could leave the span dangling.
        std::array<std::vector<Card>, kSuits> piles;
        std::array<std::span<const Card>, kSuits> foundations;
        for (int s = 0; s < kSuits; ++s) {
            for (int r = 0; r < heights[static_cast<std::size_t>(s)]; ++r) {
                // A suit of height h holds its ranks 0 to h - 1: suit 2 at height 3 gives codes
                // 26, 27 and 28.
                piles[static_cast<std::size_t>(s)].emplace_back(s * kCardsPerSuit + r);
            }
            foundations[static_cast<std::size_t>(s)] = piles[static_cast<std::size_t>(s)];
        }
        for (int s = 0; s < kSuits; ++s) {
            // The entry for a suit already at height 13 is never used, because AutoPlay asks
            // GoesHome first and no rank equals 13.
            safe[s][heights[0]][heights[1]][heights[2]][heights[3]] =
                IsNextCardSafe(foundations, s);
        }
    }
};

// The tables are built on the first call. The language makes other threads wait for that one
// construction, and afterwards they are only read, so solves running side by side share them
// without a lock.
const Rules& TheRules() {
    static const Rules rules;
    return rules;
}

// A position as the search keeps it. The stock and the waste are one row of cards: the waste is
// its first wasteCount cards (the last of them on top), the stock the rest (the next one drawn
// first); turning the waste back over keeps that order.
struct State {
    // The columns end to end, split up again by length. Pack starts from a zeroed State, so the
    // bytes after the last column stay 0.
    std::array<std::uint8_t, kStandardDeckSize> cards{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> faceDown{};
    std::array<std::uint8_t, kStock> talon{};
    std::uint8_t talonCount = 0;
    std::uint8_t wasteCount = 0;
    std::uint8_t recycles = 0;
    std::array<std::uint8_t, kSuits> home{};
};

struct Table {
    std::array<std::array<std::uint8_t, kLongestColumn>, kColumns> column{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> faceDown{};
    std::array<std::uint8_t, kStock> talon{};
    std::uint8_t talonCount = 0;
    std::uint8_t wasteCount = 0;
    std::uint8_t recycles = 0;
    std::array<std::uint8_t, kSuits> home{};

    Table() = default;
    explicit Table(const State& state)
        : length(state.length),
          faceDown(state.faceDown),
          talon(state.talon),
          talonCount(state.talonCount),
          wasteCount(state.wasteCount),
          recycles(state.recycles),
          home(state.home) {
        UnpackColumns(state.cards, length, column);
    }

    State Pack() const {
        State state;
        PackColumns(column, length, state.cards);
        state.length = length;
        state.faceDown = faceDown;
        state.talon = talon;
        state.talonCount = talonCount;
        state.wasteCount = wasteCount;
        state.recycles = recycles;
        state.home = home;
        return state;
    }

    // An empty column answers kEmpty, which picks the extra row of fitsColumn. It is no card:
    // SuitOf(kEmpty) would be 4, past the end of home, so check TopFaceUp before passing the
    // result to GoesHome or IsSafe.
    int Top(int c) const { return length[c] == 0 ? kEmpty : column[c][length[c] - 1]; }
    bool TopFaceUp(int c) const { return length[c] > faceDown[c]; }
    // Unlike Top, an empty waste answers -1, which fits none of the tables and must be tested for
    // first.
    int WasteTop() const { return wasteCount == 0 ? -1 : talon[wasteCount - 1]; }
    bool StockEmpty() const { return wasteCount == talonCount; }
    void Push(int c, int code) {
        assert(length[c] < kLongestColumn);
        column[c][length[c]++] = static_cast<std::uint8_t>(code);
    }
    void TakeWasteTop() {
        // Closes the gap so that waste and stock stay one row: with 24 cards and 3 in the waste,
        // the 21 stock cards move from index 3 to index 2. The waste must not be empty. The byte
        // beyond the new talonCount keeps its old value, so nothing may compare or hash past the
        // count.
        std::memmove(talon.data() + wasteCount - 1, talon.data() + wasteCount,
                     talonCount - wasteCount);
        --wasteCount;
        --talonCount;
    }
    // A suit's height is also the rank it needs next: at height 3, ranks 0 to 2 are home and rank
    // 3 follows.
    bool GoesHome(int code) const { return home[SuitOf(code)] == RankOf(code); }
    bool IsSafe(int code) const {
        return TheRules().safe[SuitOf(code)][home[0]][home[1]][home[2]][home[3]];
    }
    bool NeedsTurn(int c) const { return length[c] > 0 && faceDown[c] == length[c]; }

    // The program's automatic play: face-down tops turned, then safe cards sent home, until
    // neither is left.
    void AutoPlay(std::int32_t drawCount) {
        // A card sent home can make others safe or bare a face-down card, so the passes repeat
        // until one changes nothing. The loop ends because each step turns a card or takes one off
        // the table, and neither is undone here.
        for (bool moved = true; moved;) {
            moved = false;
            for (int c = 0; c < kColumns; ++c) {
                if (NeedsTurn(c)) {
                    --faceDown[c];
                    moved = true;
                }
            }
            const int waste = WasteTop();
            // The test uses the stock as it stands now, so it must be asked again in each pass.
            // The card's code is kept in waste because TakeWasteTop changes what WasteTop answers.
            if (waste >= 0 && MayPlayWasteHome(drawCount, StockEmpty()) && GoesHome(waste) &&
                IsSafe(waste)) {
                TakeWasteTop();
                ++home[SuitOf(waste)];
                moved = true;
            }
            for (int c = 0; c < kColumns; ++c) {
                const int top = Top(c);
                // TopFaceUp comes first because it is false for an empty column, whose top is no
                // card.
                if (TopFaceUp(c) && GoesHome(top) && IsSafe(top)) {
                    --length[c];
                    ++home[SuitOf(top)];
                    moved = true;
                }
            }
        }
    }

    bool IsWon() const { return home[0] + home[1] + home[2] + home[3] == kStandardDeckSize; }
    int CardsHome() const { return home[0] + home[1] + home[2] + home[3]; }

    // A press on the stock: a draw, or the waste turned back over when the stock is empty and
    // the scoring allows it; false when it does nothing.
    bool PressStock(std::int32_t drawCount, std::int32_t scoreSystem) {
        if (!StockEmpty()) {
            wasteCount = static_cast<std::uint8_t>(
                wasteCount + CardsToDraw(drawCount, talonCount - wasteCount));
            return true;
        }
        if (wasteCount == 0 || !MayRecycle(scoreSystem, drawCount, recycles)) {
            return false;
        }
        wasteCount = 0;
        // Only a limited number of recycles tells positions apart.
        if (scoreSystem == kScoreVegas) {
            ++recycles;
        }
        return true;
    }
};

std::uint32_t ColumnId(int c) {
    return kColumnKind | static_cast<std::uint32_t>(c);
}

class KlondikeDomain {
public:
    using State = quinterra::State;
    using Step = FoldedSuccessor<State>;

    explicit KlondikeDomain(const SolveRequest& request) : request_(request) {}

    void Expand(const State& state, bool thorough, int attempt, std::vector<Step>& out) const {
        const Table table(state);
        const Rules& rules = TheRules();
        auto add = [this, &out](Table next, const SolverMove& move, int presses) {
            if (request_.autoPlay) {
                next.AutoPlay(request_.drawCount);
            }
            out.push_back({next.Pack(), move, static_cast<std::uint8_t>(presses)});
        };
        // Without automatic play a face-down top is turned by a press, before anything else.
        if (!request_.autoPlay) {
            for (int c = 0; c < kColumns; ++c) {
                if (table.NeedsTurn(c)) {
                    Table next = table;
                    --next.faceDown[c];
                    add(next, SolverMove::Press(ColumnId(c)), 0);
                    return;
                }
            }
        }
        int firstEmpty = -1;
        for (int c = 0; c < kColumns && firstEmpty < 0; ++c) {
            firstEmpty = table.length[c] == 0 ? c : -1;
        }

        // The moves of the waste's top card, after presses on the stock brought it there.
        auto wasteMoves = [&](const Table& from, int presses) {
            const int waste = from.WasteTop();
            if (waste < 0) {
                return;
            }
            if (from.GoesHome(waste)) {
                Table next = from;
                next.TakeWasteTop();
                ++next.home[SuitOf(waste)];
                add(next, SolverMove::DragHome(kWasteKind, waste, kFoundationKind), presses);
            }
            for (int to = 0; to < kColumns; ++to) {
                if ((from.length[to] == 0 && to != firstEmpty) ||
                    (from.length[to] > 0 && !from.TopFaceUp(to)) ||
                    !rules.fitsColumn[from.Top(to)][waste]) {
                    continue;
                }
                Table next = from;
                next.TakeWasteTop();
                next.Push(to, waste);
                add(next, SolverMove::Drag(kWasteKind, 1, waste, ColumnId(to)), presses);
            }
        };
        wasteMoves(table, 0);

        for (int from = 0; from < kColumns; ++from) {
            const int length = table.length[from];
            if (length == table.faceDown[from]) {
                continue;
            }
            const auto& cards = table.column[from];
            const int top = cards[length - 1];
            if (table.GoesHome(top)) {
                Table next = table;
                --next.length[from];
                ++next.home[SuitOf(top)];
                add(next, SolverMove::DragHome(ColumnId(from), top, kFoundationKind), 0);
            }
            for (int first = length - 1; first >= table.faceDown[from]; --first) {
                if (first < length - 1 && !rules.follows[cards[first]][cards[first + 1]]) {
                    break;
                }
                // Part of a run is worth moving for the card it uncovers, when that goes home.
                if (!thorough && first > table.faceDown[from] && !table.GoesHome(cards[first - 1])) {
                    continue;
                }
                const int bottom = cards[first];
                for (int to = 0; to < kColumns; ++to) {
                    if (to == from) {
                        continue;
                    }
                    const bool empty = table.length[to] == 0;
                    // A king that heads its column already has nothing under it to free.
                    if ((empty && (to != firstEmpty || first == 0)) ||
                        (!empty && !table.TopFaceUp(to)) ||
                        !rules.fitsColumn[table.Top(to)][bottom]) {
                        continue;
                    }
                    Table next = table;
                    for (int i = first; i < length; ++i) {
                        next.Push(to, cards[i]);
                    }
                    next.length[from] = static_cast<std::uint8_t>(first);
                    add(next,
                        SolverMove::Drag(ColumnId(from), length - first, bottom, ColumnId(to)),
                        0);
                }
            }
        }

        // A card back from a foundation, onto a column: rarely wanted, and so left to the last
        // attempt, but for the first, which takes one back when a card of the stock or the
        // head of a column's run would fit on it. Cards go home by themselves once the game
        // finds them safe, and some deals are won in a few hundred positions by taking one
        // back, where the other attempts reach the win only in the last; allowed in every
        // short attempt, these moves cost more deals than they win.
        const bool fittedOnly = !thorough && attempt == 0;
        for (int suit = 0; suit < kSuits && (thorough || fittedOnly); ++suit) {
            if (table.home[suit] == 0) {
                continue;
            }
            const int code = suit * kCardsPerSuit + table.home[suit] - 1;
            if (fittedOnly && !AnyCardFits(table, code)) {
                continue;
            }
            for (int to = 0; to < kColumns; ++to) {
                if ((table.length[to] == 0 && to != firstEmpty) ||
                    (table.length[to] > 0 && !table.TopFaceUp(to)) ||
                    !rules.fitsColumn[table.Top(to)][code]) {
                    continue;
                }
                Table next = table;
                --next.home[suit];
                next.Push(to, code);
                add(next, SolverMove::DragFromHome(kFoundationKind, code, ColumnId(to)), 0);
            }
        }

        // Presses on the stock only change which card the waste shows: each card they can bring
        // there is a move of its own, the presses folded into it. A press after which the
        // program sends a card home changes more, and is a position of its own. Going round the
        // stock a second time brings back the cards of the first round, with no more turn-overs
        // left, so the presses stop there.
        Table round = table;
        bool recycled = false;
        for (int presses = 1;; ++presses) {
            if (round.StockEmpty() && recycled) {
                break;
            }
            recycled = recycled || round.StockEmpty();
            if (!round.PressStock(request_.drawCount, request_.scoreSystem)) {
                break;
            }
            if (recycled && round.wasteCount == table.wasteCount &&
                round.talonCount == table.talonCount) {
                break;
            }
            if (request_.autoPlay) {
                const int home = round.CardsHome();
                round.AutoPlay(request_.drawCount);
                if (round.CardsHome() != home) {
                    out.push_back({round.Pack(), SolverMove::Press(kStockId),
                                   static_cast<std::uint8_t>(presses - 1)});
                    break;
                }
            }
            wasteMoves(round, presses);
        }
    }

    // Whether a card of the stock or the waste, or the face-up head of a column, fits on code.
    static bool AnyCardFits(const Table& table, int code) {
        const Rules& rules = TheRules();
        for (int i = 0; i < table.talonCount; ++i) {
            if (rules.fitsColumn[code][table.talon[i]]) {
                return true;
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            if (table.TopFaceUp(c) && rules.fitsColumn[code][table.column[c][table.faceDown[c]]]) {
                return true;
            }
        }
        return false;
    }

    // Columns are interchangeable: the hash adds up theirs in any order.
    std::uint64_t Hash(const State& state) const {
        std::uint64_t columns = 0;
        int next = 0;
        for (int c = 0; c < kColumns; ++c) {
            columns += MixHash(HashBytes(state.cards.data() + next, state.length[c]) +
                               state.faceDown[c] * 0x51ull);
            next += state.length[c];
        }
        std::uint64_t rest = HashBytes(state.talon.data(), state.talonCount);
        rest = rest * 31 + HashedWasteCount(state);
        rest = rest * 31 + state.recycles;
        for (std::uint8_t height : state.home) {
            rest = rest * 16 + height;
        }
        return MixHash(columns ^ MixHash(rest));
    }

    // Where the waste stands, as far as it tells positions apart. With unlimited turn-overs,
    // presses go round the stock's cycle (draw one: every count; draw three: the counts the cycle
    // from an empty waste passes through, and the full waste): from any count on it presses lead
    // to any other and back, changing nothing else, so the tables win or lose together and are
    // one position. That holds only while no press on the way sends a card home by itself
    // (which ends the round there, at a table of its own); otherwise, and under Vegas scoring,
    // where the turn-overs left count, the count is the position's own.
    int HashedWasteCount(const State& state) const {
        if (request_.scoreSystem == kScoreVegas) {
            return state.wasteCount;
        }
        const bool drawOne = request_.drawCount == kDrawOne;
        if (!drawOne && state.wasteCount % kDrawThree != 0 &&
            state.wasteCount != state.talonCount) {
            return state.wasteCount;
        }
        if (request_.autoPlay) {
            auto goesHomeByItself = [&state](int code) {
                const int suit = SuitOf(code);
                return state.home[suit] == RankOf(code) &&
                       TheRules().safe[suit][state.home[0]][state.home[1]][state.home[2]]
                                      [state.home[3]];
            };
            // Draw three sends the waste's top home only once the stock is empty: its last card.
            const int first = drawOne ? 0 : state.talonCount - 1;
            for (int i = std::max(first, 0); i < state.talonCount; ++i) {
                if (goesHomeByItself(state.talon[i])) {
                    return state.wasteCount;
                }
            }
        }
        // No count off the cycle is a multiple of three, so 0 stands for the cycle alone.
        return 0;
    }

    // Cards still out, face-down cards and the stock weighing most.
    int Priority(const State& state) const {
        int out = kStandardDeckSize;
        for (std::uint8_t height : state.home) {
            out -= height;
        }
        int hidden = 0;
        int emptyColumns = 0;
        for (int c = 0; c < kColumns; ++c) {
            hidden += state.faceDown[c];
            emptyColumns += state.length[c] == 0 ? 1 : 0;
        }
        return out * kOutWeight + hidden * kHiddenWeight + state.talonCount * kTalonWeight -
               emptyColumns * kEmptyColumnWeight;
    }

    bool IsWon(const State& state) const { return Table(state).IsWon(); }

    void Unfold(const State& from, const Step& step, SolveResult& result) const {
        Table table(from);
        for (int i = 0; i < step.presses; ++i) {
            table.PressStock(request_.drawCount, request_.scoreSystem);
            if (request_.autoPlay) {
                table.AutoPlay(request_.drawCount);
            }
            result.moves.push_back(SolverMove::Press(kStockId));
            result.tables.push_back(Snapshot(table));
        }
        result.moves.push_back(step.move);
        result.tables.push_back(Snapshot(Table(step.state)));
    }

    static TableSnapshot Snapshot(const Table& table) {
        TableSnapshot snapshot;
        for (int c = 0; c < kColumns; ++c) {
            snapshot.piles.push_back(
                {ColumnId(c), std::vector<int>(table.column[c].begin(),
                                               table.column[c].begin() + table.length[c])});
        }
        std::vector<int> stock;
        for (int i = table.talonCount - 1; i >= table.wasteCount; --i) {
            stock.push_back(table.talon[i]);
        }
        snapshot.piles.push_back({kStockId, stock});
        snapshot.piles.push_back(
            {kWasteKind,
             std::vector<int>(table.talon.begin(), table.talon.begin() + table.wasteCount)});
        snapshot.cardsHome = table.CardsHome();
        return snapshot;
    }

private:
    // Turning a card lowers the value by 6 and sending one home from a column by 5. Playing a
    // waste card to a column gains just 1, which one more step of depth cancels.
    static constexpr int kOutWeight = 5;
    static constexpr int kHiddenWeight = 6;
    static constexpr int kTalonWeight = 1;
    static constexpr int kEmptyColumnWeight = 2;

    SolveRequest request_;
};

// The search and the rules it follows, kept together for a search run a slice at a time.
class KlondikeSearch : public PositionSearch {
public:
    KlondikeSearch(const SolveRequest& request, const State& start)
        : domain_(request), search_(domain_, request.maxPositions) {
        search_.Start(start);
    }
    bool Step(std::uint64_t slice) override { return search_.Step(slice); }
    SolveResult& Result() override { return search_.Result(); }

private:
    KlondikeDomain domain_;
    DepthFirstSearch<KlondikeDomain> search_;
};

Table TableOf(const KlondikeSolver::Position& position) {
    Table table;
    for (int c = 0; c < kColumns; ++c) {
        const auto& cards = position.columns[static_cast<std::size_t>(c)];
        for (int code : cards) {
            table.Push(c, code);
        }
        table.faceDown[c] = static_cast<std::uint8_t>(position.faceDown[static_cast<std::size_t>(c)]);
    }
    for (int code : position.waste) {
        table.talon[table.talonCount++] = static_cast<std::uint8_t>(code);
    }
    table.wasteCount = table.talonCount;
    // The stock's top card is drawn first.
    for (auto code = position.stock.rbegin(); code != position.stock.rend(); ++code) {
        table.talon[table.talonCount++] = static_cast<std::uint8_t>(*code);
    }
    for (int s = 0; s < kSuits; ++s) {
        table.home[s] = static_cast<std::uint8_t>(position.home[static_cast<std::size_t>(s)]);
    }
    table.recycles = static_cast<std::uint8_t>(position.recycles);
    return table;
}

}  // namespace

KlondikeSolver::Position KlondikeSolver::Deal(int number) {
    Pile deck;
    FillKlondikeDeck(deck, number);
    Position position;
    // The deal goes round in passes, each starting one column further right, from the top of
    // the stock; the top card of each column is then turned.
    int next = deck.Count() - 1;
    for (int pass = 0; pass < kColumns; ++pass) {
        for (int c = pass; c < kColumns; ++c) {
            position.columns[static_cast<std::size_t>(c)].push_back(
                deck.cards[static_cast<std::size_t>(next--)].code);
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        position.faceDown[static_cast<std::size_t>(c)] = c;
    }
    // The rest is the stock, its top card (the last) drawn first.
    for (int i = 0; i <= next; ++i) {
        position.stock.push_back(deck.cards[static_cast<std::size_t>(i)].code);
    }
    return position;
}

std::unique_ptr<PositionSearch> KlondikeSolver::Search(const SolveRequest& request,
                                                       const Position& start) {
    State state = TableOf(start).Pack();
    if (request.scoreSystem != kScoreVegas) {
        state.recycles = 0;
    }
    return std::make_unique<KlondikeSearch>(request, state);
}

SolveResult KlondikeSolver::Solve(const SolveRequest& request) {
    Table table = TableOf(Deal(request.number));
    if (request.autoPlay) {
        table.AutoPlay(request.drawCount);
    }
    const KlondikeDomain domain(request);
    DepthFirstSearch<KlondikeDomain> search(domain, request.maxPositions);
    return search.Run(table.Pack());
}

}  // namespace quinterra
