/*
 * Keeps win/loss records in the registry. RecordResult makes the whole round trip: it loads a
 * record, lets AddResult work out the next one in memory and saves it. Loading and saving walk the
 * same Fields table, so value names and members stay paired.
 */
#include "records/StatsRecord.h"

#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace quinterra {

namespace {

// Stays at 4294967295 instead of wrapping to 0.
std::uint32_t Increment(std::uint32_t count) {
    return count == std::numeric_limits<std::uint32_t>::max() ? count : count + 1;
}

// The fields in stored order with their value names.
std::array<std::pair<std::string_view, std::uint32_t StatsRecord::*>, 6> Fields() {
    return {{{kWinsValue, &StatsRecord::Wins},
             {kLosesValue, &StatsRecord::Loses},
             {kStrikeWinsValue, &StatsRecord::StrikeWins},
             {kStrikeLosesValue, &StatsRecord::StrikeLoses},
             {kCurrentValue, &StatsRecord::Current},
             {kCurrentTypeValue, &StatsRecord::CurrentType}}};
}

}  // namespace

StatsRecord AddResult(StatsRecord record, bool won) {
    if (won) {
        record.Wins = Increment(record.Wins);
        // A win after a loss starts a new run at 1. With Current 2, CurrentType 1 and StrikeWins
        // 2, a win makes both Current and StrikeWins 3.
        record.Current = record.CurrentType == 1 ? Increment(record.Current) : 1;
        if (record.Current > record.StrikeWins) {
            record.StrikeWins = record.Current;
        }
    } else {
        record.Loses = Increment(record.Loses);
        record.Current = record.CurrentType == 0 ? Increment(record.Current) : 1;
        if (record.Current > record.StrikeLoses) {
            record.StrikeLoses = record.Current;
        }
    }
    // Set last, because the branches above need the type of the run before this game.
    record.CurrentType = won ? 1 : 0;
    return record;
}

bool LoadStats(std::string_view key, StatsRecord& record) {
    std::optional<RegKey> opened = RegOpenKey(RegistryPath(key), KEY_READ);
    // Tried only when the current key does not open; once SaveStats has created that key, its
    // values are the ones read.
    if (!opened) {
        opened = RegOpenKey(LegacyRegistryPath(key), KEY_READ);
    }
    if (!opened) {
        return false;
    }
    for (const auto& [name, field] : Fields()) {
        // A missing value leaves the caller's field as it was.
        if (const std::optional<std::uint32_t> value = opened->QueryDword(name)) {
            // The dialogs show a run of any type but 0 as a run of wins: the record goes on
            // with it as one.
            const bool runOfWins = field == &StatsRecord::CurrentType && *value != 0;
            record.*field = runOfWins ? 1 : *value;
        }
    }
    return true;
}

bool SaveStats(std::string_view key, const StatsRecord& record) {
    // One update for the six values, so that neither a crash nor a failed write can leave half
    // a record.
    const RegistryUpdate update;
    std::optional<RegKey> opened = RegCreateKey(RegistryPath(key), KEY_WRITE);
    if (!opened) {
        return false;
    }
    for (const auto& [name, field] : Fields()) {
        if (!opened->SetDword(name, record.*field)) {
            return false;
        }
    }
    return true;
}

void RecordResult(bool won, std::string_view key) {
    const RegistryUpdate update;
    StatsRecord record;
    LoadStats(key, record);
    SaveStats(key, AddResult(record, won));
}

int WinPercent(std::uint32_t wins, std::uint32_t losses) {
    // Summed as doubles, since two large 32-bit counts could wrap.
    const double games = static_cast<double>(wins) + static_cast<double>(losses);
    if (games == 0) {
        return 0;
    }
    const double percent = static_cast<double>(wins) * 100.0 / games;
    const int whole = static_cast<int>(percent);
    // Rounds to the nearest whole, exact halves down: 1 win and 7 losses make 12.5 and give 12, 2
    // wins and 1 loss give 67.
    return percent - whole > 0.5 ? whole + 1 : whole;
}

}  // namespace quinterra
