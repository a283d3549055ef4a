/*
 * Lays out Spider positions for the tests and stores and reads the game's registry values. The
 * layout functions work on the game that StartSpider last put in game_, so one must have been
 * started; the registry functions are static and need none. Cards are added to the piles directly,
 * while drags and presses go through the harness as a player's input would.
 */
#include "SpiderTable.h"

#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"
#include "render/CardGraphics.h"

namespace quinterra {

void SpiderTable::StoreOption(std::string_view value, std::uint32_t number) {
    WriteRegistryDword(kSpiderKey, value, number);
}

void SpiderTable::StoreLevel(int level, std::string_view value, std::int32_t number) {
    // A negative score keeps its 32 bits: -30 is stored as 4294967266, and StoredLevel turns it
    // back.
    WriteRegistryDword(LevelSubKey(kSpiderKey, level), value, static_cast<std::uint32_t>(number));
}

std::optional<std::int32_t> SpiderTable::StoredLevel(int level, std::string_view value) {
    return StoredNumber(LevelSubKey(kSpiderKey, level), value);
}

SpiderGame& SpiderTable::StartOnEmptyTable() {
    SpiderGame& game = StartSpider();
    // The deal has to come to rest before the table is emptied, or its queued actions would still
    // be running on the cleared piles.
    DealAndSettle();
    ClearTable();
    return game;
}

void SpiderTable::PlayTheLastSuitHome() {
    FillFoundations(7);
    PutRun(game_->columns[2], kSpades, kKing, 2);
    Put(game_->columns[5], {Up(kSpades, 1)});
    Put(game_->columns[8], {Up(kSpades, kAce)});
    DragOnto(game_->columns[5], 0, game_->columns[2]);
    DragOnto(game_->columns[8], 0, game_->columns[2]);
    // The win is posted by the tick that cleared the last card and handled after it.
    Tick();
}

void SpiderTable::ClearTable() {
    GameHarness::ClearTable();
    game_->ResetColumnPositions();
}

void SpiderTable::PutRun(Pile& pile, int suit, int fromRank, int toRank) {
    for (int rank = fromRank; rank >= toRank; --rank) {
        pile.AddCard(Up(suit, rank));
    }
    pile.dirty = true;
}

void SpiderTable::FillFoundations(int count) {
    for (int k = 0; k < count; ++k) {
        Pile& foundation = game_->foundations[static_cast<std::size_t>(k)];
        // A foundation is filled from the ace up, so the king ends on top, the reverse of a
        // column.
        for (int rank = kAce; rank <= kKing; ++rank) {
            foundation.AddCard(Up(kSpades, rank));
        }
        foundation.dirty = true;
    }
}

void SpiderTable::PressStock() {
    // Every stock pile lies under the right-most one's card: press where they all overlap.
    const Pile& stock = game_->stockPiles[0];
    Press({stock.x + CardWidth / 2, stock.y + CardHeight / 2});
    RunUntilIdle();
}

}  // namespace quinterra
