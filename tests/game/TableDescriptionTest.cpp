/*
 * Checks how a table of cards is put into words: Text reads a whole table line by line, CardName
 * names one card, and Changes compares two snapshots and says what happened between them. The
 * tables are filled in by hand, with no running game behind them. Table supplies a common starting
 * position, and the tests that use it edit a copy by place index, so the order of its places is
 * part of what they rely on. Expected sentences are written out in full, so punctuation and word
 * order count too.
 */
#include "game/TableDescription.h"
#include "support/TableCards.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

using Place = TableDescription::Place;

// In a fanned place the face-up cards are each named and the face-down ones under them are
// counted, as in "2 face-down cards, 9 of hearts, 8 of clubs".
Place Fanned(std::string name, std::vector<Card> cards) {
    return {std::move(name), {}, std::move(cards), true, 1};
}

// shownOnTop is how many cards are named from the top down. With 3, four face-up cards read as "4
// cards, showing" and the last three; with 1, two cards read as a count and the one on top.
Place Stacked(std::string name, std::vector<Card> cards, int shownOnTop = 1) {
    return {std::move(name), {}, std::move(cards), false, shownOnTop};
}

// A small table of a game with a stock, a waste, a foundation and three columns.
TableDescription Table() {
    TableDescription table;
    table.game = "Klondike";
    table.dealNumber = 7;
    table.dealsStarted = 1;
    // The tests address these by index: 0 is the stock, 1 the waste, 2 the foundation, and 3 to 5
    // are Columns 1 to 3. A place added in the middle would shift them all.
    table.places = {
        Stacked("Stock", {Down(kSpades, 4), Down(kClubs, 1), Down(kHearts, 8)}),
        Stacked("Waste", {}, 3),
        Stacked("Foundation 1", {Up(kHearts, kAce)}),
        Fanned("Column 1", {Down(kClubs, 3), Down(kDiamonds, 2), Up(kHearts, 8), Up(kClubs, 7)}),
        Fanned("Column 2", {Up(kSpades, kKing)}),
        Fanned("Column 3", {}),
    };
    return table;
}

TEST(TableDescription, NamesEveryCardAsAPlayerSaysIt) {
    EXPECT_EQ(TableDescription::CardName(Up(kSpades, kAce)), "ace of spades");
    // Ranks count from zero at the ace, so rank 7 is spoken as 8. The same shift holds for the
    // number ranks throughout these tests.
    EXPECT_EQ(TableDescription::CardName(Up(kClubs, 7)), "8 of clubs");
    EXPECT_EQ(TableDescription::CardName(Up(kHearts, kTen)), "10 of hearts");
    EXPECT_EQ(TableDescription::CardName(Up(kDiamonds, kJack)), "jack of diamonds");
    EXPECT_EQ(TableDescription::CardName(Up(kSpades, kQueen)), "queen of spades");
    EXPECT_EQ(TableDescription::CardName(Up(kHearts, kKing)), "king of hearts");
    // A face-down card must not give away its suit or rank.
    EXPECT_EQ(TableDescription::CardName(Down(kHearts, kKing)), "a face-down card");
}

TEST(TableDescription, ReadsTheTablePlaceByPlaceWithItsStatusCursorAndHeldCards) {
    TableDescription table = Table();
    EXPECT_EQ(table.Text(),
              "Klondike, game 7\n"
              "Stock: 3 face-down cards\n"
              "Waste: empty\n"
              "Foundation 1: ace of hearts\n"
              "Column 1: 2 face-down cards, 9 of hearts, 8 of clubs\n"
              "Column 2: king of spades\n"
              "Column 3: empty");

    // A place that shows only its top cards says how many lie under them.
    table.places[1].cards = {Up(kSpades, 1), Up(kClubs, 2), Up(kHearts, 3), Up(kDiamonds, 4)};
    table.places[2].cards.push_back(Up(kHearts, 1));
    table.status = "Time: 12, Scores: $-47";
    // Place 3 is Column 1 and index 2 its third card from the bottom, the 9 of hearts; cursorCard
    // is set to agree with both.
    table.cursorPlace = 3;
    table.cursorIndex = 2;
    table.cursorCard = Up(kHearts, 8);
    table.held = {Up(kDiamonds, 6), Up(kSpades, 5)};
    EXPECT_EQ(table.Text(),
              "Klondike, game 7\n"
              "Time: 12, Scores: $-47\n"
              "Stock: 3 face-down cards\n"
              "Waste: 4 cards, showing 3 of clubs, 4 of hearts, 5 of diamonds\n"
              "Foundation 1: 2 cards, 2 of hearts on top\n"
              "Column 1: 2 face-down cards, 9 of hearts, 8 of clubs\n"
              "Column 2: king of spades\n"
              "Column 3: empty\n"
              "Cursor on Column 1, 9 of hearts\n"
              "Holding: 7 of diamonds, 6 of spades");

    table.dealNumber = -1;
    // cursorCard still holds the 9 of hearts from above, yet the empty column must be read as
    // empty. The cards still held add a line after the cursor's, which is why the search can
    // include the closing line break.
    table.cursorPlace = 5;
    table.cursorIndex = -1;
    const std::string text = table.Text();
    EXPECT_EQ(text.substr(0, text.find('\n')), "Klondike, no game dealt");
    EXPECT_NE(text.find("\nCursor on Column 3, empty\n"), std::string::npos) << text;
}

