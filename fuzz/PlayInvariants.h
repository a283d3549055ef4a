#pragma once

#include "records/StatsRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quinterra {

class CountingRegistryStore;
class Game;

// What must hold of the program after every event of the play target. A failed check prints
// what failed, with the event's number, and aborts, which the fuzzer reports as a crash:
//
// - every card of the current deck lies in exactly one pile, once (a card in flight lies in the
//   carrier and is counted there); before the first deal no card lies anywhere;
// - no face-down card lies on a foundation or a free cell, a foundation holds one suit in rank
//   order from the ace, a free cell holds at most one card (FreeCell's first one serves as the
//   deck until the opening deal has taken it);
// - each win/loss record is a record AddResult can make: its streaks are at most its games; it
//   grows by one game only at the end of a game in progress of its own, by the result of that
//   game, together with the game's own count of this session, and is otherwise changed only by
//   the statistics dialog's Clear; a game that ends, or gives way to a new deal, is recorded
//   once;
// - a best time or score changes only when a game in progress ends with a better one, and the
//   new value is that game's time or score; only the Klondike "Statistic" dialog clears one;
// - a dialog is open only over a living main window;
// - the cards come to rest within a bounded number of ticks, whatever the clock did before.
class PlayInvariants {
public:
    explicit PlayInvariants(CountingRegistryStore& store);

    // A program starts: what the previous one left is the baseline.
    void ProgramStarted();
    // After every event; event numbers the message.
    void Check(std::uint64_t event);
    // After ticks timer ticks with nothing else in between: the cards have come to rest, unless
    // the stylus holds them in a drag.
    void CheckQuietAfter(int ticks) const;
    // After the program ended: no dialog is left open, and the records kept their rules up to
    // the end.
    void ProgramEnded(std::uint64_t event);

private:
    static constexpr int kRecordCount = 4;  // Freecell, Spider\1, Spider\2, Spider\4
    static constexpr int kBestCount = 8;

    struct GameView {
        const Game* game = nullptr;
        int type = 0;
        bool inProgress = false;
        // A deal has just begun: its opening deal is pending and no card has reached a column.
        bool freshDeal = false;
        // This session's games won and lost by record, as the game object counts them.
        std::array<std::uint32_t, kRecordCount> sessionWins{};
        std::array<std::uint32_t, kRecordCount> sessionLosses{};
    };

    [[noreturn]] void Fail(const std::string& what) const;
    void CheckCards(const Game& game) const;
    void CheckFoundationsAndCells(const Game& game) const;
    void CheckDialogs() const;
    void CheckRecords(const GameView& now);
    void CheckBests(const GameView& now);
    GameView View() const;
    void ReadStore();

    CountingRegistryStore& store_;
    std::uint64_t event_ = 0;
    std::optional<std::uint64_t> storeWritesSeen_;
    GameView before_;
    bool dialogBefore_ = false;
    bool statisticDialogBefore_ = false;
    std::array<StatsRecord, kRecordCount> records_{};
    std::array<StatsRecord, kRecordCount> recordsBefore_{};
    std::array<std::uint32_t, kBestCount> bests_{};
    std::array<std::uint32_t, kBestCount> bestsBefore_{};
};

}  // namespace quinterra
