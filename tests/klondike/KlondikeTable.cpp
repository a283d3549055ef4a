#include "KlondikeTable.h"

#include "platform/Geometry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

namespace quinterra {

namespace {

// Far below every pile: the columns of a deal never reach it.
constexpr Point kBareTable{120, 200};

}  // namespace

Card Up(int suit, int rank) {
    return Card(suit * kCardsPerSuit + rank, 0);
}

Card Down(int suit, int rank) {
    return Card(suit * kCardsPerSuit + rank, 1);
}

void KlondikeTable::StoreOptions(const KlondikeOptions& options) {
    StoreNumber(kDrawsValue, options.drawCount);
    StoreNumber(kScoreSystemValue, options.scoreSystem);
    StoreNumber(kTimingValue, options.timing ? 1 : 0);
    StoreNumber(kCumulateScoresValue, options.cumulateScores ? 1 : 0);
    StoreNumber(kAutocompleteValue, options.autoPlay ? 1 : 0);
}

void KlondikeTable::StoreNumber(std::string_view value, std::int32_t number) {
    WriteRegistryDword(kKlondikeKey, value, static_cast<std::uint32_t>(number));
}

std::optional<std::int32_t> KlondikeTable::Stored(std::string_view value) {
    std::optional<std::uint32_t> stored = ReadRegistryDword(kKlondikeKey, value);
    if (!stored) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*stored);
}

void KlondikeTable::DealAndSettle(int number) {
    Deal(number);
    RunUntilIdle();
}

void KlondikeTable::ClearTable() {
    for (Pile& foundation : game_->foundations) {
        foundation.Clear();
    }
    for (ColumnPile& column : game_->columns) {
        column.Clear();
    }
    game_->stock.Clear();
    game_->waste.Clear();
}

void KlondikeTable::Put(Pile& pile, std::initializer_list<Card> cards) {
    for (const Card& card : cards) {
        pile.AddCard(card);
    }
    pile.dirty = true;
}

Point KlondikeTable::TopPoint(const Pile& pile) {
    if (pile.IsEmpty()) {
        return {pile.x + CardWidth / 2, pile.y + CardHeight / 2};
    }
    return CardPoint(pile, pile.Count() - 1);
}

void KlondikeTable::DragOnto(const Pile& from, int index, const Pile& to) {
    const Point grab = CardPoint(from, index);
    Point lifted;
    from.GetCardPos(index, lifted);
    Point landing{to.x, to.y};
    if (!to.IsEmpty()) {
        to.GetNextCardPos(landing.x, landing.y);
    }
    Drag(grab, {grab.x + landing.x - lifted.x, grab.y + landing.y - lifted.y});
}

void KlondikeTable::DropOnTable(const Pile& from) {
    Drag(TopPoint(from), kBareTable);
}

void KlondikeTable::DrawAll() {
    while (!game_->stock.IsEmpty()) {
        Press(TopPoint(game_->stock));
        RunUntilIdle();
    }
}

}  // namespace quinterra
