/*
 * Turns a win/loss record and the session's counts into texts paired with control ids, then writes
 * each text to its dialog control.
 */
#include "records/StatsFigures.h"

#include "platform/Format.h"
#include "platform/ui/Dialog.h"

#include <cstdint>

namespace quinterra {

namespace {

// The wide parameter holds the signed session counts as well as the full unsigned 32-bit range of
// the record's counts.
std::string Number(long long value) {
    return FormatString("%d", {value});
}

}  // namespace

std::vector<StatsFigure> StatsFigureTexts(const StatsRecord& record, int sessionWins,
                                          int sessionLosses) {
    // Counts of the session are never negative; a negative one would read as a huge count.
    const auto sessionWon = static_cast<std::uint32_t>(sessionWins < 0 ? 0 : sessionWins);
    const auto sessionLost = static_cast<std::uint32_t>(sessionLosses < 0 ? 0 : sessionLosses);
    // Any type but 0 counts as a run of wins, the same reading LoadStats applies to a stored
    // record.
    const std::string_view run = record.CurrentType != 0 ? "won" : "loss";
    // Session and total percentages are worked out separately: 3 won and 1 lost give 75, no games
    // give 0.
    return {
        {kStatsSessionWonId, Number(sessionWins)},
        {kStatsSessionLostId, Number(sessionLosses)},
        {kStatsSessionPercentId, Number(WinPercent(sessionWon, sessionLost))},
        {kStatsTotalWonId, Number(record.Wins)},
        {kStatsTotalLostId, Number(record.Loses)},
        {kStatsTotalPercentId, Number(WinPercent(record.Wins, record.Loses))},
        {kStatsStreakWonId, Number(record.StrikeWins)},
        {kStatsStreakLostId, Number(record.StrikeLoses)},
        {kStatsCurrentId, FormatString("%d %s", {static_cast<long long>(record.Current), run})},
    };
}

void ShowStatsFigures(Window* dialog, const StatsRecord& record, int sessionWins,
                      int sessionLosses) {
    for (const StatsFigure& figure : StatsFigureTexts(record, sessionWins, sessionLosses)) {
        SetDlgItemText(dialog, figure.controlId, figure.text);
    }
}

}  // namespace quinterra
