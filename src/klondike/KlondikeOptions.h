#pragma once

#include <cstdint>

namespace quinterra {

// Stored numbers of the option "Score system".
inline constexpr std::int32_t kScoreNone = 0;
inline constexpr std::int32_t kScoreStandard = 1;
inline constexpr std::int32_t kScoreVegas = 2;

// Stored numbers of the option "Draws".
inline constexpr std::int32_t kDrawOne = 1;
inline constexpr std::int32_t kDrawThree = 3;

// The five options of the options dialog, as the game keeps them.
struct KlondikeOptions {
    std::int32_t drawCount = kDrawThree;
    std::int32_t scoreSystem = kScoreVegas;
    bool timing = false;
    bool cumulateScores = true;
    bool autoPlay = true;

    // Draw count, score system and timing shape a deal; a change of them asks for a new one.
    bool NeedsNewDeal(const KlondikeOptions& before) const {
        return drawCount != before.drawCount || scoreSystem != before.scoreSystem ||
               timing != before.timing;
    }
};

}  // namespace quinterra
