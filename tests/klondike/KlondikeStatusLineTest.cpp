/*
 * Checks the score and time written along the bottom of the table, and when that line next needs a
 * redraw. The expected picture is drawn separately on a bare green bitmap and compared pixel by
 * pixel with the rendered game, over the rows that the columns of a fresh deal do not reach. The
 * last test reads the tick of the next shown second and follows it from before the deal until the
 * game has ended.
 */
#include "KlondikeTable.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "render/TableBackground.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace quinterra {
namespace {

// The game with its rendered table in view.
class ShownKlondike : public KlondikeGame {
public:
    using KlondikeGame::KlondikeGame;
    // The picture is dereferenced without a check, so a test has to call Render before asking for
    // it.
    const Bitmap& Frame() const { return *tableFrame.Picture(); }
};

constexpr int kClientWidth = 240;
constexpr int kClientHeight = 268;
constexpr Color kYellow = Rgb(255, 255, 0);

// The bare table with the given texts drawn where the status line puts them: the score against
// the right edge and the time at x = 2, both in a box as large as "Scores: $99999" whose bottom
// lies 2 pixels above the bottom edge.
std::unique_ptr<Bitmap> ExpectedLine(const std::string& scoreText, const std::string& timeText) {
    std::unique_ptr<Bitmap> expected = Bitmap::Create(kClientWidth, kClientHeight);
    std::fill(expected->Pixels().begin(), expected->Pixels().end(), kTableGreen);
    DrawingContext dc(expected.get());
    Rect box;
    // DT_CALCRECT only measures: it sizes the box and draws nothing.
    dc.DrawText("Scores: $99999", box, DT_CALCRECT);
    const int width = box.Width();
    const int height = box.Height();
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(kYellow);
    if (!scoreText.empty()) {
        // The box hangs from the right edge but its text is aligned left, so scores of any length
        // start at the same x.
        Rect score{kClientWidth - width, kClientHeight - 2 - height, kClientWidth,
                   kClientHeight - 2};
        dc.DrawText(scoreText, score, DT_LEFT);
    }
    if (!timeText.empty()) {
        Rect time{2, kClientHeight - 2 - height, 2 + width, kClientHeight - 2};
        dc.DrawText(timeText, time, DT_LEFT);
    }
    return expected;
}

// Compares the rows below the columns of a fresh deal, where only the status line is drawn.
void ExpectBottomRows(const Bitmap& frame, const Bitmap& expected, int* yellowPixels) {
    // A failed ASSERT leaves just this helper, and it needs a void function, so the count goes
    // back through a pointer. On a wrong size the count is never written, which is why callers set
    // it to 0 first.
    ASSERT_EQ(frame.Width(), kClientWidth);
    ASSERT_EQ(frame.Height(), kClientHeight);
    *yellowPixels = 0;
    for (int y = 200; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            // Stopping at the first differing pixel keeps one shifted letter from reporting
            // hundreds of failures.
            ASSERT_EQ(frame.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
            *yellowPixels += frame.Pixel(x, y) == kYellow ? 1 : 0;
        }
    }
}

struct LineCase {
    const char* name;
    std::int32_t scoreSystem;
    bool timing;
    std::string score;
    std::string time;
};

class KlondikeStatusLine : public KlondikeTable, public testing::WithParamInterface<LineCase> {};

TEST_P(KlondikeStatusLine, ShowsScoreAndTimeOnTheTable) {
    const LineCase& c = GetParam();
    KlondikeOptions options;
    options.scoreSystem = c.scoreSystem;
    options.timing = c.timing;
    options.autoPlay = false;
    ShownKlondike& game = StartWith<ShownKlondike>(options);
    Deal(1);
    game.Render();

    int yellow = 0;
    ExpectBottomRows(game.Frame(), *ExpectedLine(c.score, c.time), &yellow);
    // Two pictures that both lack their text would match as well, so this makes sure that yellow
    // was really drawn when a text is expected, and that none was otherwise.
    EXPECT_EQ(yellow > 0, !c.score.empty() || !c.time.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KlondikeStatusLine,
    testing::Values(LineCase{"VegasStake", kScoreVegas, false, "Scores: $-52", ""},
                    LineCase{"StandardWithTime", kScoreStandard, true, "Scores: 0", "Time: 0"},
                    LineCase{"TimeOnly", kScoreNone, true, "", "Time: 0"},
                    LineCase{"Nothing", kScoreNone, false, "", ""}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST_F(KlondikeTable, TheTimeShownIsTheClockOfTheLatestFrame) {
    KlondikeOptions options;
    options.scoreSystem = kScoreNone;
    options.timing = true;
    options.autoPlay = false;
    ShownKlondike& game = StartWith<ShownKlondike>(options);
    DealAndSettle();
    // 400 ticks are exactly 12000 ms; one more puts the clock at 12030, clearly within the twelfth
    // second shown.
    Tick(12 * 1000 / 30 + 1);
    game.Render();
    int yellow = 0;
    ExpectBottomRows(game.Frame(), *ExpectedLine("", "Time: 12"), &yellow);
}

TEST_F(KlondikeTable, TheLineWantsAWakeOnlyWhileTheTimeItShowsRuns) {
    KlondikeOptions options;
    options.scoreSystem = kScoreStandard;
    options.timing = true;
    options.autoPlay = false;
    KlondikeGame& game = StartWith(options);
    EXPECT_FALSE(game.NextShownSecondTick()) << "nothing dealt";
    Deal(1);
    // Three ticks, or 90 ms, are too short for the dealt cards to land, so the clock has not
    // started.
    Tick(3);
    EXPECT_FALSE(game.NextShownSecondTick()) << "the deal is still landing";
    RunUntilIdle();
    const std::optional<std::uint32_t> due = game.NextShownSecondTick();
    ASSERT_TRUE(due);
    // The first second after the clock started at the end of the deal.
    const std::uint32_t ahead = *due - Backend().Now();
    EXPECT_GT(ahead, 0u);
    EXPECT_LE(ahead, 1000u);
    // Rounds up to whole ticks, so the clock reaches the due moment: 1000 ms take 34 ticks, or
    // 1020 ms, where rounding down would stop at 990.
    Tick(static_cast<int>((ahead + 29) / 30));
    EXPECT_EQ(game.ElapsedSeconds(), 1);
    // The next wake is counted from the due moment and not from the frame that came up to 29 ms
    // later, so the delays do not add up.
    EXPECT_EQ(game.NextShownSecondTick(), *due + 1000);
    game.EndGame(false);
    EXPECT_FALSE(game.NextShownSecondTick()) << "the game is over";

    // The same steps with timing off: a settled game in progress must still ask for no wake.
    options.timing = false;
    KlondikeGame& untimed = StartWith(options);
    DealAndSettle();
    EXPECT_FALSE(untimed.NextShownSecondTick());
}

}  // namespace
}  // namespace quinterra
