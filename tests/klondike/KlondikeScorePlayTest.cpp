/*
 * Plays whole games through simulated presses, taps and drags and checks what they do to the
 * score, the message boxes and the stored records. A test usually starts a game with chosen
 * options, deals and lets the deal settle, then clears the table and lays out the few cards it
 * needs. It plays, runs the game until it is idle and compares the result. Records that a case
 * needs are stored before the game starts, and ending the game is what writes new ones.
 */
#include "KlondikeTable.h"
#include "records/RegistryLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

class KlondikeScore : public KlondikeTable {};

// Ticks that take the clock past the given number of seconds.
int TicksFor(int seconds) {
    // A tick is 30 ms and the division rounds down, so the extra tick carries the clock over the
    // boundary: 10 seconds give 333 + 1 ticks, or 10020 ms.
    return seconds * 1000 / 30 + 1;
}

KlondikeOptions Scoring(std::int32_t scoreSystem, std::int32_t drawCount = kDrawThree,
                        bool timing = false) {
    KlondikeOptions options;
    options.scoreSystem = scoreSystem;
    options.drawCount = drawCount;
    options.timing = timing;
    // Automatic play would send cards home unasked and mix its points into those of the move under
    // test.
    options.autoPlay = false;
    return options;
}

TEST_F(KlondikeScore, StandardScoringCountsEachKindOfMove) {
    KlondikeGame& game = StartWith(Scoring(kScoreStandard));
    DealAndSettle();
    ClearTable();
    auto& columns = game.columns;
    // Each pile is prepared for a step below: the black queen fits the red king, the ace of
    // diamonds covers a face-down card, the two of spades can take that ace back, and the red
    // seven fits the black eight.
    Put(game.waste, {Up(kClubs, kQueen)});
    Put(columns[0], {Up(kHearts, kKing)});
    Put(columns[1], {Down(kSpades, 4), Up(kDiamonds, kAce)});
    Put(columns[2], {Up(kSpades, 1)});
    Put(columns[3], {Up(kSpades, 7)});
    Put(columns[4], {Up(kHearts, 6)});

    struct Step {
        const char* what;
        std::function<void()> play;
        std::int32_t points;
    };
    // The steps share one table and depend on their order. The ace must leave column 1 before the
    // card under it can be turned, and must be home before it can be dragged back. The points to
    // aim at are worked out when a step runs, not when this table is built, so they follow the
    // cards as they lie by then.
    const Step steps[] = {
        {"waste to column", [&] { DragOnto(game.waste, 0, columns[0]); }, 5},
        {"double tap home", [&] { DoubleTap(TopPoint(columns[1])); }, 10},
        {"turn a card by a press", [&] { Press(TopPoint(columns[1])); }, 5},
        {"foundation to column", [&] { DragOnto(game.foundations[0], 0, columns[2]); }, -15},
        {"column to foundation", [&] { DragOnto(columns[2], 1, game.foundations[0]); }, 10},
        {"column to column", [&] { DragOnto(columns[4], 0, columns[3]); }, 0},
        {"refused drop", [&] { DragOnto(columns[3], 1, game.waste); }, 0},
    };
    for (const Step& step : steps) {
        const std::int32_t before = game.score;
        step.play();
        // Points belong to finished moves, so the animation has to end before the score is read.
        RunUntilIdle();
        EXPECT_EQ(game.score - before, step.points) << step.what;
    }
}

struct RecycleCostCase {
    const char* name;
    std::int32_t drawCount;
    // One entry for each recycle in turn, so the length of the list also sets how often the stock
    // is turned over.
    std::vector<std::int32_t> costs;
};

class KlondikeRecycleCost : public KlondikeTable,
                            public testing::WithParamInterface<RecycleCostCase> {};

