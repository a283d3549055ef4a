/*
 * Searches for a winning list of FreeCell drags, expanding first the stored position that looks
 * nearest to a win. Solve takes that position from a queue, lists its drags with Moves, plays them
 * on copies with Apply and scores the results with Distance. Key turns a position into text, so
 * that one already reached by another route is dropped. Apply ends by playing safe cards home, so
 * the start position must have had PlaySafeCards run on it too. The path is rebuilt from parent
 * indexes, and nothing promises that it is the shortest.
 */
#include "FreeCellSolver.h"

#include "cards/Card.h"
#include "cards/CardRules.h"
#include "freecell/FreeCellRules.h"

#include <algorithm>
#include <cassert>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>

namespace quinterra {

namespace {

Card FaceUp(int code) {
    return Card(code, 0);
}
// Codes run suit by suit from rank 0: with 13 cards a suit, code 27 is rank 1 of suit 2.
int RankOf(int code) {
    return code % kCardsPerSuit;
}
int SuitOf(int code) {
    return code / kCardsPerSuit;
}
bool IsRedCode(int code) {
    return FaceUp(code).IsRed();
}

// A foundation stores just its top card. It is built up from rank 0, so the height follows from
// that card's rank.
int FoundationCount(int top) {
    return top == kNoCard ? 0 : RankOf(top) + 1;
}

// An empty foundation takes a rank 0 card of any suit, so suits are not tied to fixed slots.
bool FitsFoundation(int top, int code) {
    if (top == kNoCard) {
        return RankOf(code) == 0;
    }
    return FollowsSameSuitUp(FaceUp(top), FaceUp(code));
}

bool FitsColumn(const std::vector<int>& column, int code) {
    return column.empty() || FollowsOtherColourDown(FaceUp(column.back()), FaceUp(code));
}

// Cards at the top of column that form one alternating run.
int RunLength(const std::vector<int>& column) {
    if (column.empty()) {
        return 0;
    }
    int length = 1;
    // Compares neighbours from the top of the column downwards and stops at the first pair that
    // breaks the run; a single card counts as a run of 1.
    for (int i = static_cast<int>(column.size()) - 1; i > 0; --i) {
        if (!FollowsOtherColourDown(FaceUp(column[i - 1]), FaceUp(column[i]))) {
            break;
        }
        ++length;
    }
    return length;
}

// The same position whatever the order of columns, cells and foundations.
std::string Key(const FreeCellSolver::Position& position) {
    std::array<std::string, 8> columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (int code : position.columns[i]) {
            // One character per card: codes 0 to 51 give '0' to 'c' in ASCII, so none can be
            // mistaken for the '|' that ends a column.
            columns[i].push_back(static_cast<char>('0' + code));
        }
    }
    std::sort(columns.begin(), columns.end());
    std::array<int, 4> cells = position.freeCells;
    std::sort(cells.begin(), cells.end());
    // Heights are filed by suit, not by slot. Which foundation a suit occupies drops out, while
    // the suits themselves stay distinct.
    std::array<int, 4> heights{};
    for (int top : position.foundations) {
        if (top != kNoCard) {
            heights[SuitOf(top)] = FoundationCount(top);
        }
    }
    std::string key;
    for (int cell : cells) {
        // Adding 1 turns the -1 of an empty cell into '0'. Cells and heights take four characters
        // apiece, so they need no separators.
        key.push_back(static_cast<char>('0' + cell + 1));
    }
    for (int height : heights) {
        key.push_back(static_cast<char>('a' + height));
    }
    for (const std::string& column : columns) {
        key += column;
        key.push_back('|');
    }
    return key;
}

// Lower is closer to a win: cards still out, cards buried above lower cards of the same
// column, and occupied cells.
int Distance(const FreeCellSolver::Position& position) {
    int home = 0;
    for (int top : position.foundations) {
        home += FoundationCount(top);
    }
    int buried = 0;
    for (const std::vector<int>& column : position.columns) {
        // Starts above the highest rank, so the bottom card is not counted. Bottom first, ranks 5,
        // 2, 7, 3 give two buried cards: 7 and 3 both lie above the 2.
        int lowest = kCardsPerSuit;
        for (int code : column) {
            if (RankOf(code) > lowest) {
                ++buried;
            }
            lowest = std::min(lowest, RankOf(code));
        }
    }
    int occupied = 0;
    for (int cell : position.freeCells) {
        occupied += cell != kNoCard ? 1 : 0;
    }
    // With 10 cards home, 3 buried and 2 cells occupied this is 42 * 4 + 3 * 3 + 2 * 2 = 181.
    return (kStandardDeckSize - home) * 4 + buried * 3 + occupied * 2;
}

// Lists the drags open from a position. Among empty cells and among empty columns just the first
// is offered as a target, because the others would lead to positions with the same Key.
std::vector<FreeCellSolver::Move> Moves(const FreeCellSolver::Position& position) {
    using Move = FreeCellSolver::Move;
    using Place = FreeCellSolver::Place;
    std::vector<Move> moves;
    int emptyCells = 0;
    int firstEmptyCell = -1;
    for (int i = 0; i < 4; ++i) {
        if (position.freeCells[i] == kNoCard) {
            ++emptyCells;
            if (firstEmptyCell < 0) {
                firstEmptyCell = i;
            }
        }
    }
    int emptyColumns = 0;
    int firstEmptyColumn = -1;
    for (int i = 0; i < 8; ++i) {
        if (position.columns[i].empty()) {
            ++emptyColumns;
            if (firstEmptyColumn < 0) {
                firstEmptyColumn = i;
            }
        }
    }
    const int limit = MoveLimit(emptyCells, emptyColumns);

    for (int from = 0; from < 8; ++from) {
        const std::vector<int>& column = position.columns[from];
        if (column.empty()) {
            continue;
        }
        const int size = static_cast<int>(column.size());
        // A run longer than the limit can still be moved in part: six cards in sequence with one
        // free cell and two empty columns give counts 1 to 4.
        const int run = std::min(RunLength(column), limit);
        for (int count = 1; count <= run; ++count) {
            // The lowest lifted card is the one that meets the target, so it alone decides whether
            // the group fits.
            const int bottom = column[size - count];
            for (int to = 0; to < 8; ++to) {
                const std::vector<int>& target = position.columns[to];
                if (to == from || target.empty()) {
                    continue;
                }
                if (FitsColumn(target, bottom)) {
                    moves.push_back({Place::Column, from, count, Place::Column, to});
                }
            }
            // Lifting a whole column into an empty one would merely swap two columns, which Key
            // treats as the same position.
            if (firstEmptyColumn >= 0 && count < size) {
                moves.push_back({Place::Column, from, count, Place::Column, firstEmptyColumn});
            }
        }
        for (int to = 0; to < 4; ++to) {
            if (FitsFoundation(position.foundations[to], column.back())) {
                moves.push_back({Place::Column, from, 1, Place::Foundation, to});
                // A rank 0 card may fit several empty foundations; one is enough, since the slot
                // makes no difference to Key.
                break;
            }
        }
        if (firstEmptyCell >= 0) {
            moves.push_back({Place::Column, from, 1, Place::FreeCell, firstEmptyCell});
        }
    }
    for (int from = 0; from < 4; ++from) {
        const int code = position.freeCells[from];
        if (code == kNoCard) {
            continue;
        }
        for (int to = 0; to < 4; ++to) {
            if (FitsFoundation(position.foundations[to], code)) {
                moves.push_back({Place::FreeCell, from, 1, Place::Foundation, to});
                break;
            }
        }
        for (int to = 0; to < 8; ++to) {
            if (!position.columns[to].empty() && FitsColumn(position.columns[to], code)) {
                moves.push_back({Place::FreeCell, from, 1, Place::Column, to});
            }
        }
        if (firstEmptyColumn >= 0) {
            moves.push_back({Place::FreeCell, from, 1, Place::Column, firstEmptyColumn});
        }
    }
    return moves;
}

// Takes the top card off the first free cell, then column, that holds the wanted card.
bool TakeTop(FreeCellSolver::Position& position, int rank, int suit, int& code) {
    // For rank 0 the suit is ignored, as any such card can start an empty foundation. An empty
    // cell is ruled out before its code is split into rank and suit.
    auto matches = [&](int candidate) {
        return candidate != kNoCard && RankOf(candidate) == rank &&
               (rank == 0 || SuitOf(candidate) == suit);
    };
    for (int& cell : position.freeCells) {
        if (matches(cell)) {
            code = cell;
            cell = kNoCard;
            return true;
        }
    }
    for (std::vector<int>& column : position.columns) {
        if (!column.empty() && matches(column.back())) {
            code = column.back();
            column.pop_back();
            return true;
        }
    }
    return false;
}

// Plays at most one card and reports whether it did. An empty foundation asks for any rank 0 card
// without a safety test; a started one asks for the next card of its suit, once IsSafeToPlayHome
// agrees given the other three foundations.
bool PlayOneSafeCard(FreeCellSolver::Position& position) {
    for (int f = 0; f < 4; ++f) {
        const int top = position.foundations[f];
        const int count = FoundationCount(top);
        if (count == kCardsPerSuit) {
            continue;
        }
        int rank = 0;
        int suit = 0;
        if (count > 0) {
            std::vector<FoundationLevel> others;
            for (int o = 0; o < 4; ++o) {
                if (o != f) {
                    const int otherTop = position.foundations[o];
                    // An empty foundation goes in as height 0 and not red; testing for kNoCard
                    // first keeps -1 away from the colour lookup.
                    others.push_back(
                        {FoundationCount(otherTop), otherTop != kNoCard && IsRedCode(otherTop)});
                }
            }
            if (!IsSafeToPlayHome(RankOf(top), IsRedCode(top), others)) {
                continue;
            }
            rank = RankOf(top) + 1;
            suit = SuitOf(top);
        }
        int code = kNoCard;
        if (TakeTop(position, rank, suit, code)) {
            position.foundations[f] = code;
            return true;
        }
    }
    return false;
}

// Parent is an index into the node list, -1 for the start, and move is the drag that led here from
// it. An index stays valid when the list grows and reallocates.
struct Node {
    FreeCellSolver::Position position;
    int parent = -1;
    FreeCellSolver::Move move;
};

}  // namespace

