/*
 * Judges the game after an event by comparing a snapshot of the present with the one kept from the
 * event before, and aborts on the first rule that fails. ProgramStarted sets the baseline, Check
 * moves it forward once its comparisons are done, and ProgramEnded makes a last comparison of the
 * stored values. Cards and dialogs are judged from the present state alone, while records and best
 * values need both snapshots, since a change is legal only if a game was in progress or a dialog
 * open before it. Stored values are reread only when the store's write count has moved.
 */
#include "PlayInvariants.h"

#include "CountingRegistryStore.h"
#include "app/MainWindow.h"
#include "app/ShellResources.h"
#include "cards/Card.h"
#include "cards/Pile.h"
#include "freecell/FreeCellGame.h"
#include "game/GameName.h"
#include "klondike/KlondikeGame.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"
#include "spider/SpiderGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace quinterra {
namespace {

// The records in the order of PlayInvariants' arrays, with the game that writes each.
struct RecordKey {
    std::string_view key;
    int type;
    int level;  // Spider's suit count; 0 for FreeCell
};
// The index is shared with records_, recordsBefore_ and GameView's session counts, so the length
// must equal kRecordCount. View relies on FreeCell being slot 0 and Spider filling the rest.
constexpr std::array<RecordKey, 4> kRecordKeys = {{
    {kFreecellKey, kFreeCellType, 0},
    {"Spider\\1", kSpiderType, 1},
    {"Spider\\2", kSpiderType, 2},
    {"Spider\\4", kSpiderType, 4},
}};

enum class BestKind { Time, KlondikeGain, SpiderScore };
struct BestValue {
    std::string_view key;
    std::string_view value;
    int type;
    BestKind kind;
};
// Indexed like bests_ and bestsBefore_, so the length must equal kBestCount. Spider has one best
// time for its suit counts together but a best score for each.
constexpr std::array<BestValue, 8> kBestValues = {{
    {kFreecellKey, kBestTimeValue, kFreeCellType, BestKind::Time},
    {kKlondikeKey, kBestTimeValue, kKlondikeType, BestKind::Time},
    {kKlondikeKey, kBestScoresValue, kKlondikeType, BestKind::KlondikeGain},
    {kKlondikeKey, kBestVegasScoresValue, kKlondikeType, BestKind::KlondikeGain},
    {kSpiderKey, kBestTimeValue, kSpiderType, BestKind::Time},
    {"Spider\\1", kBestScoresValue, kSpiderType, BestKind::SpiderScore},
    {"Spider\\2", kBestScoresValue, kSpiderType, BestKind::SpiderScore},
    {"Spider\\4", kBestScoresValue, kSpiderType, BestKind::SpiderScore},
}};

// A stored best time beyond what the clock can measure counts as none, as 0 does.
constexpr std::uint32_t kLongestClockSeconds = std::numeric_limits<std::uint32_t>::max() / 1000;

bool IsBetter(BestKind kind, std::uint32_t now, std::uint32_t before) {
    switch (kind) {
        case BestKind::Time:
            return before == 0 || before > kLongestClockSeconds || now < before;
        case BestKind::KlondikeGain:
            // A stored gain below zero counts as zero. With before at -50, a gain of 10 is better,
            // but -20 is not, although it is the larger number.
            return static_cast<std::int32_t>(now) > std::max(static_cast<std::int32_t>(before), 0);
        case BestKind::SpiderScore:
            return static_cast<std::int32_t>(now) > static_cast<std::int32_t>(before);
    }
    return false;
}

// A missing value reads as 0, so the checks cannot tell it from a stored 0.
std::uint32_t Stored(std::string_view key, std::string_view value) {
    return ReadRegistryDword(key, value).value_or(0);
}

// How many of each card code a deck holds: Spider's decks by their suit count.
std::array<int, kStandardDeckSize> DeckCounts(int type, int suitCount) {
    // With 52 codes in four suits of 13, a Spider deck comes to 104 cards each time: 52 x 2 for
    // four suits, 26 x 4 for two, 13 x 8 for one.
    std::array<int, kStandardDeckSize> counts{};
    for (int code = 0; code < kStandardDeckSize; ++code) {
        const int suit = code / kCardsPerSuit;
        if (type != kSpiderType) {
            counts[static_cast<std::size_t>(code)] = 1;
        } else if (suitCount == 4) {
            counts[static_cast<std::size_t>(code)] = 2;
        } else if (suitCount == 2) {
            counts[static_cast<std::size_t>(code)] = suit == kSpades || suit == kHearts ? 4 : 0;
        } else {
            counts[static_cast<std::size_t>(code)] = suit == kSpades ? 8 : 0;
        }
    }
    return counts;
}

bool OpeningDealPending(const Game& game) {
    const auto& queue = game.ActionQueue();
    return std::any_of(queue.begin(), queue.end(),
                       [](const auto& action) { return action->startsClock; });
}

bool ColumnsEmpty(const Game& game) {
    const auto empty = [](const auto& columns) {
        return std::all_of(columns.begin(), columns.end(),
                           [](const Pile& column) { return column.IsEmpty(); });
    };
    if (const auto* freeCell = dynamic_cast<const FreeCellGame*>(&game)) {
        return empty(freeCell->columns);
    }
    if (const auto* klondike = dynamic_cast<const KlondikeGame*>(&game)) {
        return empty(klondike->columns);
    }
    if (const auto* spider = dynamic_cast<const SpiderGame*>(&game)) {
        return empty(spider->columns);
    }
    return true;
}

Window* MainWindowHandle() {
    return FindWindow(LoadString(IDS_CLASS_NAME));
}

}  // namespace

