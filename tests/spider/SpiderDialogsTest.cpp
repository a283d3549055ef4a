/*
 * Drives Spider's options and statistics dialogs with queued input, then checks what they show,
 * what they return and what reaches the game and the registry. The input is queued before the
 * dialog opens, because ShowOptions and ShowStatistics return after the dialog has been answered;
 * looks, clicks, tab choices and Escape run in the order they were queued. A suit count chosen in
 * the options waits for the next deal, so a running game still has to be ended under its old count
 * first. The statistics are read into maps from control id to text, which lets one comparison
 * cover a whole tab.
 */
#include "SpiderTable.h"
#include "platform/ui/Dialog.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "records/StatsFigures.h"
#include "records/StatsRecord.h"
#include "spider/SpiderOptionsDialog.h"
#include "spider/SpiderStatsDialog.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quinterra {
namespace {

using Options = SpiderOptionsDialog;
using Statistics = SpiderStatsDialog;

using SpiderDialogs = SpiderTable;

bool Checked(Window* dialog, int id) {
    return IsDlgButtonChecked(dialog, id);
}

// IsWindowVisible is also false when a parent window is hidden, so this has to be asked while the
// dialog itself is on the screen.
bool Visible(Window* dialog, int id) {
    return IsWindowVisible(GetDlgItem(dialog, id));
}

TEST_F(SpiderDialogs, OptionsTemplateHasEveryControlOfDialog124InOrder) {
    const DialogTemplate dialog = Options::Template();
    EXPECT_EQ(dialog.caption, "Spider options");
    EXPECT_EQ(dialog.width, 151);
    EXPECT_EQ(dialog.height, 157);
    struct Row {
        int id;
        ControlKind kind;
        std::string text;
        Rect units;
        bool visible;
    };
    // The rows are matched by position, so moving a control within the template fails here even if
    // nothing else about it changes.
    const std::vector<Row> rows = {
        {1025, ControlKind::RadioButton, "One suit", {9, 15, 55, 10}, true},
        {1026, ControlKind::RadioButton, "Two suits", {9, 25, 55, 10}, true},
        {1027, ControlKind::RadioButton, "Four suits", {9, 35, 55, 10}, true},
        {1021, ControlKind::CheckBox, "Timing", {6, 71, 91, 10}, false},
        {1022, ControlKind::CheckBox, "Cumulative scores", {6, 82, 94, 10}, false},
        {kNoControlId, ControlKind::GroupBox, "Difficulty", {5, 5, 94, 45}, true},
        {IDOK, ControlKind::PushButton, "Ok", {45, 122, 50, 14}, true},
        {1023, ControlKind::CheckBox, "Show scores", {6, 52, 91, 10}, true},
    };
    // An assertion, not an expectation: the loop below indexes the controls by the number of rows.
    ASSERT_EQ(dialog.controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlTemplate& control = dialog.controls[i];
        const Row& row = rows[i];
        EXPECT_EQ(control.id, row.id) << i;
        EXPECT_EQ(control.kind, row.kind) << i;
        EXPECT_EQ(control.text, row.text) << i;
        // Rect here holds x, y, width and height in dialog units.
        EXPECT_EQ((Rect{control.x, control.y, control.width, control.height}), row.units) << i;
        // Just the WS_VISIBLE bit is compared; other style bits may change without failing this
        // test.
        EXPECT_EQ((control.style & WS_VISIBLE) != 0, row.visible) << i;
    }
}

TEST_F(SpiderDialogs, OptionsOpenWithTheStoredOptionsAndTheirTwoHiddenCheckBoxes) {
    StoreOption(kSuitsValue, 2);
    StoreOption(kTimingValue, 1);
    StoreOption(kCumulateScoresValue, 1);
    StoreOption(kShowScoresValue, 0);
    SpiderGame& game = StartSpider();
    // Set by the queued look and checked at the end. Without it, a look that did not run would
    // pass with none of its expectations tried.
    bool looked = false;
    QueueLook([&](Window* dialog) {
        looked = true;
        EXPECT_EQ(GetWindowText(dialog), "Spider options");
        EXPECT_FALSE(Checked(dialog, Options::kOneSuitId));
        EXPECT_TRUE(Checked(dialog, Options::kTwoSuitsId));
        EXPECT_FALSE(Checked(dialog, Options::kFourSuitsId));
        EXPECT_TRUE(Checked(dialog, Options::kTimingId));
        EXPECT_TRUE(Checked(dialog, Options::kCumulativeId));
        EXPECT_FALSE(Checked(dialog, Options::kShowScoresId));
        EXPECT_FALSE(Visible(dialog, Options::kTimingId));
        EXPECT_FALSE(Visible(dialog, Options::kCumulativeId));
        EXPECT_TRUE(Visible(dialog, Options::kShowScoresId));
    });
    QueueEscape();
    EXPECT_FALSE(game.ShowOptions(MainWindow()));
    EXPECT_TRUE(looked);
}

TEST_F(SpiderDialogs, OkWritesTheHiddenOptionsBackUnchanged) {
    StoreOption(kTimingValue, 1);
    StoreOption(kCumulateScoresValue, 1);
    SpiderGame& game = StartSpider();
    DealAndSettle();
    // Show scores starts out on, so a single click turns it off; together with the two-suit button
    // that gives the stored values 0 and 2 expected below. The two hidden check boxes are not
    // touched.
    QueueClick(Options::kTwoSuitsId);
    QueueClick(Options::kShowScoresId);
    QueueClick(IDOK);
    EXPECT_TRUE(game.ShowOptions(MainWindow()));
    // The values are kept as optionals so that one missing from the registry differs from one
    // stored as 0.
    const std::map<std::string_view, std::optional<std::uint32_t>> stored = {
        {kTimingValue, ReadRegistryDword(kSpiderKey, kTimingValue)},
        {kCumulateScoresValue, ReadRegistryDword(kSpiderKey, kCumulateScoresValue)},
        {kSuitsValue, ReadRegistryDword(kSpiderKey, kSuitsValue)},
        {kShowScoresValue, ReadRegistryDword(kSpiderKey, kShowScoresValue)},
    };
    EXPECT_EQ(stored,
              (std::map<std::string_view, std::optional<std::uint32_t>>{{kTimingValue, 1u},
                                                                        {kCumulateScoresValue, 1u},
                                                                        {kSuitsValue, 2u},
                                                                        {kShowScoresValue, 0u}}));
    EXPECT_TRUE(game.Timing());
    EXPECT_TRUE(game.cumulateScores);
}

TEST_F(SpiderDialogs, ShowScoresAppliesAtOnceWithoutANewDeal) {
    ShownSpider& game = StartSpider<ShownSpider>();
    DealAndSettle(5);
    const std::vector<Card> column = game.columns[0].cards;
    // Counts the pure yellow pixels in the lower left of the window, x 0 to 154 and y 200 to 267,
    // as a sign that the scores are painted.
    auto yellowPixels = [&game] {
        int yellow = 0;
        for (int y = 200; y < 268; ++y) {
            for (int x = 0; x < 155; ++x) {
                yellow += game.Frame().Pixel(x, y) == Rgb(255, 255, 0) ? 1 : 0;
            }
        }
        return yellow;
    };
    // There must be yellow before the option is turned off, or finding none afterwards would prove
    // nothing.
    ASSERT_GT(yellowPixels(), 0);
    QueueClick(Options::kShowScoresId);
    QueueClick(IDOK);
    // Ok was pressed, yet the answer is false: true asks the caller for a new deal, and showing or
    // hiding the scores needs none.
    EXPECT_FALSE(game.ShowOptions(MainWindow()));
    EXPECT_EQ(yellowPixels(), 0);
    EXPECT_FALSE(game.showScores);
    EXPECT_TRUE(game.InProgress());
    EXPECT_EQ(game.DealNumber(), 5);
    EXPECT_EQ(game.columns[0].cards, column);
    EXPECT_EQ(ReadRegistryDword(kSpiderKey, kShowScoresValue), 0u);
}

TEST_F(SpiderDialogs, ANewSuitCountRecordsTheGameAsLostUnderTheOldOneAndDealsAtTheNew) {
    SpiderGame& game = StartSpider();
    DealAndSettle(5);
    QueueClick(Options::kFourSuitsId);
    QueueClick(IDOK);
    ASSERT_TRUE(game.ShowOptions(MainWindow()));
    // As the window does after the answer.
    game.EndGame(false);
    Deal(-1);
    RunUntilIdle();

    // The loss belongs to one suit although four had already been chosen, because EndGame ran
    // before the deal took over the new count. The stored score is the 500 of a game without a
    // move.
    EXPECT_EQ(StoredLevel(1, kLosesValue), 1);
    EXPECT_EQ(StoredLevel(1, kScoresValue), 500);
    // No value at all, not a zero: the four-suit level has not been written to yet.
    EXPECT_EQ(StoredLevel(4, kLosesValue), std::nullopt);
    EXPECT_EQ(game.SessionLosses(1), 1);
    EXPECT_EQ(game.SessionLosses(4), 0);
    EXPECT_EQ(game.suitCount, 4);
    EXPECT_EQ(game.pendingSuitCount, 0);
    // Columns and stock together hold the whole deal at this point, so the set shows the suits
    // that were really dealt and not just the count the game reports.
    std::set<int> suits;
    for (const ColumnPile& column : game.columns) {
        for (const Card& card : column.cards) {
            suits.insert(card.Suit());
        }
    }
    for (const ColumnPile& stock : game.stockPiles) {
        for (const Card& card : stock.cards) {
            suits.insert(card.Suit());
        }
    }
    EXPECT_EQ(suits, (std::set<int>{kSpades, kClubs, kHearts, kDiamonds}));

    // The next game ended is counted under its own suit count.
    game.EndGame(false);
    EXPECT_EQ(StoredLevel(4, kLosesValue), 1);
    EXPECT_EQ(StoredLevel(1, kLosesValue), 1);
}

TEST_F(SpiderDialogs, CancelChangesNothing) {
    SpiderGame& game = StartSpider();
    DealAndSettle();
    QueueClick(Options::kFourSuitsId);
    QueueClick(Options::kShowScoresId);
    QueueEscape();
    EXPECT_FALSE(game.ShowOptions(MainWindow()));
    EXPECT_EQ(game.suitCount, 1);
    EXPECT_TRUE(game.showScores);
    EXPECT_EQ(game.pendingSuitCount, 0);
    // Cancel must leave the value absent; writing back the unchanged count of one would fail here
    // too.
    EXPECT_EQ(ReadRegistryDword(kSpiderKey, kSuitsValue), std::nullopt);
    // Ending the game shows under which count it is recorded, so a choice left over from the
    // cancelled dialog would turn up as a missing loss at one suit.
    game.EndGame(false);
    EXPECT_EQ(StoredLevel(1, kLosesValue), 1);
}

TEST_F(SpiderDialogs, AStoredSuitCountOutsideTheChoicesIsOneSuit) {
    // Three lies between the valid counts of 1, 2 and 4, so a plain range check would let it
    // through.
    StoreOption(kSuitsValue, 3);
    SpiderGame& game = StartSpider();
    EXPECT_EQ(game.suitCount, 1);
    bool looked = false;
    QueueLook([&](Window* dialog) {
        looked = true;
        EXPECT_TRUE(Checked(dialog, Options::kOneSuitId));
    });
    QueueEscape();
    game.ShowOptions(MainWindow());
    EXPECT_TRUE(looked);
}

// The figures of the statistics dialog, by control id.
std::map<int, std::string> Figures(Window* dialog) {
    std::map<int, std::string> figures;
    for (int id : {kStatsSessionWonId, kStatsSessionLostId, kStatsSessionPercentId,
                   kStatsTotalWonId, kStatsTotalLostId, kStatsTotalPercentId, kStatsStreakWonId,
                   kStatsStreakLostId, kStatsCurrentId, Statistics::kBestScoreId}) {
        figures[id] = GetDlgItemText(dialog, id);
    }
    return figures;
}

// Pairs the texts with the control ids by position: session won, lost and percent, the same three
// for the totals, the longest streaks won and lost, the current streak, the best score. Pass all
// ten: a shorter list gives a map that cannot equal one from Figures, and a longer one would read
// past the end of ids.
std::map<int, std::string> FiguresOf(const std::vector<std::string>& texts) {
    const int ids[] = {kStatsSessionWonId,      kStatsSessionLostId, kStatsSessionPercentId,
                       kStatsTotalWonId,        kStatsTotalLostId,   kStatsTotalPercentId,
                       kStatsStreakWonId,       kStatsStreakLostId,  kStatsCurrentId,
                       Statistics::kBestScoreId};
    std::map<int, std::string> figures;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        figures[ids[i]] = texts[i];
    }
    return figures;
}