void FreeCellSolver::PlaySafeCards(Position& position) {
    // Starts over after a success because the new height can make further cards safe. It ends
    // because the foundations can take no more than the full deck.
    while (PlayOneSafeCard(position)) {
    }
}

bool FreeCellSolver::IsWon(const Position& position) {
    for (int top : position.foundations) {
        if (FoundationCount(top) != kCardsPerSuit) {
            return false;
        }
    }
    return true;
}

// Does not check legality: the move must suit this position, with count no larger than the source
// column and 1 for a cell or foundation target.
void FreeCellSolver::Apply(Position& position, const Move& move) {
    // The search never takes a card back from a foundation.
    assert(move.fromKind != Place::Foundation);
    std::vector<int> lifted;
    if (move.fromKind == Place::FreeCell) {
        lifted.push_back(position.freeCells[move.from]);
        position.freeCells[move.from] = kNoCard;
    } else {
        std::vector<int>& column = position.columns[move.from];
        // Copied before the column is shortened, and kept bottom first so that the group lands in
        // the same order.
        lifted.assign(column.end() - move.count, column.end());
        column.resize(column.size() - move.count);
    }
    switch (move.toKind) {
        case Place::FreeCell:
            position.freeCells[move.to] = lifted.front();
            break;
        case Place::Foundation:
            position.foundations[move.to] = lifted.front();
            break;
        case Place::Column: {
            std::vector<int>& column = position.columns[move.to];
            column.insert(column.end(), lifted.begin(), lifted.end());
            break;
        }
    }
    // The indexes of the following move refer to the position after this step, so a replay has to
    // play safe cards at the same point.
    PlaySafeCards(position);
}

