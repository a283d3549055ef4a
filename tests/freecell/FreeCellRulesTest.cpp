/*
 * Checks MoveLimit against a table of counts; the rows agree with free cells plus one, times the
 * empty columns when there are two or more, as in (1 + 1) * 2 = 4.
 */
#include "freecell/FreeCellRules.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

TEST(FreeCellRules, MoveLimitGrowsWithFreeCellsAndMultipliesFromTwoEmptyColumns) {
    struct Case {
        int freeCells;
        int columns;
        int limit;
    };
    for (const Case c : {Case{0, 0, 1}, Case{4, 0, 5}, Case{1, 2, 4}, Case{4, 3, 15}, Case{4, 1, 5},
                         Case{0, 1, 1}, Case{0, 2, 2}, Case{4, 2, 10}, Case{2, 8, 24}}) {
        EXPECT_EQ(MoveLimit(c.freeCells, c.columns), c.limit)
            << c.freeCells << " free cells, " << c.columns << " empty columns";
    }
}

}  // namespace
}  // namespace quinterra
