/*
 * Checks how a Spider game keeps its score: the value a deal starts from, the point a move costs,
 * what the end of a game records, which message a win brings and how the status line is drawn. A
 * test writes options and records to the in-memory registry, starts a game that reads them, plays
 * by taps and drags, then compares the game's fields, the registry, the message boxes or the
 * rendered pixels. Options have to be stored before the start, because the settings are loaded
 * there. The value-parameterized suites take their inputs and expected results from small case
 * structs.
 */
#include "SpiderTable.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "render/CardGraphics.h"
#include "render/TableBackground.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quinterra {
namespace {

class SpiderScore : public SpiderTable {};

// Declared ahead because the two types need each other: MoveCase takes a SpiderMoves in its
// callback, and SpiderMoves takes MoveCase as its parameter type.
class SpiderMoves;

// One way to play from the shared position, with the total score expected afterwards rather than
// the difference.
struct MoveCase {
    const char* name;
    std::function<void(SpiderMoves&, SpiderGame&)> play;
    int score;
};

// Columns 0 to 2 end with an eight; column 3 holds the eight of clubs under the seven of
// spades, which can travel round them. Column 4 ends face down, column 5 holds a suit of hearts
// down to the two and column 6 its ace; the stock holds one row.
class SpiderMoves : public SpiderTable, public testing::WithParamInterface<MoveCase> {
public:
    // Public, unlike the inherited DragOnto, because the lambdas in the case list stand outside
    // the class and cannot reach protected members. It takes the top card alone, so the from pile
    // must not be empty.
    void Move(const Pile& from, const Pile& to) { DragOnto(from, from.Count() - 1, to); }
    void PressColumn(const Pile& column) {
        Press(TopPoint(column));
        RunUntilIdle();
    }
    void DealRow() { PressStock(); }
};

// Lays out one position for every case and lets the case make its own moves. Ranks count from
// zero, so 7 is an eight and kKing down to 1 leaves out just the ace.
TEST_P(SpiderMoves, CostOnePointForEachRunMovedToAnotherColumn) {
    SpiderGame& game = StartOnEmptyTable();
    // The expected scores are absolute and assume this start, so another value would make the rest
    // of the test meaningless.
    ASSERT_EQ(game.score, 500);
    Put(game.columns[0], {Up(kHearts, 7)});
    Put(game.columns[1], {Up(kClubs, 7)});
    Put(game.columns[2], {Up(kDiamonds, 7)});
    Put(game.columns[3], {Up(kClubs, 7), Up(kSpades, 6)});
    Put(game.columns[4], {Down(kDiamonds, 11)});
    PutRun(game.columns[5], kHearts, kKing, 1);
    Put(game.columns[6], {Up(kHearts, kAce)});
    // Columns 7 to 9 get a queen each so that no column stays empty; under the usual rules of
    // Spider an empty column bars dealing a row.
    for (int i = 7; i < 10; ++i) {
        Put(game.columns[static_cast<std::size_t>(i)], {Up(kDiamonds, 11)});
    }
    // Ten cards make exactly one row, one for each of the ten columns.
    for (int i = 0; i < 10; ++i) {
        Put(game.stockPiles[0], {Down(kClubs, 4)});
    }
    GetParam().play(*this, game);
    EXPECT_EQ(game.score, GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SpiderMoves,
    testing::Values(
        MoveCase{"ToAnotherColumn",
                 [](SpiderMoves& moves, SpiderGame& game) {
                     moves.Move(game.columns[3], game.columns[0]);
                 },
                 499},
        MoveCase{"OntoItsOwnColumn",
                 [](SpiderMoves& moves, SpiderGame& game) {
                     // The drop point is one step past the column's present top card, so the
                     // stylus really travels and lets go over the same column. Coming back to
                     // where it was costs nothing.
                     moves.Move(game.columns[3], game.columns[3]);
                 },
                 500},
        MoveCase{"Refused",
                 [](SpiderMoves& moves, SpiderGame& game) {
                     // A seven does not fit on an ace, so the card goes back and the score stays.
                     moves.Move(game.columns[3], game.columns[6]);
                 },
                 500},
        MoveCase{"TwelveToOtherColumns",
                 [](SpiderMoves& moves, SpiderGame& game) {
                     // The seven visits columns 0, 1, 2, 3 in turn, three times round. Source and
                     // target differ at every step, the first being 3 to 0, so all twelve moves
                     // count: 500 - 12 = 488.
                     int from = 3;
                     for (int i = 0; i < 12; ++i) {
                         const int to = i % 4;
                         moves.Move(game.columns[static_cast<std::size_t>(from)],
                                    game.columns[static_cast<std::size_t>(to)]);
                         from = to;
                     }
                 },
                 488},
        MoveCase{"TurningACard",
                 [](SpiderMoves& moves, SpiderGame& game) { moves.PressColumn(game.columns[4]); },
                 500},
        MoveCase{"DealingARow", [](SpiderMoves& moves, SpiderGame&) { moves.DealRow(); }, 500},
        MoveCase{"ClearingASuitAfterTheMoveOfItsAce",
                 [](SpiderMoves& moves, SpiderGame& game) {
                     // The ace completes the run from king to ace and the suit leaves the table.
                     // The result is 499, so the move costs its point and the clearing neither
                     // adds nor takes any.
                     moves.Move(game.columns[6], game.columns[5]);
                 },
                 499}),
    [](const testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

// The two options written before the start and the score a fresh deal must then show.
struct StartCase {
    const char* name;
    std::uint32_t cumulate;
    int suitCount;
    int score;
};

class SpiderStartScore : public SpiderTable, public testing::WithParamInterface<StartCase> {};

// Suit count 1 last ended at -30, suit count 2 at 470, suit count 4 never.
TEST_P(SpiderStartScore, StartsAtFiveHundredPlusTheCarriedScoreOfItsSuitCount) {
    const StartCase& c = GetParam();
    // Options and carried scores go in before StartSpider, which loads the settings.
    StoreOption(kCumulateScoresValue, c.cumulate);
    StoreOption(kSuitsValue, static_cast<std::uint32_t>(c.suitCount));
    StoreLevel(1, kScoresValue, -30);
    StoreLevel(2, kScoresValue, 470);
    SpiderGame& game = StartSpider();
    // The score is compared without letting the deal come to rest: it has to be right as soon as
    // the deal is made.
    Deal(7);
    EXPECT_EQ(game.score, c.score);
    EXPECT_EQ(game.CurrentScore(), c.score);
}

// Carrying over needs the option to be exactly 1; a 2 still starts at 500. With it on, two suits
// give 500 + 470 = 970, one suit gives 500 - 30 = 470, and a suit count with nothing stored adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Options, SpiderStartScore,
                         testing::Values(StartCase{"NotCumulated", 0, 2, 500},
                                         StartCase{"FlagOtherThanOne", 2, 2, 500},
                                         StartCase{"CumulatedTwoSuits", 1, 2, 970},
                                         StartCase{"CumulatedOneSuit", 1, 1, 470},
                                         StartCase{"CumulatedNothingStored", 1, 4, 500}),
                         [](const testing::TestParamInfo<StartCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SpiderScore, AResignedGameStoresItsScoreAndALossUnderItsSuitCount) {
    StoreOption(kCumulateScoresValue, 1);
    StoreOption(kSuitsValue, 2);
    SpiderGame& game = StartOnEmptyTable();
    Put(game.columns[0], {Up(kHearts, 7)});
    Put(game.columns[1], {Up(kSpades, 6)});
    DragOnto(game.columns[1], 0, game.columns[0]);
    ASSERT_EQ(game.score, 499);

    // As the window does when the player resigns.
    game.EndGame(false);
    EXPECT_FALSE(game.InProgress());
    EXPECT_EQ(StoredLevel(2, kScoresValue), 499);
    EXPECT_EQ(StoredLevel(2, kLosesValue), 1);
    // A loss writes the win count too: the entry exists and holds 0, whereas an entry that was not
    // written would read as nullopt.
    EXPECT_EQ(StoredLevel(2, kWinsValue), 0);
    EXPECT_EQ(StoredLevel(2, kCurrentTypeValue), 0);
    EXPECT_EQ(game.SessionLosses(2), 1);
    EXPECT_EQ(game.SessionLosses(1), 0);
    // Nothing may appear under the other suit count, not even a zero.
    EXPECT_EQ(StoredLevel(1, kLosesValue), std::nullopt);
    EXPECT_EQ(StoredLevel(1, kScoresValue), std::nullopt);

    // Recorded once: a second end finds no game in progress.
    game.EndGame(false);
    EXPECT_EQ(StoredLevel(2, kLosesValue), 1);

    // The carried score comes from the game just resigned: 500 + 499 = 999.
    Deal(8);
    EXPECT_EQ(game.score, 999);
}

// Five hundred moves into a game started from the lowest carried score, the score is one above
// the lowest 32-bit number: further moves cost nothing rather than wrap it round to the highest.
TEST_F(SpiderScore, MovesCostNothingBelowTheLowestScore) {
    SpiderGame& game = StartOnEmptyTable();
    game.score = std::numeric_limits<std::int32_t>::min() + 1;
    Put(game.columns[0], {Up(kHearts, 7)});
    Put(game.columns[1], {Up(kClubs, 7)});
    Put(game.columns[2], {Up(kSpades, 6)});
    // This move takes the last point there is and brings the score to the minimum. The next one is
    // just as legal, a seven from one eight to another, but has to leave the score alone.
    DragOnto(game.columns[2], 0, game.columns[0]);
    DragOnto(game.columns[0], 1, game.columns[1]);
    EXPECT_EQ(game.score, std::numeric_limits<std::int32_t>::min());

    // The minimum also has to survive the trip through the registry, which holds unsigned 32-bit
    // numbers.
    game.EndGame(false);
    EXPECT_EQ(StoredLevel(1, kScoresValue), std::numeric_limits<std::int32_t>::min());
}

TEST_F(SpiderScore, AGameEndedWithoutARecordLeavesEverythingStored) {
    SpiderGame& game = StartSpider();
    DealAndSettle();
    // The argument true ends the game without a record. The registry started empty, so a single
    // write would show up as a value in place of nullopt.
    game.EndGame(true);
    EXPECT_FALSE(game.InProgress());
    EXPECT_EQ(StoredLevel(1, kScoresValue), std::nullopt);
    EXPECT_EQ(StoredLevel(1, kLosesValue), std::nullopt);
    EXPECT_EQ(game.SessionLosses(1), 0);
}

// Stored bests before a win, and the message and bests expected after it. A best of 0 or less
// counts as none: the new score is stored but not announced as a best.
struct WinCase {
    const char* name;
    bool timing;
    std::int32_t bestScore;
    std::int32_t bestTime;
    std::string message;
    // What is stored afterwards; -1 for "the score (or time) of this game".
    std::int32_t bestScoreAfter;
    std::int32_t bestTimeAfter;
};

class SpiderWin : public SpiderTable, public testing::WithParamInterface<WinCase> {};

// The game is won at 498 after about eleven seconds of play.
TEST_P(SpiderWin, AnnouncesOnlyABestThatBeatsAStoredOne) {
    const WinCase& c = GetParam();
    // No suit count is stored, so the game runs at the default of one suit and its records are
    // found under level 1.
    StoreOption(kTimingValue, c.timing ? 1 : 0);
    StoreLevel(1, kBestScoresValue, c.bestScore);
    // The best time lies directly under the Spider key, not under a level key, as all suit counts
    // share it.
    WriteRegistryDword(kSpiderKey, kBestTimeValue, static_cast<std::uint32_t>(c.bestTime));
    SpiderGame& game = StartOnEmptyTable();
    // 10 * 1000 / 30 is 333 ticks of 30 ms, or 9.99 s; the two drags that follow carry the clock
    // past ten seconds.
    Tick(10 * 1000 / 30);
    PlayTheLastSuitHome();

    ASSERT_EQ(game.score, 498);
    const int seconds = game.ElapsedSeconds();
    // The cases rely on this range: a stored best time of 100 must be beaten and one of 5 must
    // not.
    ASSERT_GE(seconds, 10);
    ASSERT_LT(seconds, 20);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.message});
    EXPECT_EQ(StoredLevel(1, kBestScoresValue), c.bestScoreAfter < 0 ? 498 : c.bestScoreAfter);
    EXPECT_EQ(ReadRegistryDword(kSpiderKey, kBestTimeValue),
              static_cast<std::uint32_t>(c.bestTimeAfter < 0 ? seconds : c.bestTimeAfter));
}

// The score 498 beats 400, only equals 498 and falls short of 600; just the first is announced.
// With timing off a stored time of 100 stays as it is. When both bests fall, the line for the time
// comes before the one for the score.
INSTANTIATE_TEST_SUITE_P(
    Records, SpiderWin,
    testing::Values(
        WinCase{"FirstBestScore", false, 0, 0, "You won!", -1, 0},
        WinCase{"BeatsTheBestScore", false, 400, 0, "You won!\nBest scores!", -1, 0},
        WinCase{"EqualsTheBestScore", false, 498, 0, "You won!", 498, 0},
        WinCase{"BelowTheBestScore", false, 600, 0, "You won!", 600, 0},
        WinCase{"NegativeBestScore", false, -5, 0, "You won!", -1, 0},
        WinCase{"UntimedKeepsTheBestTime", false, 600, 100, "You won!", 600, 100},
        WinCase{"FirstBestTime", true, 600, 0, "You won!", 600, -1},
        WinCase{"FasterThanTheBestTime", true, 600, 100, "You won!\nBest time!", 600, -1},
        WinCase{"SlowerThanTheBestTime", true, 600, 5, "You won!", 600, 5},
        WinCase{"BothBests", true, 400, 100, "You won!\nBest time!\nBest scores!", -1, -1}),
    [](const testing::TestParamInfo<WinCase>& param) { return std::string(param.param.name); });

TEST_F(SpiderScore, SuitCountsKeepTheirOwnRecordsAndShareTheBestTime) {
    StoreOption(kTimingValue, 1);
    StoreOption(kSuitsValue, 4);
    // A best of 300 for one suit would be beaten by 498 if the suit counts shared their scores;
    // the plain message below shows that they do not.
    StoreLevel(1, kBestScoresValue, 300);
    SpiderGame& four = StartOnEmptyTable();
    Tick(20 * 1000 / 30);
    PlayTheLastSuitHome();
    // Copied into a local because starting the second game destroys the first, after which the
    // reference four must not be used.
    const int slow = four.ElapsedSeconds();
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!"});
    EXPECT_EQ(StoredLevel(4, kWinsValue), 1);
    EXPECT_EQ(StoredLevel(4, kBestScoresValue), 498);
    EXPECT_EQ(StoredLevel(4, kScoresValue), 498);
    for (int level : {1, 2}) {
        EXPECT_EQ(StoredLevel(level, kWinsValue), std::nullopt) << level;
        EXPECT_EQ(StoredLevel(level, kScoresValue), std::nullopt) << level;
    }
    EXPECT_EQ(StoredLevel(1, kBestScoresValue), 300);
    EXPECT_EQ(ReadRegistryDword(kSpiderKey, kBestTimeValue), static_cast<std::uint32_t>(slow));

    // A faster win at another suit count beats the one best time.
    StoreOption(kSuitsValue, 2);
    // Without this the first win's message would still head the list and the comparison below
    // would fail.
    ClearMessageBoxes();
    SpiderGame& two = StartOnEmptyTable();
    ASSERT_EQ(two.suitCount, 2);
    // No ticks are spent beforehand, unlike the 666 before the first win, so this game is sure to
    // be the faster one.
    PlayTheLastSuitHome();
    EXPECT_LT(two.ElapsedSeconds(), slow);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"You won!\nBest time!"});
    EXPECT_EQ(ReadRegistryDword(kSpiderKey, kBestTimeValue),
              static_cast<std::uint32_t>(two.ElapsedSeconds()));
    EXPECT_EQ(StoredLevel(2, kWinsValue), 1);
    EXPECT_EQ(StoredLevel(4, kWinsValue), 1);
    EXPECT_EQ(two.SessionWins(4), 0) << "a new game object starts its session afresh";
}