std::optional<std::vector<FreeCellSolver::Move>> FreeCellSolver::Solve(const Position& position,
                                                                       int maxNodes) {
    std::vector<Node> nodes;
    nodes.push_back({position, -1, {}});
    std::unordered_set<std::string> seen{Key(position)};
    using Entry = std::pair<int, int>;  // distance, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({Distance(position), 0});
    // The limit is tested between expansions, so one expansion may carry the list past maxNodes.
    // With maxNodes of 1 or less even a won start yields nothing.
    while (!open.empty() && static_cast<int>(nodes.size()) < maxNodes) {
        const int current = open.top().second;
        open.pop();
        if (IsWon(nodes[current].position)) {
            std::vector<Move> moves;
            // Stops at the start node, whose move is a placeholder; a position that is already won
            // therefore gives an empty list.
            for (int n = current; nodes[n].parent >= 0; n = nodes[n].parent) {
                moves.push_back(nodes[n].move);
            }
            std::reverse(moves.begin(), moves.end());
            return moves;
        }
        for (const Move& move : Moves(nodes[current].position)) {
            // Copied afresh by index for each drag, because adding to nodes below can move the
            // stored positions in memory.
            Position next = nodes[current].position;
            Apply(next, move);
            // Marked as seen when created, not when expanded, so the same position cannot wait in
            // the queue twice.
            if (!seen.insert(Key(next)).second) {
                continue;
            }
            // Has to be computed before next is moved into the node.
            const int distance = Distance(next);
            nodes.push_back({std::move(next), current, move});
            open.push({distance, static_cast<int>(nodes.size()) - 1});
        }
    }
    return std::nullopt;
}

}  // namespace quinterra