PlayInvariants::PlayInvariants(CountingRegistryStore& store) : store_(store) {}

// Prints event_, so Check and ProgramEnded set that first. It does not return, so code after a
// failed test may assume the tested condition holds.
void PlayInvariants::Fail(const std::string& what) const {
    std::string game = "no game";
    if (currentGame) {
        game = currentGame->Name() + " deal " + std::to_string(currentGame->DealNumber());
    }
    std::fprintf(stderr, "play invariant broken after event %llu (%s): %s\n",
                 static_cast<unsigned long long>(event_), game.c_str(), what.c_str());
    std::abort();
}

void PlayInvariants::ReadStore() {
    // storeWritesSeen_ starts empty, and an empty optional equals no number, so the first call
    // reads the store even at a write count of zero. Later calls with no write in between keep the
    // cached arrays and save 32 registry reads.
    if (storeWritesSeen_ == store_.Writes()) {
        return;
    }
    storeWritesSeen_ = store_.Writes();
    for (std::size_t r = 0; r < kRecordKeys.size(); ++r) {
        const std::string_view key = kRecordKeys[r].key;
        records_[r] = StatsRecord{Stored(key, kWinsValue),       Stored(key, kLosesValue),
                                  Stored(key, kStrikeWinsValue), Stored(key, kStrikeLosesValue),
                                  Stored(key, kCurrentValue),    Stored(key, kCurrentTypeValue)};
    }
    for (std::size_t b = 0; b < kBestValues.size(); ++b) {
        bests_[b] = Stored(kBestValues[b].key, kBestValues[b].value);
    }
}

PlayInvariants::GameView PlayInvariants::View() const {
    GameView view;
    // The pointer later serves as an identity: before_.game is compared but not dereferenced,
    // because that object may be gone by the next event.
    view.game = currentGame.get();
    if (view.game == nullptr) {
        return view;
    }
    view.type = view.game->Type();
    view.inProgress = view.game->InProgress();
    // Both halves are needed: a pending deal alone would also match one that is halfway through
    // laying out its columns.
    view.freshDeal = OpeningDealPending(*view.game) && ColumnsEmpty(*view.game);
    if (const auto* freeCell = dynamic_cast<const FreeCellGame*>(view.game)) {
        view.sessionWins[0] = static_cast<std::uint32_t>(freeCell->SessionWins());
        view.sessionLosses[0] = static_cast<std::uint32_t>(freeCell->SessionLosses());
    } else if (const auto* spider = dynamic_cast<const SpiderGame*>(view.game)) {
        // Slot 0 belongs to FreeCell, so Spider starts at 1 and asks by suit count: slot 3 takes
        // the counts for level 4. Slots of other games stay 0.
        for (std::size_t r = 1; r < kRecordKeys.size(); ++r) {
            view.sessionWins[r] =
                static_cast<std::uint32_t>(spider->SessionWins(kRecordKeys[r].level));
            view.sessionLosses[r] =
                static_cast<std::uint32_t>(spider->SessionLosses(kRecordKeys[r].level));
        }
    }
    return view;
}