constexpr int kClientWidth = 240;
constexpr int kClientHeight = 268;
constexpr Color kYellow = Rgb(255, 255, 0);
// Left of the stock piles and below the columns: only the status line is drawn there.
constexpr Rect kLineArea{0, 200, 155, kClientHeight};

// The bare table with the score line centred at the bottom and the time line above it.
std::unique_ptr<Bitmap> ExpectedLines(const std::string& scoreText, const std::string& timeText) {
    // Builds the picture with the same text drawing as the platform offers the game, so the
    // comparison does not depend on a stored image of the font.
    std::unique_ptr<Bitmap> expected = Bitmap::Create(kClientWidth, kClientHeight);
    std::fill(expected->Pixels().begin(), expected->Pixels().end(), kTableGreen);
    DrawingContext dc(expected.get());
    Rect measured;
    // DT_CALCRECT measures without drawing. One sample text gives the height for both lines, so
    // they keep their places whatever they say.
    dc.DrawText("Scores: $99999", measured, DT_CALCRECT);
    const int height = measured.Height();
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(kYellow);
    Rect line{0, kClientHeight - height, kClientWidth, kClientHeight};
    if (!scoreText.empty()) {
        dc.DrawText(scoreText, line, DT_CENTER);
    }
    // Moves up one line even when no score was drawn: the place of the time does not depend on the
    // score.
    line.top -= height;
    line.bottom -= height;
    if (!timeText.empty()) {
        dc.DrawText(timeText, line, DT_CENTER);
    }
    return expected;
}

