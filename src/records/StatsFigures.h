#pragma once

#include "records/StatsRecord.h"

#include <string>
#include <vector>

namespace quinterra {

class Window;

// Controls of the statistics dialogs (FreeCell's and Spider's share them) that show figures.
inline constexpr int kStatsSessionWonId = 1003;
inline constexpr int kStatsTotalWonId = 1004;
inline constexpr int kStatsSessionLostId = 1005;
inline constexpr int kStatsTotalLostId = 1006;
inline constexpr int kStatsStreakWonId = 1007;
inline constexpr int kStatsStreakLostId = 1008;
inline constexpr int kStatsSessionPercentId = 1009;
inline constexpr int kStatsTotalPercentId = 1010;
inline constexpr int kStatsCurrentId = 1012;

struct StatsFigure {
    int controlId;
    std::string text;
};

// The nine figure texts of a statistics dialog: the counts and percentages of this session and
// of the record, the longest streaks, and the run in progress as "3 won" or "0 loss".
std::vector<StatsFigure> StatsFigureTexts(const StatsRecord& record, int sessionWins,
                                          int sessionLosses);

// Writes the StatsFigureTexts into their controls of dialog.
void ShowStatsFigures(Window* dialog, const StatsRecord& record, int sessionWins,
                      int sessionLosses);

}  // namespace quinterra