// Must come before a program's first Check; otherwise records already in the store would look like
// changes made by the first event.
void PlayInvariants::ProgramStarted() {
    ReadStore();
    recordsBefore_ = records_;
    bestsBefore_ = bests_;
    // The null game makes sameGame false at the first Check, so the new program's session counts
    // are not compared with the old one's.
    before_ = GameView{};
    dialogBefore_ = false;
    statisticDialogBefore_ = false;
}

void PlayInvariants::Check(std::uint64_t event) {
    event_ = event;
    if (currentGame) {
        CheckCards(*currentGame);
        CheckFoundationsAndCells(*currentGame);
    }
    CheckDialogs();
    const GameView now = View();
    ReadStore();
    CheckRecords(now);
    CheckBests(now);
    // The baseline moves only after the comparisons; moved sooner, the new values would be
    // compared with themselves and no change would show.
    before_ = now;
    recordsBefore_ = records_;
    bestsBefore_ = bests_;
    Window* dialog = ActiveDialog();
    dialogBefore_ = dialog != nullptr;
    statisticDialogBefore_ = dialog != nullptr && GetWindowText(dialog) == "Statistic";
}

void PlayInvariants::CheckQuietAfter(int ticks) const {
    if (currentGame && currentGame->IsBusy() && !stylusRouter.Dragging()) {
        Fail("the cards still move after " + std::to_string(ticks) + " ticks");
    }
}

// before_ still holds the view from the last Check, so a game recorded while the program closes
// must have been in progress then. If no game object is left, the checks that need a live one are
// skipped.
void PlayInvariants::ProgramEnded(std::uint64_t event) {
    event_ = event;
    if (ActiveDialog() != nullptr) {
        Fail("the dialog '" + GetWindowText(ActiveDialog()) + "' is still open after the program");
    }
    ReadStore();
    CheckRecords(View());
    CheckBests(View());
    recordsBefore_ = records_;
    bestsBefore_ = bests_;
}

// Adds up the card codes over the distinct piles and compares the sums with a whole deck, so a
// lost or doubled card shows as a wrong count.
void PlayInvariants::CheckCards(const Game& game) const {
    std::vector<const Pile*> piles;
    for (const Pile* pile : game.Piles()) {
        if (pile != nullptr) {
            if (std::find(piles.begin(), piles.end(), pile) != piles.end()) {
                Fail("a pile is registered twice");
            }
            piles.push_back(pile);
        }
    }
    if (const auto* spider = dynamic_cast<const SpiderGame*>(&game)) {
        // The deck pile is never drawn, but cards in it are still cards of the deal.
        if (std::find(piles.begin(), piles.end(), &spider->deck) == piles.end()) {
            piles.push_back(&spider->deck);
        }
    }
    std::array<int, kStandardDeckSize> counts{};
    int total = 0;
    for (const Pile* pile : piles) {
        for (const Card& card : pile->cards) {
            // Tested before the code becomes an index into counts, so a corrupt card ends in a
            // message, not an access outside the array.
            if (card.code < 0 || card.code >= kStandardDeckSize ||
                (card.faceDown != 0 && card.faceDown != 1)) {
                Fail("pile " + std::to_string(pile->id) + " holds card " +
                     std::to_string(card.code) + " face " + std::to_string(card.faceDown));
            }
            ++counts[static_cast<std::size_t>(card.code)];
            ++total;
        }
    }
    // An undealt table has zero counts, which match none of the decks below, so it is settled
    // here.
    if (game.DealNumber() < 0) {
        if (total != 0) {
            Fail(std::to_string(total) + " cards on a table that was never dealt");
        }
        return;
    }
    // Spider's suit count may have changed in the options since the deal: any of its decks.
    for (const int suits : {1, 2, 4}) {
        if (counts == DeckCounts(game.Type(), suits)) {
            return;
        }
    }
    std::string wrong;
    for (int code = 0; code < kStandardDeckSize; ++code) {
        wrong += " " + std::to_string(counts[static_cast<std::size_t>(code)]);
    }
    Fail("the cards on the table are not one deck (" + std::to_string(total) +
         " cards; count of each code:" + wrong + ")");
}

