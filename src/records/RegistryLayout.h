#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quinterra {

// Every key and value the program stores, below RegistryPath. All values are 32-bit integers
// (REG_DWORD). Flags are written as 1 and 0.

// Keys. The game keys are the game names; Spider keeps one level key per suit count below its
// own (LevelSubKey).
inline constexpr std::string_view kFreecellKey = "Freecell";
inline constexpr std::string_view kKlondikeKey = "Klondike";
// An older name of the Klondike key, still read when "Klondike" does not exist; never written.
inline constexpr std::string_view kSolitairKey = "Solitair";
inline constexpr std::string_view kSpiderKey = "Spider";
inline constexpr std::string_view kGameKey = "Game";

// The win/loss record (StatsRecord), under "Freecell" and under each Spider level key.
inline constexpr std::string_view kWinsValue = "Wins";
inline constexpr std::string_view kLosesValue = "Loses";
inline constexpr std::string_view kStrikeWinsValue = "StrikeWins";
inline constexpr std::string_view kStrikeLosesValue = "StrikeLoses";
inline constexpr std::string_view kCurrentValue = "Current";
inline constexpr std::string_view kCurrentTypeValue = "CurrentType";

// Options and records of Klondike and Spider, under the game key.
inline constexpr std::string_view kCumulateScoresValue = "Cumulate scores";
inline constexpr std::string_view kTimingValue = "Timing";
inline constexpr std::string_view kBestTimeValue = "Best time";
// Klondike only.
inline constexpr std::string_view kScoreSystemValue = "Score system";
inline constexpr std::string_view kDrawsValue = "Draws";
inline constexpr std::string_view kAutocompleteValue = "Autocomplete";
inline constexpr std::string_view kBestScoresValue = "Best scores";
inline constexpr std::string_view kVegasScoresValue = "Vegas scores";
inline constexpr std::string_view kBestVegasScoresValue = "Best Vegas scores";
// Spider only; "Show Scores" is on for any non-zero value, other flags only for 1.
inline constexpr std::string_view kSuitsValue = "Suits";
inline constexpr std::string_view kShowScoresValue = "Show Scores";
// Spider, under each level key. The best score is written as "Best Scores" and read as
// "Best scores": names ignore case, so both are one value.
inline constexpr std::string_view kScoresValue = "Scores";
inline constexpr std::string_view kSpiderBestScoresWrittenValue = "Best Scores";

// Under each game key, a REG_BINARY: the game in progress on the table, kept after every action
// (KeptTable.h); empty when none is. A kept table that cannot be restored is moved to the
// second name, or a later one of it numbered from 2 (KeptTable::SetAside), never replaced.
inline constexpr std::string_view kTableValue = "Table";
inline constexpr std::string_view kTableSetAsideValue = "Table set aside";

// Under "Game": the GameType on the table when the program closed.
inline constexpr std::string_view kLastQuinterraValue = "LastQuinterra";

struct RegistryEntry {
    std::string_view key;
    std::string_view value;
    // What a missing value (or key) stands for: an option keeps its initial value, which is this
    // one; scores, times and counters read as 0.
    std::uint32_t defaultValue;
};

// The whole stored layout, one row per value. "Spider\N" stands for the three level keys.
inline constexpr std::string_view kSpiderLevelKeys = "Spider\\N";
inline constexpr std::array kRegistryLayout = {
    RegistryEntry{kFreecellKey, kWinsValue, 0},
    RegistryEntry{kFreecellKey, kLosesValue, 0},
    RegistryEntry{kFreecellKey, kStrikeWinsValue, 0},
    RegistryEntry{kFreecellKey, kStrikeLosesValue, 0},
    RegistryEntry{kFreecellKey, kCurrentValue, 0},
    RegistryEntry{kFreecellKey, kCurrentTypeValue, 0},
    RegistryEntry{kKlondikeKey, kCumulateScoresValue, 1},
    RegistryEntry{kKlondikeKey, kTimingValue, 0},
    RegistryEntry{kKlondikeKey, kScoreSystemValue, 2},
    RegistryEntry{kKlondikeKey, kDrawsValue, 3},
    RegistryEntry{kKlondikeKey, kAutocompleteValue, 1},
    RegistryEntry{kKlondikeKey, kBestScoresValue, 0},
    RegistryEntry{kKlondikeKey, kVegasScoresValue, 0},
    RegistryEntry{kKlondikeKey, kBestVegasScoresValue, 0},
    RegistryEntry{kKlondikeKey, kBestTimeValue, 0},
    RegistryEntry{kSpiderKey, kCumulateScoresValue, 0},
    RegistryEntry{kSpiderKey, kTimingValue, 0},
    RegistryEntry{kSpiderKey, kSuitsValue, 1},
    RegistryEntry{kSpiderKey, kShowScoresValue, 1},
    RegistryEntry{kSpiderKey, kBestTimeValue, 0},
    RegistryEntry{kSpiderLevelKeys, kScoresValue, 0},
    RegistryEntry{kSpiderLevelKeys, kBestScoresValue, 0},
    RegistryEntry{kSpiderLevelKeys, kWinsValue, 0},
    RegistryEntry{kSpiderLevelKeys, kLosesValue, 0},
    RegistryEntry{kSpiderLevelKeys, kStrikeWinsValue, 0},
    RegistryEntry{kSpiderLevelKeys, kStrikeLosesValue, 0},
    RegistryEntry{kSpiderLevelKeys, kCurrentValue, 0},
    RegistryEntry{kSpiderLevelKeys, kCurrentTypeValue, 0},
    // GameType 1, FreeCell.
    RegistryEntry{kGameKey, kLastQuinterraValue, 1},
};

}  // namespace quinterra
