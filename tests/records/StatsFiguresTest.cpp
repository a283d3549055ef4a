/*
 * Checks the texts that the statistics dialog shows for a stored record and the counts of the
 * current session. The helper gathers them by control id, so the tests compare texts without
 * depending on their order.
 */
#include "records/StatsFigures.h"

#include <gtest/gtest.h>
#include <map>

namespace quinterra {
namespace {

std::map<int, std::string> Texts(const StatsRecord& record, int sessionWins, int sessionLosses) {
    std::map<int, std::string> texts;
    for (const StatsFigure& figure : StatsFigureTexts(record, sessionWins, sessionLosses)) {
        // emplace reports false for an id already present, so two texts for one control fail here.
        EXPECT_TRUE(texts.emplace(figure.controlId, figure.text).second) << figure.controlId;
    }
    return texts;
}

TEST(StatsFiguresTest, RecordAndSessionFillTheNineFields) {
    const std::map<int, std::string> expected = {
        {1003, "1"},     {1005, "7"}, {1009, "12"},  // this session
        {1004, "3"},     {1006, "1"}, {1010, "75"},  // total
        {1007, "2"},     {1008, "1"},                // streaks
        {1012, "1 won"},
    };
    // Three wins and one loss make 75 percent; one win and seven losses make 12.5, shown as 12.
    EXPECT_EQ(Texts({3, 1, 2, 1, 1, 1}, 1, 7), expected);
}

TEST(StatsFiguresTest, RunOfLossesAndAClearedRecord) {
    EXPECT_EQ(Texts({5, 3, 5, 3, 3, 0}, 0, 0).at(kStatsCurrentId), "3 loss");
    // A run type of 2 is shown as won: only 0 means losses.
    EXPECT_EQ(Texts({5, 3, 5, 3, 3, 2}, 0, 0).at(kStatsCurrentId), "3 won");

    const std::map<int, std::string> cleared = Texts({}, 0, 0);
    ASSERT_EQ(cleared.size(), 9u);
    for (const auto& [id, text] : cleared) {
        EXPECT_EQ(text, id == kStatsCurrentId ? "0 loss" : "0") << id;
    }
}

TEST(StatsFiguresTest, LargeCountsAreShownUnsigned) {
    // This count exceeds the largest signed 32-bit value and would come out negative if formatted
    // as an int.
    EXPECT_EQ(Texts({4000000000u, 0, 0, 0, 0, 0}, 0, 0).at(kStatsTotalWonId), "4000000000");
}

}  // namespace
}  // namespace quinterra