// Returns the number of yellow pixels in the area, or -1 at the first difference, so that a wrong
// frame reports one pixel instead of thousands.
int CompareLineArea(const Bitmap& frame, const Bitmap& expected) {
    int yellow = 0;
    for (int y = kLineArea.top; y < kLineArea.bottom; ++y) {
        for (int x = kLineArea.left; x < kLineArea.right; ++x) {
            EXPECT_EQ(frame.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
            if (frame.Pixel(x, y) != expected.Pixel(x, y)) {
                return -1;
            }
            yellow += frame.Pixel(x, y) == kYellow ? 1 : 0;
        }
    }
    return yellow;
}

struct LineCase {
    const char* name;
    std::uint32_t showScores;
    std::uint32_t timing;
    // A negative number renders while the cards are still being dealt.
    int secondsAfterTheDeal;
    std::string score;
    std::string time;
};

class SpiderStatusLine : public SpiderTable, public testing::WithParamInterface<LineCase> {};

TEST_P(SpiderStatusLine, ShowsTheScoreCentredAtTheBottomAndTheTimeAboveIt) {
    const LineCase& c = GetParam();
    StoreOption(kShowScoresValue, c.showScores);
    StoreOption(kTimingValue, c.timing);
    ShownSpider& game = StartSpider<ShownSpider>();
    Deal(1);
    if (c.secondsAfterTheDeal >= 0) {
        RunUntilIdle();
        // For 12 seconds this makes 401 ticks, or 12.03 s; the extra tick carries the clock just
        // past the full second.
        Tick(c.secondsAfterTheDeal * 1000 / 30 + 1);
    }
    game.Render();
    // The size is settled first, as the comparison reads both pictures at the same coordinates.
    ASSERT_EQ(game.Frame().Width(), kClientWidth);
    ASSERT_EQ(game.Frame().Height(), kClientHeight);
    const int yellow = CompareLineArea(game.Frame(), *ExpectedLines(c.score, c.time));
    // Matching pixels alone would also pass if neither picture had any text in the area, so yellow
    // must be present exactly when a score is expected.
    EXPECT_EQ(yellow > 0, !c.score.empty());
}

// The two options are read differently: any non-zero value shows the score, while the time needs
// exactly 1. Hiding the scores hides the time as well, even with timing on.
INSTANTIATE_TEST_SUITE_P(
    Options, SpiderStatusLine,
    testing::Values(LineCase{"Score", 1, 0, 0, "Scores: 500", ""},
                    LineCase{"AnyNonZeroShows", 2, 0, 0, "Scores: 500", ""},
                    LineCase{"TimeDuringTheDeal", 1, 1, -1, "Scores: 500", "Time: 0"},
                    LineCase{"TimeAfterTwelveSeconds", 1, 1, 12, "Scores: 500", "Time: 12"},
                    LineCase{"TimingOnlyForOne", 1, 2, 12, "Scores: 500", ""},
                    LineCase{"Hidden", 0, 1, 12, "", ""}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quinterra