void PlayInvariants::CheckFoundationsAndCells(const Game& game) const {
    const auto foundation = [this](const Pile& pile) {
        for (std::size_t k = 0; k < pile.cards.size(); ++k) {
            const Card& card = pile.cards[k];
            if (card.faceDown != 0) {
                Fail("a face-down card on foundation " + std::to_string(pile.id));
            }
            // Ranks count from 0 for the ace, so rank must equal place: the card at place 4 must
            // be the five of the first card's suit. An empty foundation passes.
            if (card.Rank() != static_cast<int>(k) || card.Suit() != pile.cards.front().Suit()) {
                Fail("foundation " + std::to_string(pile.id) + " holds card " +
                     std::to_string(card.code) + " at place " + std::to_string(k));
            }
        }
    };
    if (const auto* freeCell = dynamic_cast<const FreeCellGame*>(&game)) {
        const bool dealing = OpeningDealPending(game);
        for (std::size_t i = 0; i < freeCell->freeCells.size(); ++i) {
            const Pile& cell = freeCell->freeCells[i];
            for (const Card& card : cell.cards) {
                if (card.faceDown != 0) {
                    Fail("a face-down card in free cell " + std::to_string(i));
                }
            }
            // The opening deal exempts cell 0 from the count only; the face-down test above
            // applies to it even then.
            if (cell.Count() > 1 && !(i == 0 && dealing)) {
                Fail("free cell " + std::to_string(i) + " holds " + std::to_string(cell.Count()) +
                     " cards");
            }
        }
        for (const Pile& pile : freeCell->foundations) {
            foundation(pile);
        }
    } else if (const auto* klondike = dynamic_cast<const KlondikeGame*>(&game)) {
        for (const Pile& pile : klondike->foundations) {
            foundation(pile);
        }
    } else if (const auto* spider = dynamic_cast<const SpiderGame*>(&game)) {
        for (const Pile& pile : spider->foundations) {
            foundation(pile);
        }
    }
}

void PlayInvariants::CheckDialogs() const {
    Window* dialog = ActiveDialog();
    if (dialog != nullptr && MainWindowHandle() == nullptr) {
        Fail("the dialog '" + GetWindowText(dialog) + "' is open with no main window under it");
    }
}

void PlayInvariants::CheckRecords(const GameView& now) {
    const bool sameGame = now.game != nullptr && now.game == before_.game;
    std::uint32_t gamesRecorded = 0;
    std::uint32_t winsRecorded = 0;
    for (std::size_t r = 0; r < kRecordKeys.size(); ++r) {
        const StatsRecord& record = records_[r];
        const StatsRecord& previous = recordsBefore_[r];
        const std::string name(kRecordKeys[r].key);
        // Current is the length of the running streak and CurrentType its kind, 1 for wins. With
        // StrikeWins at 2, a winning streak may stand at 2 but not 3. Any counted game leaves a
        // running streak, so Current is 0 exactly when no games are recorded.
        if (record.StrikeWins > record.Wins || record.StrikeLoses > record.Loses ||
            record.CurrentType > 1 ||
            record.Current > (record.CurrentType == 1 ? record.StrikeWins : record.StrikeLoses) ||
            (record.Current == 0) != (record.Wins + record.Loses == 0)) {
            Fail("the record " + name + " is no record a series of games gives");
        }
        const bool cleared = record == StatsRecord{} && previous != StatsRecord{};
        if (cleared && !dialogBefore_) {
            Fail("the record " + name + " was cleared with no statistics dialog open");
        }
        if (record != previous && !cleared) {
            // The new record must equal the previous one plus one win or one loss in all its
            // fields, so a lone edited field or two games at once match neither.
            const bool won = record == AddResult(previous, true);
            if (!won && record != AddResult(previous, false)) {
                Fail("the record " + name + " changed by other than one game");
            }
            // Asks before_ and not now, because the counted game may have ended or been replaced
            // by the time the event is over.
            if (!before_.inProgress || before_.type != kRecordKeys[r].type) {
                Fail("the record " + name + " counted a game that was not in progress");
            }
            ++gamesRecorded;
            winsRecorded += won ? 1 : 0;
        }
        // Session counts live in the game object, so their differences mean something only when
        // both snapshots come from the same one.
        if (!sameGame) {
            continue;
        }
        // A clear must zero the session counts too. Otherwise both sides grow alike: if Wins goes
        // from 7 to 8, the session's wins must rise by one, whatever their own total.
        if (cleared) {
            if (now.sessionWins[r] != 0 || now.sessionLosses[r] != 0) {
                Fail("the record " + name + " was cleared but not this session's count");
            }
        } else if (now.sessionWins[r] - before_.sessionWins[r] != record.Wins - previous.Wins ||
                   now.sessionLosses[r] - before_.sessionLosses[r] !=
                       record.Loses - previous.Loses) {
            Fail("the record " + name + " and this session's count of games disagree");
        }
    }
    // The loop judges each record alone, so two Spider records growing by one game each could pass
    // it; this total catches them.
    if (gamesRecorded > 1) {
        Fail("one event recorded " + std::to_string(gamesRecorded) + " games");
    }
    const bool keepsRecords = before_.type == kFreeCellType || before_.type == kSpiderType;
    // A deal that had put cards on the table and gave way to a new one in this event was
    // resigned (a deal that had not yet put any there looks like the new one and is let be).
    const bool dealtAnew = now.freshDeal && !before_.freshDeal;
    // The loop catches a record without a game; this catches a game without a record. A resign
    // followed by a new deal leaves the same object in progress, so dealtAnew counts as an ending
    // too.
    if (sameGame && keepsRecords && before_.inProgress && (!now.inProgress || dealtAnew)) {
        if (gamesRecorded != 1) {
            Fail("a game ended without being recorded once");
        }
        // After a resign the object already holds the new deal, which is not won, so the old game
        // must have been recorded as lost.
        if ((winsRecorded == 1) != now.game->IsWon()) {
            Fail("a game was recorded as " + std::string(winsRecorded == 1 ? "won" : "lost") +
                 " but ended " + (now.game->IsWon() ? "won" : "not won"));
        }
    }
}

