#include "cards/ColumnFit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

struct SlideCase {
    const char* name;
    int y;
    int space;
    int fitted;
};

class ColumnSlide : public testing::TestWithParam<SlideCase> {};

// The room of a Spider lower-row column: home at y 103, the upper row at y 5.
TEST_P(ColumnSlide, RisesByItsOverflowAndSinksBackByTheFreeSpace) {
    EXPECT_EQ(FittedColumnY(GetParam().y, GetParam().space, 5, 103), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ColumnSlide,
    testing::Values(SlideCase{"FitsAtHome", 103, 0, 103}, SlideCase{"RoomAtHome", 103, 40, 103},
                    SlideCase{"Overflows", 103, -9, 94},
                    SlideCase{"OverflowsPastTheTopRow", 20, -30, 5},
                    SlideCase{"StaysAtTheTopRow", 5, -1, 5}, SlideCase{"SinksBack", 50, 20, 70},
                    SlideCase{"SinksNoLowerThanHome", 94, 40, 103},
                    SlideCase{"FitsRaised", 60, 0, 60}),
    [](const testing::TestParamInfo<SlideCase>& param) { return std::string(param.param.name); });

// Cards bottom first: faceDown face-down cards under faceUp face-up ones.
std::vector<Card> ColumnCards(int faceDown, int faceUp) {
    std::vector<Card> cards;
    for (int i = 0; i < faceDown + faceUp; ++i) {
        cards.emplace_back(i % 52, i < faceDown ? 1 : 0);
    }
    return cards;
}

struct PlaceCase {
    const char* name;
    int faceDown;
    int faceUp;
    int y;
    FanSteps own;
    ColumnRoom room;
    ColumnPlace expected;
};

class ColumnPlacing : public testing::TestWithParam<PlaceCase> {};

TEST_P(ColumnPlacing, SlidesThenTightensTheFaceDownStepThenTheFaceUpStep) {
    const PlaceCase& c = GetParam();
    const ColumnPlace place = PlaceColumn(ColumnCards(c.faceDown, c.faceUp), c.y, c.own, c.room);
    EXPECT_EQ(place.y, c.expected.y);
    EXPECT_EQ(place.steps, c.expected.steps) << place.steps.faceUp << "/" << place.steps.faceDown;
}

// FreeCell's and Klondike's columns stand at y 51 and never move; the window ends at 268.
constexpr ColumnRoom kFixedRoom{51, 51, 268};
// A Spider lower-row column above the stock's top edge at 222.
constexpr ColumnRoom kAboveStock{5, 103, 222};

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnPlacing,
    testing::Values(
        // 41 + 6 x 4 + 10 x 10 = 165 high: well inside.
        PlaceCase{"FitsWithItsOwnSteps", 6, 11, 51, {10, 4}, kFixedRoom, {51, {10, 4}}},
        // 41 + 18 x 10 = 221 reaches 272: one pixel less per face-up card is enough.
        PlaceCase{"TightensTheFaceUpStep", 0, 19, 51, {10, 4}, kFixedRoom, {51, {9, 4}}},
        // 41 + 6 x 4 + 16 x 10 = 225 reaches 276: two pixels less per face-down card win 12.
        PlaceCase{"TightensTheFaceDownStepFirst", 6, 17, 51, {10, 4}, kFixedRoom, {51, {10, 2}}},
        // 41 + 6 x 4 + 18 x 10 = 245 reaches 296: the face-down step goes to 1 (18 back), then
        // one pixel less per face-up card (10 more).
        PlaceCase{"TightensBothSteps", 6, 19, 51, {10, 4}, kFixedRoom, {51, {9, 1}}},
        // Thirty face-up cards cannot fit at any legible step: the tightest fan, overflowing.
        PlaceCase{"TooLongStaysAtTheTightestFan", 2, 28, 51, {10, 4}, kFixedRoom, {51, {9, 1}}},
        // 41 + 4 x 2 + 12 x 9 = 157 from y 103 reaches 260: it rises to 65 above the stock.
        PlaceCase{"RisesBeforeItTightens", 4, 13, 103, {9, 2}, kAboveStock, {65, {9, 2}}},
        // 41 + 10 x 2 + 17 x 9 = 214: it rises to 8, still with its own steps.
        PlaceCase{"RisesNearlyToItsHighest", 10, 18, 103, {9, 2}, kAboveStock, {8, {9, 2}}},
        // 41 + 12 x 2 + 17 x 9 = 218 reaches 223 at y 5: one face-down pixel less is enough.
        PlaceCase{"TightensAtItsHighest", 12, 18, 103, {9, 2}, kAboveStock, {5, {9, 1}}},
        // A short column that had risen sinks home with its own steps.
        PlaceCase{"SinksBackWithItsOwnSteps", 4, 2, 20, {9, 2}, kAboveStock, {103, {9, 2}}},
        PlaceCase{"EmptyColumnStaysHome", 0, 0, 103, {9, 2}, kAboveStock, {103, {9, 2}}}),
    [](const testing::TestParamInfo<PlaceCase>& param) { return std::string(param.param.name); });

TEST(ColumnFitInRoom, RepaintsOnlyWhenTheStepsChangeAndWidensBackAsTheColumnShrinks) {
    ColumnPile column;
    column.y = 51;
    column.SetFan(kFanDown, 10, 4);
    for (const Card& card : ColumnCards(0, 19)) {
        column.AddCard(card);
    }
    column.dirty = false;
    FitColumnInRoom(column, {10, 4}, kFixedRoom);
    EXPECT_EQ(column.faceUpOffset, 9);
    EXPECT_TRUE(column.dirty);
    Rect rect;
    column.GetRect(rect);
    EXPECT_EQ(rect.bottom, 51 + 41 + 18 * 9);

    column.dirty = false;
    FitColumnInRoom(column, {10, 4}, kFixedRoom);
    EXPECT_FALSE(column.dirty) << "the same steps need no new picture";

    column.MoveTopTo(1, nullptr);
    column.dirty = false;
    FitColumnInRoom(column, {10, 4}, kFixedRoom);
    EXPECT_EQ(column.faceUpOffset, 10);
    EXPECT_TRUE(column.dirty);
}

}  // namespace
}  // namespace quinterra