// What changed between two tables, as announced: each case changes the table and names what it
// then says.
TEST(TableDescription, SaysWhatChanged) {
    // change is a plain function pointer, so the lambdas below can't capture anything; they work
    // on the table they are handed.
    struct Case {
        const char* what;
        void (*change)(TableDescription&);
        const char* said;
    };
    const Case cases[] = {
        {"a card moved onto another",
         [](TableDescription& t) {
             t.places[3].cards.pop_back();
             t.places[4].cards.push_back(Up(kClubs, 7));
         },
         "8 of clubs moved onto king of spades."},
        {"a run moved to an empty place",
         [](TableDescription& t) {
             // Cutting Column 1 to two cards leaves its face-down pair and takes off the run of 9
             // and 8.
             t.places[3].cards.resize(2);
             t.places[5].cards = {Up(kHearts, 8), Up(kClubs, 7)};
         },
         "9 of hearts and 1 more card moved to Column 3."},
        {"a move that turns the card it uncovers",
         [](TableDescription& t) {
             t.places[3].cards.resize(2);
             // Index 1 is the 3 of diamonds, now on top. The move is told first, then the card it
             // uncovered.
             t.places[3].cards[1].faceDown = 0;
             t.places[5].cards = {Up(kHearts, 8), Up(kClubs, 7)};
         },
         "9 of hearts and 1 more card moved to Column 3. 3 of diamonds turned face up on Column "
         "1."},
        {"a draw of three from the stock",
         [](TableDescription& t) {
             // The stock's top card, the 9 of hearts, is drawn first and so lies lowest in the
             // waste. The sentence follows the order of drawing.
             t.places[0].cards.clear();
             t.places[1].cards = {Up(kHearts, 8), Up(kClubs, 1), Up(kSpades, 4)};
         },
         "Drew 9 of hearts, 2 of clubs, 5 of spades to Waste."},
        {"nothing but the clock", [](TableDescription& t) { t.status = "Time: 13"; }, ""},
        {"a new deal of the same number",
         [](TableDescription& t) {
             // The deal number stays 7, so the higher dealsStarted is what marks a new deal. The
             // emptied Column 2 is then not reported as a change of its own.
             t.dealsStarted = 2;
             t.places[4].cards.clear();
         },
         "Klondike, game 7."},
        {"the cursor moved",
         [](TableDescription& t) {
             t.cursorPlace = 4;
             t.cursorIndex = 0;
             t.cursorCard = Up(kSpades, kKing);
         },
         "Column 2, king of spades."},
        {"cards picked up",
         [](TableDescription& t) {
             t.places[3].cards.resize(2);
             t.held = {Up(kHearts, 8), Up(kClubs, 7)};
             // The two cards have left Column 1 without arriving anywhere; they are reported as
             // held, not as moved.
             t.heldFrom = 3;
         },
         "Holding 9 of hearts, 8 of clubs."},
    };
    for (const Case& c : cases) {
        const TableDescription before = Table();
        TableDescription after = before;
        c.change(after);
        EXPECT_EQ(TableDescription::Changes(before, after), c.said) << c.what;
    }
}

TEST(TableDescription, SaysCardsWentBackWhereTheyWereLiftedFrom) {
    TableDescription holding = Table();
    // The run is in hand here and lies in Column 1 again in the table compared with it. It lands
    // on the face-down 3 of diamonds, whose name must stay hidden in the sentence.
    holding.places[3].cards.resize(2);
    holding.held = {Up(kHearts, 8), Up(kClubs, 7)};
    holding.heldFrom = 3;
    // Sent back, or refused where they were dropped: they lie where they were again.
    EXPECT_EQ(TableDescription::Changes(holding, Table()),
              "9 of hearts and 1 more card went back onto a face-down card.");
    // Dropped elsewhere, they moved.
    TableDescription dropped = Table();
    dropped.places[3].cards.resize(2);
    dropped.places[5].cards = {Up(kHearts, 8), Up(kClubs, 7)};
    EXPECT_EQ(TableDescription::Changes(holding, dropped),
              "9 of hearts and 1 more card moved to Column 3.");
}

TEST(TableDescription, SaysARowDealtAndTheWasteTurnedOver) {
    TableDescription before;
    before.game = "Spider";
    before.dealNumber = 3;
    before.places = {Fanned("Column 1", {Up(kSpades, 4)}), Fanned("Column 2", {}),
                     Stacked("Stock", {Down(kHearts, 8), Down(kSpades, 1)})};
    // The stock's top card, the 2 of spades, goes to Column 1 and the 9 of hearts under it to
    // Column 2. One card on each of two places reads as a row dealt, in column order.
    TableDescription after = before;
    after.places[0].cards.push_back(Up(kSpades, 1));
    after.places[1].cards.push_back(Up(kHearts, 8));
    after.places[2].cards.clear();
    EXPECT_EQ(TableDescription::Changes(before, after), "Dealt a row: 2 of spades, 9 of hearts.");

    TableDescription waste = Table();
    waste.places[0].cards.clear();
    waste.places[1].cards = {Up(kHearts, 2), Up(kSpades, 3)};
    TableDescription recycled = waste;
    // Turned over, the waste lies in the stock in reverse order and face down, so the sentence
    // gives a count and no names.
    recycled.places[0].cards = {Down(kSpades, 3), Down(kHearts, 2)};
    recycled.places[1].cards.clear();
    EXPECT_EQ(TableDescription::Changes(waste, recycled), "2 cards moved to Stock.");
}

}  // namespace
}  // namespace quinterra
