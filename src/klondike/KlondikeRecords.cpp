/*
 * Reads and writes Klondike's stored scores as registry numbers, forcing what it reads into a
 * range the scoring can work with.
 */
#include "klondike/KlondikeRecords.h"

#include "klondike/KlondikeOptions.h"
#include "klondike/KlondikeScoring.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

#include <algorithm>
#include <limits>

namespace quinterra {

namespace {

// The unsigned registry value is reinterpreted as signed, so a negative total survives the round
// trip: -5 is stored as 0xFFFFFFFB.
std::int32_t ReadKlondikeNumber(std::string_view value) {
    return static_cast<std::int32_t>(
        ReadRegistryDword(kKlondikeKey, value, kSolitairKey).value_or(0));
}

}  // namespace

std::int32_t ReadVegasTotal() {
    // Leaves room below to subtract the stake and above to add the largest gain without overflow.
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min() + kVegasStake;
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max() - MostGain(kScoreVegas);
    return std::clamp(ReadKlondikeNumber(kVegasScoresValue), kLowest, highest);
}

std::int32_t ReadBestGain(std::int32_t scoreSystem) {
    const std::int32_t best =
        ReadKlondikeNumber(scoreSystem == kScoreVegas ? kBestVegasScoresValue : kBestScoresValue);
    return best >= 0 && best <= MostGain(scoreSystem) ? best : 0;
}

void WriteKlondikeNumber(std::string_view value, std::int32_t number) {
    WriteRegistryDword(kKlondikeKey, value, static_cast<std::uint32_t>(number));
}

}  // namespace quinterra