TEST_P(KlondikeRecycleCost, ChargesTurningTheStockOver) {
    const RecycleCostCase& c = GetParam();
    KlondikeGame& game = StartWith(Scoring(kScoreStandard, c.drawCount));
    DealAndSettle();
    for (std::int32_t cost : c.costs) {
        // The stock has to be drawn empty first; a press on its place then turns the waste back
        // over instead of drawing. The score is read between the two, so that just the recycle is
        // measured. With draw one, three charges take the score from 0 to -300, so it is not held
        // at zero.
        DrawAll();
        const std::int32_t before = game.score;
        Press(TopPoint(game.stock));
        RunUntilIdle();
        EXPECT_EQ(game.score - before, cost) << "recycle " << game.recycles;
    }
}

INSTANTIATE_TEST_SUITE_P(Standard, KlondikeRecycleCost,
                         testing::Values(RecycleCostCase{"DrawOne", kDrawOne, {-100, -100, -100}},
                                         RecycleCostCase{
                                             "DrawThree", kDrawThree, {0, 0, -20, -20}}),
                         [](const testing::TestParamInfo<RecycleCostCase>& param) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

struct PenaltyCase {
    const char* name;
    std::int32_t scoreSystem;
    bool timing;
    int seconds;
    // Points lost, as a positive number. Two are charged for each full ten seconds, so 35 seconds
    // cost 3 * 2 = 6 and nine cost nothing.
    std::int32_t drop;
};

class KlondikeTimePenalty : public KlondikeTable,
                            public testing::WithParamInterface<PenaltyCase> {};

TEST_P(KlondikeTimePenalty, ChargesTwoPointsForEveryTenSecondsOfStandardPlay) {
    const PenaltyCase& c = GetParam();
    KlondikeGame& game = StartWith(Scoring(c.scoreSystem, kDrawThree, c.timing));
    DealAndSettle();
    const std::int32_t before = game.score;
    Tick(TicksFor(c.seconds));
    EXPECT_EQ(before - game.score, c.drop);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, KlondikeTimePenalty,
    testing::Values(PenaltyCase{"NineSeconds", kScoreStandard, true, 9, 0},
                    PenaltyCase{"TenSeconds", kScoreStandard, true, 10, 2},
                    PenaltyCase{"ThirtyFiveSeconds", kScoreStandard, true, 35, 6},
                    PenaltyCase{"TimingOff", kScoreStandard, false, 35, 0},
                    PenaltyCase{"Vegas", kScoreVegas, true, 35, 0}),
    [](const testing::TestParamInfo<PenaltyCase>& param) { return std::string(param.param.name); });

TEST_F(KlondikeScore, ANewDealStartsThePenaltyAfresh) {
    KlondikeGame& game = StartWith(Scoring(kScoreStandard, kDrawThree, true));
    DealAndSettle();
    // Twenty-five seconds leave five towards the next charge. If the new deal kept them, the nine
    // seconds below would bring the clock to 34, past the thirty-second mark, and cost two points.
    Tick(TicksFor(25));
    DealAndSettle();
    EXPECT_EQ(game.score, 0);
    Tick(TicksFor(9));
    EXPECT_EQ(game.score, 0);
}

// Lays out the four suits from the ace to rank count - 1 in four columns, the ace on top, so
// that automatic play brings 4 * count cards home; a king stays behind so that the game is not
// won.
void LayOutSuitsForAutoPlay(KlondikeGame& game, int count) {
    for (int suit = 0; suit < 4; ++suit) {
        // The ranks are added from high to low because the last card added is the top one, and the
        // ace must be free first.
        for (int rank = count - 1; rank >= 0; --rank) {
            game.columns[suit].AddCard(Up(suit, rank));
        }
        game.columns[suit].dirty = true;
    }
    game.columns[6].AddCard(Up(kSpades, kKing));
}

struct VegasTotalCase {
    const char* name;
    bool cumulate;
    // The score right after the second deal: the stake of 52 is taken from the carried total, -12
    // - 52 = -64, or from nothing, -52.
    std::int32_t nextStart;
};

class KlondikeVegasTotal : public KlondikeTable,
                           public testing::WithParamInterface<VegasTotalCase> {};

TEST_P(KlondikeVegasTotal, CarriesTheScoreOverWhenCumulating) {
    const VegasTotalCase& c = GetParam();
    // The default options already mean Vegas scoring with automatic play, which this test relies
    // on.
    KlondikeOptions options;
    options.cumulateScores = c.cumulate;
    KlondikeGame& game = StartWith(options);
    DealAndSettle();
    EXPECT_EQ(game.score, -52);
    ClearTable();
    LayOutSuitsForAutoPlay(game, 2);
    // The test takes no card home itself. After this drop automatic play brings up the two lowest
    // cards of each suit, and 8 * 5 = 40 points on -52 leave -12.
    DropOnTable(game.columns[6]);
    RunUntilIdle();
    EXPECT_EQ(game.score, -12);

    // As the window ends a game before it deals the next.
    game.EndGame(false);
    // The total is stored in both cases; the option decides whether the next deal starts from it.
    EXPECT_EQ(Stored(kVegasScoresValue), -12);
    DealAndSettle();
    EXPECT_EQ(game.score, c.nextStart);
}

INSTANTIATE_TEST_SUITE_P(Vegas, KlondikeVegasTotal,
                         testing::Values(VegasTotalCase{"Cumulating", true, -64},
                                         VegasTotalCase{"NotCumulating", false, -52}),
                         [](const testing::TestParamInfo<VegasTotalCase>& param) {
                             return std::string(param.param.name);
                         });

struct AbandonCase {
    const char* name;
    // An empty value means that nothing is stored beforehand, as on a first run.
    std::optional<std::int32_t> storedBest;
    bool announced;
    std::int32_t bestAfter;
};

class KlondikeAbandonedBest : public KlondikeTable,
                              public testing::WithParamInterface<AbandonCase> {};

TEST_P(KlondikeAbandonedBest, AnnouncesOnlyABeatenPositiveBest) {
    const AbandonCase& c = GetParam();
    if (c.storedBest) {
        StoreNumber(kBestVegasScoresValue, *c.storedBest);
    }
    KlondikeOptions options;
    // The clock is on, so the missing best time at the end cannot be put down to an untimed game.
    options.timing = true;
    KlondikeGame& game = StartWith(options);
    DealAndSettle();
    ClearTable();
    // Twelve cards home: 60 won back on a stake of 52.
    LayOutSuitsForAutoPlay(game, 3);
    DropOnTable(game.columns[6]);
    RunUntilIdle();
    // Every row is built around a score of 8, so the test stops here if the layout yields anything
    // else.
    ASSERT_EQ(game.score, 8);

    game.EndGame(false);
    // A first best of 8 is stored without a message, 8 over 5 is announced, and an equal 8 or a
    // higher 100 stays as it is in silence.
    EXPECT_EQ(MessageBoxes(),
              c.announced ? std::vector<std::string>{"Best scores!"} : std::vector<std::string>{});
    EXPECT_EQ(Stored(kBestVegasScoresValue), c.bestAfter);
    EXPECT_EQ(Stored(kBestTimeValue), std::nullopt);
    EXPECT_EQ(Stored(kBestScoresValue), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Vegas, KlondikeAbandonedBest,
                         testing::Values(AbandonCase{"FreshRegistry", std::nullopt, false, 8},
                                         AbandonCase{"BeatsPositiveBest", 5, true, 8},
                                         AbandonCase{"EqualsBest", 8, false, 8},
                                         AbandonCase{"BelowBest", 100, false, 100}),
                         [](const testing::TestParamInfo<AbandonCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(KlondikeScore, AnEndedGameIsRecordedOnce) {
    KlondikeGame& game = StartWith(KlondikeOptions{});
    DealAndSettle();
    game.EndGame(false);
    // The zero is a marker: the first call has stored the game's real total, and a second
    // recording would overwrite the marker.
    StoreNumber(kVegasScoresValue, 0);
    game.EndGame(false);
    EXPECT_EQ(Stored(kVegasScoresValue), 0);
}

struct WinCase {
    const char* name;
    std::int32_t scoreSystem;
    bool timing;
    std::optional<std::int32_t> storedTime;
    std::optional<std::int32_t> storedBest;
    std::string message;
    std::optional<std::int32_t> timeAfter;
    std::optional<std::int32_t> bestAfter;
};

class KlondikeWin : public KlondikeTable, public testing::WithParamInterface<WinCase> {};

// Every card is home but the kings of spades and hearts, the heart face down. The player turns
// it, sends it home with a double tap and drags the spade home three seconds into the game:
// 5 + 10 + 10 points under standard scoring.
TEST_P(KlondikeWin, AnnouncesTheWinWithTheBestTimeAndScoreItBeat) {
    const WinCase& c = GetParam();
    // Vegas keeps its best score under a registry value of its own, so the case's stored and
    // expected best both refer to this name.
    const std::string_view bestValue =
        c.scoreSystem == kScoreVegas ? kBestVegasScoresValue : kBestScoresValue;
    if (c.storedTime) {
        StoreNumber(kBestTimeValue, *c.storedTime);
    }
    if (c.storedBest) {
        StoreNumber(bestValue, *c.storedBest);
    }
    KlondikeGame& game = StartWith(Scoring(c.scoreSystem, kDrawThree, c.timing));
    DealAndSettle();
    ClearTable();
    for (int suit = 0; suit < 4; ++suit) {
        // Spades and hearts stop at the queen, twelve cards each, which leaves the two kings for
        // the player.
        const int ranks = suit == kSpades || suit == kHearts ? kCardsPerSuit - 1 : kCardsPerSuit;
        for (int rank = 0; rank < ranks; ++rank) {
            game.foundations[suit].AddCard(Up(suit, rank));
        }
        game.foundations[suit].dirty = true;
    }
    Put(game.columns[2], {Up(kSpades, kKing)});
    Put(game.columns[5], {Down(kHearts, kKing)});

    Press(TopPoint(game.columns[5]));
    RunUntilIdle();
    DoubleTap(TopPoint(game.columns[5]));
    RunUntilIdle();
    // The whole seconds already played are taken off the 101 ticks that pass three seconds; with
    // one second gone, 101 - 33 = 68 remain. The dropped fraction stays on the clock, so it and
    // the drag below must together fit in before the fourth second.
    Tick(TicksFor(3) - game.ElapsedSeconds() * 1000 / 30);
    ASSERT_TRUE(MessageBoxes().empty());
    DragOnto(game.columns[2], 0, game.foundations[kSpades]);
    Tick();

    EXPECT_FALSE(game.InProgress());
    EXPECT_EQ(game.ElapsedSeconds(), 3);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.message});
    EXPECT_EQ(Stored(kBestTimeValue), c.timeAfter);
    EXPECT_EQ(Stored(bestValue), c.bestAfter);
}

// The win takes 3 seconds and scores 25, so it beats 60 and 10 but not 2 and 30. A record with
// nothing to beat is stored without being announced. Without timing the stored 60 survives. Under
// Vegas the two kings bring -52 + 5 + 5 = -42, which is not kept as a best, and no time is kept
// either.
INSTANTIATE_TEST_SUITE_P(
    Records, KlondikeWin,
    testing::Values(WinCase{"FirstWinIsStoredSilently", kScoreStandard, true, std::nullopt,
                            std::nullopt, "You won!", 3, 25},
                    WinCase{"BeatsStoredTimeAndScore", kScoreStandard, true, 60, 10,
                            "You won!\nBest time!\nBest scores!", 3, 25},
                    WinCase{"BeatsNeither", kScoreStandard, true, 2, 30, "You won!", 2, 30},
                    WinCase{"WithoutTimingNoTimeIsKept", kScoreStandard, false, 60, 10,
                            "You won!\nBest scores!", 60, 25},
                    WinCase{"NoScoringKeepsTimeOnly", kScoreNone, true, 60, std::nullopt,
                            "You won!\nBest time!", 3, std::nullopt},
                    WinCase{"VegasKeepsNoTime", kScoreVegas, true, std::nullopt, std::nullopt,
                            "You won!", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<WinCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quinterra
