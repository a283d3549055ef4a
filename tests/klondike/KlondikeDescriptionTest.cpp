/*
 * Checks the spoken description against a real Klondike game, where the other description tests
 * use tables filled in by hand. One numbered deal is described, the stock is pressed, and the
 * table is described again; the two snapshots then go through Changes to give the announcement of
 * the draw.
 */
#include "KlondikeTable.h"
#include "game/TableDescription.h"

#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>

namespace quinterra {
namespace {

class KlondikeDescription : public KlondikeTable {};

// The table a screen reader hears: the status line, the stock and waste, the foundations and the
// columns of the triangle in reading order, then a draw of three announced.
TEST_F(KlondikeDescription, NamesThePilesAndSaysADraw) {
    KlondikeOptions options;
    options.drawCount = kDrawThree;
    options.scoreSystem = kScoreVegas;
    // With timing off the status line holds the score alone, so no clock reading can upset the
    // match below.
    options.timing = false;
    options.autoPlay = false;
    KlondikeGame& game = StartWith(options);
    DealAndSettle(5);
    const TableDescription dealt = TableDescription::Of(game, std::nullopt);
    // Accepts whichever card the deal turned up, so the test depends on the layout and not on the
    // shuffle.
    const std::string card = "(ace|[2-9]|10|jack|queen|king) of (spades|clubs|hearts|diamonds)";
    const std::regex table(
        "Klondike, game 5\n"
        "Scores: \\$-52\n"
        "Stock: 24 face-down cards\n"
        "Waste: empty\n"
        "Foundation 1: empty\nFoundation 2: empty\n"
        "Foundation 3: empty\nFoundation 4: empty\n"
        "Column 1: " +
        card +
        "\n"
        "Column 2: 1 face-down card, " +
        card +
        "\n"
        "(Column [3-6]: [2-5] face-down cards, " +
        card +
        "\n){4}"
        "Column 7: 6 face-down cards, " +
        card);
    EXPECT_TRUE(std::regex_match(dealt.Text(), table)) << dealt.Text();

    // Taken before the press, because the draw removes it: the top of 24 cards is at index 23. It
    // is still face down, so its name is asked for below through a copy with the face turned up.
    const Card first = game.stock.cards[23];
    Press(TopPoint(game.stock));
    RunUntilIdle();
    const TableDescription drawn = TableDescription::Of(game, std::nullopt);
    EXPECT_EQ(TableDescription::Changes(dealt, drawn),
              "Drew " + TableDescription::CardName(Card(first.code, 0)) + ", " +
                  TableDescription::CardName(Card(game.waste.cards[1].code, 0)) + ", " +
                  TableDescription::CardName(game.waste.TopCard()) + " to Waste.");
    // Three of the 24 cards are gone.
    EXPECT_NE(drawn.Text().find("\nStock: 21 face-down cards\n"), std::string::npos);
}

}  // namespace
}  // namespace quinterra
