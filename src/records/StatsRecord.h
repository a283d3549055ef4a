#pragma once

#include <cstdint>
#include <string_view>

namespace quinterra {

// The win/loss record of FreeCell and of each Spider suit count; each field is stored as the
// value of the same name. A record that does not exist reads as zeros: a run of losses of
// length 0.
struct StatsRecord {
    std::uint32_t Wins = 0;
    std::uint32_t Loses = 0;
    // The longest runs of consecutive wins and losses.
    std::uint32_t StrikeWins = 0;
    std::uint32_t StrikeLoses = 0;
    // The run in progress: its length, and 1 for wins or 0 for losses.
    std::uint32_t Current = 0;
    std::uint32_t CurrentType = 0;

    friend bool operator==(const StatsRecord&, const StatsRecord&) = default;
};

// The record after one more finished game. Counts stop at their largest value instead of
// wrapping to 0.
StatsRecord AddResult(StatsRecord record, bool won);

// Reads the record of the sub-key (for example "Freecell" or "Spider\\2"), from the legacy base
// path when the current key does not exist. False when neither key exists. A value that cannot
// be read leaves its field unchanged, so callers start from a zero record. A stored CurrentType
// other than 0 reads as 1; the counts are read as stored (AddResult stops them at their
// largest value).
bool LoadStats(std::string_view key, StatsRecord& record);

// Writes all six values under the current base path in one update: all or none of them. False
// when the key cannot be created or written.
bool SaveStats(std::string_view key, const StatsRecord& record);

// Adds one finished game to the stored record. The first write of a record read from the legacy
// path stores it under the current path, which hides the legacy key from then on.
void RecordResult(bool won, std::string_view key);

// The percentage of games won, rounded to the nearest integer with an exact half rounded down:
// 1 of 8 gives 12, 5 of 8 gives 62, 2 of 3 gives 67. 0 when no game was counted.
int WinPercent(std::uint32_t wins, std::uint32_t losses);

}  // namespace quinterra
