/*
 * Tests the figures in the FreeCell statistics dialog, for the running session and for the stored
 * record. Games are played through the fixture's one-drag helpers, then ShowStatistics opens the
 * dialog with its steps already queued and returns a snapshot of the texts per look. The tests
 * compare whole snapshots, so a wrong figure anywhere in the dialog fails them.
 */
#include "FreeCellTable.h"
#include "freecell/FreeCellStatsDialog.h"
#include "platform/ui/Dialog.h"
#include "records/RegistryLayout.h"
#include "records/StatsFigures.h"
#include "records/StatsRecord.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quinterra {
namespace {

using Figures = std::map<int, std::string>;

constexpr int kFigureIds[] = {kStatsSessionWonId, kStatsSessionLostId, kStatsSessionPercentId,
                              kStatsTotalWonId,   kStatsTotalLostId,   kStatsTotalPercentId,
                              kStatsStreakWonId,  kStatsStreakLostId,  kStatsCurrentId};

Figures ShownFigures(Window* dialog) {
    Figures figures;
    for (int id : kFigureIds) {
        figures[id] = GetDlgItemText(dialog, id);
    }
    return figures;
}

class FreeCellStatistics : public FreeCellTable {
protected:
    // Opens the statistics as the Statistics command does; "Clear" is tapped when asked, and
    // the figures are read at the opening and after each tap.
    std::vector<Figures> ShowStatistics(bool clear) {
        std::vector<Figures> shown;
        // Steps are queued before the dialog opens, in the order they are to run. A failed ASSERT
        // leaves just this lambda, so the snapshot is then missing from the result.
        QueueLook([&shown](Window* dialog) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(GetWindowText(dialog), "Dialog");
            shown.push_back(ShownFigures(dialog));
        });
        if (clear) {
            QueueClick(FreeCellStatsDialog::kClearId);
            QueueLook([&shown](Window* dialog) { shown.push_back(ShownFigures(dialog)); });
        }
        QueueClick(IDOK);
        // The lambdas hold a reference to the local list, so the dialog has to run and close
        // before this function returns; the next check confirms that none stays open.
        EXPECT_FALSE(game->ShowStatistics(MainWindow()));
        EXPECT_EQ(ActiveDialog(), nullptr);
        return shown;
    }
};

TEST_F(FreeCellStatistics, ShowsTheRecordBesideTheSessionAndClearsBoth) {
    StartDealt();
    WinByOneDrag();
    WinByOneDrag();
    LoseByOneDrag();
    WinByOneDrag();
    ASSERT_EQ(MessageBoxes(),
              (std::vector<std::string>{"You won!", "You won!", "You loose!", "You won!"}));

    const std::vector<Figures> shown = ShowStatistics(true);
    ASSERT_EQ(shown.size(), 2u);
    // Won, won, lost, won: 3 of 4 games is 75 percent, the longest winning streak is the first two
    // games, and the current streak is the single last win.
    const Figures afterFourGames = {
        {kStatsSessionWonId, "3"}, {kStatsSessionLostId, "1"}, {kStatsSessionPercentId, "75"},
        {kStatsTotalWonId, "3"},   {kStatsTotalLostId, "1"},   {kStatsTotalPercentId, "75"},
        {kStatsStreakWonId, "2"},  {kStatsStreakLostId, "1"},  {kStatsCurrentId, "1 won"}};
    EXPECT_EQ(shown[0], afterFourGames);
    // With no games left the percentage reads 0, and a current streak of zero is worded as a loss.
    const Figures cleared = {
        {kStatsSessionWonId, "0"}, {kStatsSessionLostId, "0"}, {kStatsSessionPercentId, "0"},
        {kStatsTotalWonId, "0"},   {kStatsTotalLostId, "0"},   {kStatsTotalPercentId, "0"},
        {kStatsStreakWonId, "0"},  {kStatsStreakLostId, "0"},  {kStatsCurrentId, "0 loss"}};
    EXPECT_EQ(shown[1], cleared);

    // Filled with ones so that the comparison passes only if LoadStats really overwrites the
    // fields with zeros.
    StatsRecord stored{1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(LoadStats(kFreecellKey, stored));
    EXPECT_EQ(stored, StatsRecord{});
    // The session counts live in the game object, apart from the stored record, so clearing has to
    // reset both.
    EXPECT_EQ(game->SessionWins(), 0);
    EXPECT_EQ(game->SessionLosses(), 0);

    // The next game counts from nothing.
    LoseByOneDrag();
    const Figures afterOneLoss = {
        {kStatsSessionWonId, "0"}, {kStatsSessionLostId, "1"}, {kStatsSessionPercentId, "0"},
        {kStatsTotalWonId, "0"},   {kStatsTotalLostId, "1"},   {kStatsTotalPercentId, "0"},
        {kStatsStreakWonId, "0"},  {kStatsStreakLostId, "1"},  {kStatsCurrentId, "1 loss"}};
    EXPECT_EQ(ShowStatistics(false), std::vector<Figures>{afterOneLoss});
}

TEST_F(FreeCellStatistics, ShowsNoFiguresWhileNoRecordExists) {
    StartDealt();
    // Not even the games of this session, had there been any.
    game->sessionWins = 2;
    // Set directly rather than by playing, since a finished game would be counted in the record
    // and there must be none here.
    game->sessionLosses = 1;
    // Blank texts, not zeros: a missing record looks different from a cleared one, which shows "0"
    // and "0 loss".
    const Figures empty = {
        {kStatsSessionWonId, ""}, {kStatsSessionLostId, ""}, {kStatsSessionPercentId, ""},
        {kStatsTotalWonId, ""},   {kStatsTotalLostId, ""},   {kStatsTotalPercentId, ""},
        {kStatsStreakWonId, ""},  {kStatsStreakLostId, ""},  {kStatsCurrentId, ""}};
    EXPECT_EQ(ShowStatistics(false), std::vector<Figures>{empty});
}

}  // namespace
}  // namespace quinterra
