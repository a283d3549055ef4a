/*
 * Turns the options of a test into numbers under the Klondike registry key and plays the mouse on
 * the started game. StartWith must come before DrawAll, which reads the piles through game_.
 */
#include "KlondikeTable.h"

#include "platform/Geometry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

namespace quinterra {

namespace {

// Far below every pile: the columns of a deal never reach it.
constexpr Point kBareTable{120, 200};

}  // namespace

void KlondikeTable::StoreOptions(const KlondikeOptions& options) {
    StoreNumber(kDrawsValue, options.drawCount);
    StoreNumber(kScoreSystemValue, options.scoreSystem);
    StoreNumber(kTimingValue, options.timing ? 1 : 0);
    StoreNumber(kCumulateScoresValue, options.cumulateScores ? 1 : 0);
    StoreNumber(kAutocompleteValue, options.autoPlay ? 1 : 0);
}

void KlondikeTable::StoreNumber(std::string_view value, std::int32_t number) {
    // The cast keeps the bits of a negative number, as a registry dword is unsigned.
    WriteRegistryDword(kKlondikeKey, value, static_cast<std::uint32_t>(number));
}

std::optional<std::int32_t> KlondikeTable::Stored(std::string_view value) {
    return StoredNumber(kKlondikeKey, value);
}

void KlondikeTable::DropOnTable(const Pile& from) {
    Drag(TopPoint(from), kBareTable);
}

void KlondikeTable::DrawAll() {
    // Each press must settle before the stock is tested again and its top point looked up, since
    // the press changes the pile.
    while (!game_->stock.IsEmpty()) {
        Press(TopPoint(game_->stock));
        RunUntilIdle();
    }
}

}  // namespace quinterra