void PlayInvariants::CheckBests(const GameView& now) {
    const bool sameGame = now.game != nullptr && now.game == before_.game;
    for (std::size_t b = 0; b < kBestValues.size(); ++b) {
        const BestValue& best = kBestValues[b];
        const std::uint32_t value = bests_[b];
        const std::uint32_t previous = bestsBefore_[b];
        if (value == previous) {
            continue;
        }
        const std::string name = std::string(best.key) + " " + std::string(best.value);
        // Zero is taken as a clear before IsBetter is asked, since as a time it would otherwise
        // pass for the best possible one.
        if (value == 0) {
            if (best.type != kKlondikeType || !statisticDialogBefore_) {
                Fail(name + " was cleared outside the Statistic dialog");
            }
            continue;
        }
        // Only Klondike's gain is also kept when a game is resigned, and a new deal may follow
        // in the same event; a time or a Spider score is kept at a win, which ends the game.
        const bool ended = !sameGame || !now.inProgress || best.kind == BestKind::KlondikeGain;
        if (!before_.inProgress || before_.type != best.type || !ended) {
            Fail(name + " changed to " + std::to_string(value) + " with no game of its own ending");
        }
        if (!IsBetter(best.kind, value, previous)) {
            Fail(name + " changed from " + std::to_string(previous) + " to " +
                 std::to_string(value) + ", which is no better");
        }
        // A game that ended and stays on the table shows what it made; one dealt anew in the
        // same event (a resign) shows the new deal's.
        if (!sameGame || now.inProgress) {
            continue;
        }
        const Game& game = *now.game;
        std::int64_t expected = 0;
        // The type test above and sameGame together tie the game to the entry's class, so the
        // reference casts below do not throw.
        switch (best.kind) {
            case BestKind::Time:
                if (!game.IsWon()) {
                    Fail(name + " changed at the end of a game that was not won");
                }
                expected = game.ElapsedSeconds();
                break;
            case BestKind::KlondikeGain: {
                const auto& klondike = dynamic_cast<const KlondikeGame&>(game);
                // The gain is measured from the score the deal began with: going from -52 to -12
                // gives 40, though the score itself is still negative.
                expected = klondike.score - klondike.startScore;
                break;
            }
            case BestKind::SpiderScore:
                expected = dynamic_cast<const SpiderGame&>(game).score;
                break;
        }
        if (static_cast<std::int32_t>(value) != expected) {
            Fail(name + " is " + std::to_string(value) + " but the game made " +
                 std::to_string(expected));
        }
    }
}

}  // namespace quinterra