const std::map<int, std::string> kNothing =
    FiguresOf({"0", "0", "0", "0", "0", "0", "0", "0", "0 loss", "0"});

// Gives the tab's index, 0 to 2, not its suit count; the suit count is in the tab's item data.
int SelectedTab(Window* dialog) {
    return static_cast<int>(SendDlgItemMessage(dialog, Statistics::kTabsId, TCM_GETCURSEL, 0, 0));
}

TEST_F(SpiderDialogs, AWinAtFourSuitsShowsOnlyOnTheFourSuitsTab) {
    StoreOption(kSuitsValue, 4);
    SpiderGame& game = StartOnEmptyTable();
    PlayTheLastSuitHome();
    ASSERT_EQ(StoredLevel(4, kWinsValue), 1);

    std::vector<std::map<int, std::string>> seen;
    std::vector<std::string> tabs;
    QueueLook([&](Window* dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Dialog");
        for (int i = 0; i < 3; ++i) {
            TabItem item;
            item.mask = TCIF_TEXT | TCIF_PARAM;
            SendDlgItemMessage(dialog, Statistics::kTabsId, TCM_GETITEM, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(&item));
            tabs.push_back(item.text + "=" + std::to_string(item.param));
        }
        // The dialog opens on the first tab even though the game is played at four suits, so the
        // win stays out of sight until the third tab is chosen.
        EXPECT_EQ(SelectedTab(dialog), 0);
        seen.push_back(Figures(dialog));
    });
    QueueSelectTab(Statistics::kTabsId, 1);
    QueueLook([&](Window* dialog) { seen.push_back(Figures(dialog)); });
    QueueSelectTab(Statistics::kTabsId, 2);
    QueueLook([&](Window* dialog) { seen.push_back(Figures(dialog)); });
    QueueClick(IDOK);
    EXPECT_FALSE(game.ShowStatistics(MainWindow()));

    EXPECT_EQ(tabs, (std::vector<std::string>{"One Suit=1", "Two Suits=2", "Four Suits=4"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], kNothing);
    EXPECT_EQ(seen[1], kNothing);
    // One win and no loss make 100 percent both for the session and in total, and the best score
    // is the game's 498.
    EXPECT_EQ(seen[2], FiguresOf({"1", "0", "100", "1", "0", "100", "1", "0", "1 won", "498"}));
}

TEST_F(SpiderDialogs, ClearZeroesTheSelectedSuitCountAndKeepsItsBestScore) {
    // The fields are wins, losses, longest winning streak, longest losing streak, length of the
    // current streak and its type, 1 for won and 0 for lost. So this record reads 3 won, 1 lost
    // and "1 won", and the next one "2 loss".
    StatsRecord one{3, 1, 2, 1, 1, 1};
    StatsRecord two{1, 7, 1, 4, 2, 0};
    SaveStats("Spider\\1", one);
    SaveStats("Spider\\2", two);
    StoreLevel(2, kBestScoresValue, 700);
    SpiderGame& game = StartSpider();
    // The three places stand for one, two and four suits, so the three losses here belong to the
    // two-suit tab.
    game.sessionWins = {2, 0, 0};
    game.sessionLosses = {1, 3, 0};

    std::vector<std::map<int, std::string>> seen;
    auto look = [&](Window* dialog) { seen.push_back(Figures(dialog)); };
    QueueSelectTab(Statistics::kTabsId, 1);
    QueueLook(look);
    QueueClick(Statistics::kClearId);
    QueueLook(look);
    QueueSelectTab(Statistics::kTabsId, 0);
    QueueLook(look);
    QueueEscape();
    game.ShowStatistics(MainWindow());

    ASSERT_EQ(seen.size(), 3u);
    // One win in eight games is 12.5 percent and shows as 12, while two in three on the other tab,
    // 66.7 percent, show as 67.
    EXPECT_EQ(seen[0], FiguresOf({"0", "3", "0", "1", "7", "12", "1", "4", "2 loss", "700"}));
    EXPECT_EQ(seen[1], FiguresOf({"0", "0", "0", "0", "0", "0", "0", "0", "0 loss", "700"}));
    EXPECT_EQ(seen[2], FiguresOf({"2", "1", "67", "3", "1", "75", "2", "1", "1 won", "0"}));

    // Filled with nines so that a load which left a field alone could not pass for a cleared
    // record. Clear has already written the zeros by now, and leaving with Escape does not take
    // them back.
    StatsRecord cleared{9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(LoadStats("Spider\\2", cleared));
    EXPECT_EQ(cleared, StatsRecord{});
    StatsRecord kept;
    LoadStats("Spider\\1", kept);
    EXPECT_EQ(kept, one);
    EXPECT_EQ(StoredLevel(2, kBestScoresValue), 700);
    EXPECT_EQ(game.SessionLosses(2), 0);
    EXPECT_EQ(game.SessionWins(1), 2);
    EXPECT_EQ(game.SessionLosses(1), 1);
}

}  // namespace
}  // namespace quinterra
