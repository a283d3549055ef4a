/*
 * Checks the sentences that describe a Spider table: one description is taken of a settled deal
 * and another after a press on the stock, and the second is compared with the first to get the
 * announcement.
 */
#include "SpiderTable.h"
#include "game/TableDescription.h"

#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>

namespace quinterra {
namespace {

class SpiderDescription : public SpiderTable {};

// The stock's rows are one place and the finished suits another; a row dealt is announced with
// the card each column got.
TEST_F(SpiderDescription, NamesTheStockOnceAndSaysARowDealt) {
    SpiderGame& game = StartSpider();
    DealAndSettle(12);
    const TableDescription dealt = TableDescription::Of(game, std::nullopt);
    const std::string card = "(ace|[2-9]|10|jack|queen|king) of spades";
    const std::regex table(
        "Spider, game 12\n"
        "(Time: 0, )?Scores: 500\n"
        "(Column ([1-9]|10): [45] face-down cards, " +
        card +
        "\n){10}"
        "Finished suits: empty\n"
        "Stock: 50 face-down cards");
    EXPECT_TRUE(std::regex_match(dealt.Text(), table)) << dealt.Text();

    PressStock();
    const TableDescription row = TableDescription::Of(game, std::nullopt);
    // The columns are read after the press, so each top card is the one just dealt. Joined from
    // column 0 onwards with commas, they give the whole announcement but for its full stop.
    std::string said = "Dealt a row: ";
    for (std::size_t i = 0; i < game.columns.size(); ++i) {
        said += (i == 0 ? "" : ", ") + TableDescription::CardName(game.columns[i].TopCard());
    }
    EXPECT_EQ(TableDescription::Changes(dealt, row), said + ".");
    EXPECT_NE(row.Text().find("\nStock: 40 face-down cards"), std::string::npos) << row.Text();
}

}  // namespace
}  // namespace quinterra
