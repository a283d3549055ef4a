/*
 * Checks how the three games cope with stored numbers that are missing, extreme or of the wrong
 * type. A table pairs each registry value with a probe, a method that starts a game, looks at its
 * dialogs, plays or resigns, and returns all it saw as one string. The tests write the value first
 * and then run the probe, because a game has to start with the value already in the store. The
 * string is compared with the table's entry for that number; values of a wrong type must give the
 * same string as a missing one.
 */
#include "freecell/FreeCellGame.h"
#include "klondike/KlondikeGame.h"
#include "klondike/KlondikeOptionsDialog.h"
#include "klondike/KlondikeStatisticsDialog.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Dialog.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"
#include "records/StatsFigures.h"
#include "spider/SpiderGame.h"
#include "spider/SpiderOptionsDialog.h"
#include "spider/SpiderStatsDialog.h"
#include "support/GameHarness.h"
#include "support/TableCards.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace quinterra {
namespace {

// What each value is tried with: nothing (the key exists without the value), then the extremes
// of a 32-bit value.
constexpr std::array<std::optional<std::uint32_t>, 6> kStored = {
    std::nullopt, 0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu};
// The index of the missing value in kStored, and so of the matching text in each row's seen.
constexpr std::size_t kMissing = 0;

// The one-suit level, which Spider deals when no suit count is stored. The table below keeps views
// into this string, so it has to be defined before the table and live as long.
const std::string kSpiderLevel1 = LevelSubKey(kSpiderKey, 1);

// Ticks that take the clock past one more second.
constexpr int kTicksPerSecond = 1000 / 30 + 1;
// Far below every Klondike pile: a card dropped there goes back.
constexpr Point kBareTable{120, 200};

// The separator goes in only once something has been joined: "a" and "b" with ", " give "a, b", no
// parts give an empty string, and empty parts at the front leave no separator behind.
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += part;
    }
    return joined;
}

// Reads the store directly, past the games. The 32 bits are taken as signed, so a stored
// 0xffffffcc reads "-52"; that suits scores and times, but a counter above 2147483647 would come
// out negative. The counters are therefore checked through the dialogs instead.
std::string Stored(std::string_view key, std::string_view value) {
    const std::optional<std::uint32_t> stored = ReadRegistryDword(key, value);
    return stored ? FormatDecimal(static_cast<std::int32_t>(*stored)) : "none";
}

// The figures of a statistics dialog: this session and the record as "won lost percent%", the
// longest streaks as "won lost", and the run in progress.
std::string StatsFigures(Window* dialog) {
    // Takes the text as the player sees it, so the dialog's own formatting and rounding are tested
    // along with the number.
    auto figure = [dialog](int id) { return GetDlgItemText(dialog, id); };
    return figure(kStatsSessionWonId) + " " + figure(kStatsSessionLostId) + " " +
           figure(kStatsSessionPercentId) + "% | " + figure(kStatsTotalWonId) + " " +
           figure(kStatsTotalLostId) + " " + figure(kStatsTotalPercentId) + "% | " +
           figure(kStatsStreakWonId) + " " + figure(kStatsStreakLostId) + " | " +
           figure(kStatsCurrentId);
}

// The checked buttons of a dialog, in the order of ids.
std::string CheckedButtons(Window* dialog, std::initializer_list<std::pair<int, const char*>> ids) {
    // Buttons left unchecked are simply absent. With a score system of 0x7fffffff none of
    // Standard, Vegas and None is listed, which is how the table shows that no choice matches.
    std::vector<std::string> checked;
    for (const auto& [id, text] : ids) {
        if (IsDlgButtonChecked(dialog, id)) {
            checked.emplace_back(text);
        }
    }
    return "[" + Join(checked, ", ") + "]";
}

// What the player sees of the stored values through the games: their dialogs, a deal, a won or
// resigned game, and what is stored after it. Each probe starts its game afresh.
class StoredNumbersTable : public GameHarness {
public:
    // Gives the statistics before and after one lost game, joined by " -> ". With one stored win
    // the record reads "1 0 100%" before and "1 1 50%" after, while the session goes from no games
    // to one loss.
    std::string FreeCellRecord() {
        FreeCellGame& game = Start<FreeCellGame>();
        // Read before the deal, so these figures come from the store alone.
        const std::string before = FreeCellFigures(game);
        DealAndSettle();
        // Resigned: a loss.
        game.EndGame(false);
        return before + " -> " + FreeCellFigures(game);
    }

    // The same course as FreeCellRecord, on the one-suit level. Its figures end with the best
    // score, which the resigned game leaves at 0 in all the rows that use this probe.
    std::string SpiderRecord() {
        SpiderGame& game = Start<SpiderGame>();
        const std::string before = SpiderFigures(game);
        DealAndSettle();
        game.EndGame(false);
        return before + " -> " + SpiderFigures(game);
    }

    std::string SpiderCarriedScore() {
        // Spider does not carry scores over when this value is missing, and the stored score would
        // then have no effect on the deal. It is written before the game starts, like the value
        // under test.
        WriteRegistryDword(kSpiderKey, kCumulateScoresValue, 1);
        SpiderGame& game = Start<SpiderGame>();
        DealAndSettle();
        // Taken before the game ends, to be compared with what ending it stores. A deal adds 500
        // to the carried score: 1 gives 501, and 0xffffffff, read as -1, gives 499. At 0x7fffffff
        // the sum would overflow, and the score stays at 2147483647.
        const int dealt = game.score;
        game.EndGame(false);
        return "dealt at " + FormatDecimal(dealt) + ", stored " +
               Stored(kSpiderLevel1, kScoresValue);
    }

    std::string SpiderBestScore() {
        SpiderGame& game = Start<SpiderGame>();
        // The dialog is read before the win, which may replace the best score.
        const std::string shown = SpiderFigures(game);
        WinSpider(game);
        // A stored 1 is beaten by 499 and announced. Missing, 0 and the negative numbers count as
        // no best score: 499 is stored without "Best scores!", though the dialog does show the
        // negative ones. 2147483647 is not beaten and stays.
        return shown + "; won at " + FormatDecimal(game.score) + ": " + Messages() + ", stored " +
               Stored(kSpiderLevel1, kBestScoresValue);
    }

    std::string SpiderBestTime() {
        // Timing is off when its value is missing, and this probe is about the time of a win.
        WriteRegistryDword(kSpiderKey, kTimingValue, 1);
        SpiderGame& game = Start<SpiderGame>();
        WinSpider(game);
        // The lower time is the better one, so a stored 1 survives a win in 11 seconds. A stored 0
        // counts as no time, not as an unbeatable one, and is replaced by 11, as are the three
        // largest values.
        return "won in " + FormatDecimal(game.ElapsedSeconds()) + " s: " + Messages() +
               ", stored " + Stored(kSpiderKey, kBestTimeValue);
    }

    std::string SpiderOptions() {
        // For "Cumulate scores" to show in the deal.
        WriteRegistryDword(kSpiderLevel1, kScoresValue, 30);
        // One probe serves all the Spider options: each row varies a single value and the others
        // stay missing, so the result also shows their defaults, "Show scores" and "One suit".
        SpiderGame& game = Start<SpiderGame>();
        using D = SpiderOptionsDialog;
        std::string shown;
        // Only queued here; it runs inside ShowOptions below, which is why shown can be captured
        // by reference.
        QueueLook([&shown](Window* dialog) {
            shown = CheckedButtons(dialog, {{D::kTimingId, "Timing"},
                                            {D::kCumulativeId, "Cumulative scores"},
                                            {D::kShowScoresId, "Show scores"},
                                            {D::kOneSuitId, "One suit"},
                                            {D::kTwoSuitsId, "Two suits"},
                                            {D::kFourSuitsId, "Four suits"}});
        });
        // Leaves the dialog without OK, so that the deal follows the stored values and not the
        // buttons written back.
        QueueEscape();
        game.ShowOptions(MainWindow());
        DealAndSettle();
        // The 30 stored above tells whether scores are carried over: 530 if they are, 500 if not.
        return shown + "; dealt " + FormatDecimal(game.suitCount) + " suit(s) at " +
               FormatDecimal(game.score);
    }

    std::string KlondikeOptions() {
        // For "Cumulate scores" to show in the deal.
        WriteRegistryDword(kKlondikeKey, kVegasScoresValue, 100);
        // As in SpiderOptions, the row's value is the only option written. The defaults seen are
        // draw three, Vegas, cumulative scores and autocomplete, with timing off.
        KlondikeGame& game = Start<KlondikeGame>();
        using D = KlondikeOptionsDialog;
        std::string shown;
        QueueLook([&shown](Window* dialog) {
            shown = CheckedButtons(dialog, {{D::kDrawOneId, "Draw one"},
                                            {D::kDrawThreeId, "Draw three"},
                                            {D::kStandardId, "Standard"},
                                            {D::kVegasId, "Vegas"},
                                            {D::kNoneId, "None"},
                                            {D::kTimingId, "Timing"},
                                            {D::kCumulativeId, "Cumulative scores"},
                                            {D::kAutocompleteId, "Autocomplete"}});
        });
        QueueEscape();
        game.ShowOptions(MainWindow());
        DealAndSettle();
        // Taken before the stock is pressed, so it is the score of the deal alone: 100 less the
        // stake of 52 is 48, and -52 if the total is not carried over. It is empty under the score
        // system None, which prints as "no score".
        const std::optional<int> score = game.CurrentScore();
        // One press turns a single draw onto the waste, so the count there is the draw in force.
        // The dialog alone would not tell: with 0x7fffffff stored it checks "Draw three", yet 24
        // cards are turned.
        Press(TopPoint(game.stock));
        RunUntilIdle();
        return shown + "; dealt at " + (score ? FormatDecimal(*score) : "no score") +
               ", a draw of " + FormatDecimal(game.waste.Count());
    }

    std::string KlondikeVegasTotal() {
        // Autocomplete is on when missing, and cards it brought home after the deal would earn
        // points. Switched off, it leaves the score at the carried total less the stake until the
        // game is resigned.
        WriteRegistryDword(kKlondikeKey, kAutocompleteValue, 0);
        KlondikeGame& game = Start<KlondikeGame>();
        const std::string shown = KlondikeFigures(game);
        DealAndSettle();
        // The total is clamped so that no game can overflow it. The most a game can add is 52
        // cards at 5 less the stake of 52, which is 208: 2147483647 - 208 = 2147483439, the
        // largest total shown. The least it can add is -52, so the smallest is -2147483596, and
        // dealing from it gives exactly -2147483648.
        const int dealt = game.score;
        game.EndGame(false);
        return shown + "; dealt at " + FormatDecimal(dealt) + ", stored " +
               Stored(kKlondikeKey, kVegasScoresValue);
    }

    std::string KlondikeBestScore() {
        // 1 is the Standard system, as the KlondikeScoreSystem rows show; missing, it would be
        // Vegas, whose best score is kept under another value.
        WriteRegistryDword(kKlondikeKey, kScoreSystemValue, 1);
        // Otherwise the two kings WinKlondike leaves on the table could go home by themselves,
        // before its double taps.
        WriteRegistryDword(kKlondikeKey, kAutocompleteValue, 0);
        KlondikeGame& game = Start<KlondikeGame>();
        const std::string shown = KlondikeFigures(game);
        WinKlondike(game);
        // Only a stored 1 is taken as a best score, and 20 beats it with a message. The three
        // largest values are beyond what a game can make: they are shown as 0 and give way to 20
        // without one.
        return shown + "; won at " + FormatDecimal(game.score) + ": " + Messages() + ", stored " +
               Stored(kKlondikeKey, kBestScoresValue);
    }

    std::string KlondikeBestVegasScore() {
        // Klondike carries the Vegas total over when this value is missing. Off, the game starts
        // at -52 and its score is its own.
        WriteRegistryDword(kKlondikeKey, kCumulateScoresValue, 0);
        KlondikeGame& game = Start<KlondikeGame>();
        const std::string shown = KlondikeFigures(game);
        // The deal comes first, since it starts the game and takes the stake; only then are its
        // cards replaced by the prepared ones.
        DealAndSettle();
        ClearTable();
        // Aces, twos and threes lie on four columns, the ace on top, and a king on the last;
        // dropping the king on the bare table lets automatic play bring the twelve cards home:
        // 60 won back on a stake of 52.
        for (int suit = 0; suit < 4; ++suit) {
            Put(game.columns[static_cast<std::size_t>(suit)],
                {Up(suit, kAce + 2), Up(suit, kAce + 1), Up(suit, kAce)});
        }
        Put(game.columns[6], {Up(kSpades, kKing)});
        // This probe leaves Autocomplete unwritten, unlike the other Klondike scoring probes:
        // missing, it is on, and the automatic play is what earns the 60.
        Drag(TopPoint(game.columns[6]), kBareTable);
        RunUntilIdle();
        // The game is not won, yet its score counts when it is resigned: 8 beats a stored 1 and is
        // announced, and is stored silently where no valid best score was found.
        const int score = game.score;
        game.EndGame(false);
        return shown + "; resigned at " + FormatDecimal(score) + ": " + Messages() + ", stored " +
               Stored(kKlondikeKey, kBestVegasScoresValue);
    }

    std::string KlondikeBestTime() {
        // 0 is the system None. Without a score there is no best score to announce, and the
        // message is about the win alone.
        WriteRegistryDword(kKlondikeKey, kScoreSystemValue, 0);
        WriteRegistryDword(kKlondikeKey, kTimingValue, 1);
        WriteRegistryDword(kKlondikeKey, kAutocompleteValue, 0);
        KlondikeGame& game = Start<KlondikeGame>();
        const std::string shown = KlondikeFigures(game);
        WinKlondike(game);
        // A win in 3 seconds leaves a stored 1 in place. 0 and the three largest values are shown
        // as 0, count as no time and are replaced by 3.
        return shown + "; won in " + FormatDecimal(game.ElapsedSeconds()) + " s: " + Messages() +
               ", stored " + Stored(kKlondikeKey, kBestTimeValue);
    }

private:
    std::string FreeCellFigures(FreeCellGame& game) {
        std::string shown;
        // The look is queued ahead of the click: it needs the dialog open, and the click closes
        // it. Both run within ShowStatistics, so shown is filled when that returns.
        QueueLook([&shown](Window* dialog) { shown = StatsFigures(dialog); });
        QueueClick(IDOK);
        game.ShowStatistics(MainWindow());
        return shown;
    }

    // The first tab, suit count 1, with its best score.
    std::string SpiderFigures(SpiderGame& game) {
        std::string shown;
        QueueLook([&shown](Window* dialog) {
            shown = StatsFigures(dialog) + " | best " +
                    GetDlgItemText(dialog, SpiderStatsDialog::kBestScoreId);
        });
        // Closed with OK, as in FreeCellFigures; the tab is never changed, so the figures are
        // those of the tab the dialog opens on.
        QueueClick(IDOK);
        game.ShowStatistics(MainWindow());
        return shown;
    }

    // "Best scores", "Best time", the Vegas "Scores" and "Best game".
    std::string KlondikeFigures(KlondikeGame& game) {
        using D = KlondikeStatisticsDialog;
        std::string shown;
        QueueLook([&shown](Window* dialog) {
            std::vector<std::string> figures;
            // The order of the ids fixes the order of the figures: in "shown 0 0 1 0" the 1 is the
            // Vegas total.
            for (int id : {D::kBestScoresId, D::kBestTimeId, D::kVegasScoresId, D::kBestVegasId}) {
                figures.push_back(GetDlgItemText(dialog, id));
            }
            shown = "shown " + Join(figures, " ");
        });
        QueueClick(IDOK);
        game.ShowStatistics(MainWindow());
        return shown;
    }

    // Seven suits home and the eighth on two columns, king to two on the first and the ace on
    // the second: dragging the ace onto the two, some ten seconds into the game, completes the
    // suit, which clears itself.
    void WinSpider(SpiderGame& game) {
        // A real deal first, so that a game is in progress and its cards have come to rest before
        // the table is cleared and laid out by hand.
        DealAndSettle();
        ClearTable();
        game.ResetColumnPositions();
        // Stops one short of the end and leaves the last foundation empty for the suit that the
        // drag completes. Comparing k + 1 keeps the unsigned size from being decreased, which
        // would wrap around at zero.
        for (std::size_t k = 0; k + 1 < game.foundations.size(); ++k) {
            for (int rank = kAce; rank <= kKing; ++rank) {
                game.foundations[k].AddCard(Up(kSpades, rank));
            }
            // Set by hand here and for the first column, the two places where cards are added one
            // by one and not with Put.
            game.foundations[k].dirty = true;
        }
        // From the king down, so that the two ends on top, ready to take the ace. The ace is left
        // out: with it the suit would already be complete before the drag.
        for (int rank = kKing; rank > kAce; --rank) {
            game.columns[0].AddCard(Up(kSpades, rank));
        }
        game.columns[0].dirty = true;
        Put(game.columns[1], {Up(kSpades, kAce)});
        // kTicksPerSecond is 1000 / 30 + 1 = 34, so this is 340 ticks. The wait makes the time of
        // the win differ clearly from the stored 1; the table expects 11 seconds, as the other
        // steps take time too.
        Tick(10 * kTicksPerSecond);
        DragOnto(game.columns[1], 0, game.columns[0]);
        // The win is posted by the tick that cleared the last card and handled after it.
        Tick();
    }

    // Every card home but the kings of spades and hearts, face up on the first two columns:
    // two double taps win, the second three seconds into the game.
    void WinKlondike(KlondikeGame& game) {
        // Dealt and cleared as in WinSpider: the prepared cards need a game in progress to be won.
        DealAndSettle();
        ClearTable();
        for (int suit = 0; suit < 4; ++suit) {
            // The bound is exclusive: one less than a full suit stops at the queen and keeps the
            // king of spades or hearts for its column. Diamonds and clubs are filled up to their
            // king.
            const int ranks =
                suit == kSpades || suit == kHearts ? kCardsPerSuit - 1 : kCardsPerSuit;
            for (int rank = kAce; rank < ranks; ++rank) {
                game.foundations[static_cast<std::size_t>(suit)].AddCard(Up(suit, rank));
            }
            game.foundations[static_cast<std::size_t>(suit)].dirty = true;
        }
        Put(game.columns[0], {Up(kSpades, kKing)});
        Put(game.columns[1], {Up(kHearts, kKing)});
        DoubleTap(TopPoint(game.columns[0]));
        // The first king has to be home before the clock is moved on, so that the second tap finds
        // the table at rest.
        RunUntilIdle();
        // 3 * 34 = 102 ticks, which gives the 3 seconds that KlondikeBestTime expects.
        Tick(3 * kTicksPerSecond);
        DoubleTap(TopPoint(game.columns[1]));
        RunUntilIdle();
        // As at the end of WinSpider, one more tick lets the win be handled before the probe reads
        // the messages and the store.
        Tick();
    }

    // The message boxes shown since the last look, each in brackets with its lines separated
    // by " / ".
    std::string Messages() {
        // "You won!\nBest scores!" becomes "[You won! / Best scores!]", which keeps a result on
        // one line of the table. Two boxes would give two brackets with a space between them.
        std::string shown;
        for (const std::string& text : MessageBoxes()) {
            std::string lines;
            for (char c : text) {
                lines += c == '\n' ? std::string(" / ") : std::string(1, c);
            }
            shown += (shown.empty() ? "[" : " [") + lines + "]";
        }
        // Cleared once read, so that a later call does not report the same boxes again.
        ClearMessageBoxes();
        return shown.empty() ? "no message" : shown;
    }
};

// Every number the three games store, missing and at the extremes of 32 bits. Counters read as
// stored and stop at their largest value; a score the games calculate with is saturated where a
// game's arithmetic on it could overflow (the Vegas total, Spider's carried score); a best score
// or best time that no game could have made counts as none; options keep their reading (a flag
// is on for 1 only, "Show Scores" for any but 0, a suit count other than 2 or 4 is 1, "Score
// system" is kept as stored, "Draws" lies between 1 and the 24 cards of the stock).
using Probe = std::string (StoredNumbersTable::*)();

// One row of the table: where a value is stored, which probe makes it visible, and what that probe
// must return for each number.
struct StoredValue {
    // Also the first half of the test name and the key for Row, so it has to be unique and made of
    // letters, digits and underscores.
    const char* name;
    // A view, not a copy: it must point to a string that lasts as long as the table, as the
    // registry key constants do.
    std::string_view key;
    std::string_view value;
    Probe probe;
    // What the probe sees with each of kStored.
    std::array<const char*, kStored.size()> seen;
};

using T = StoredNumbersTable;
// The six texts of a row follow the order of kStored, and each is compared whole. Counters are
// unsigned: after one more loss 2147483647 becomes 2147483648, while 4294967295 stays as it is.
// Percentages are rounded, so 2147483647 wins and one loss still show 100%. Missing is not the
// same as 0 for options with a default: KlondikeDraws draws three cards when missing, but one for
// 0.
const StoredValue kStoredValues[] = {
    {"FreecellWins",
     kFreecellKey,
     kWinsValue,
     &T::FreeCellRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 1 0 100% | 0 0 | 0 loss -> 0 1 0% | 1 1 50% | 0 1 | 1 loss",
         "0 0 0% | 2147483647 0 100% | 0 0 | 0 loss -> 0 1 0% | 2147483647 1 100% | 0 1 | 1 loss",
         "0 0 0% | 2147483648 0 100% | 0 0 | 0 loss -> 0 1 0% | 2147483648 1 100% | 0 1 | 1 loss",
         "0 0 0% | 4294967295 0 100% | 0 0 | 0 loss -> 0 1 0% | 4294967295 1 100% | 0 1 | 1 loss",
     }},
    {"FreecellLoses",
     kFreecellKey,
     kLosesValue,
     &T::FreeCellRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 1 0% | 0 0 | 0 loss -> 0 1 0% | 0 2 0% | 0 1 | 1 loss",
         "0 0 0% | 0 2147483647 0% | 0 0 | 0 loss -> 0 1 0% | 0 2147483648 0% | 0 1 | 1 loss",
         "0 0 0% | 0 2147483648 0% | 0 0 | 0 loss -> 0 1 0% | 0 2147483649 0% | 0 1 | 1 loss",
         "0 0 0% | 0 4294967295 0% | 0 0 | 0 loss -> 0 1 0% | 0 4294967295 0% | 0 1 | 1 loss",
     }},
    {"FreecellStrikeWins",
     kFreecellKey,
     kStrikeWinsValue,
     &T::FreeCellRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 1 0 | 0 loss -> 0 1 0% | 0 1 0% | 1 1 | 1 loss",
         "0 0 0% | 0 0 0% | 2147483647 0 | 0 loss -> 0 1 0% | 0 1 0% | 2147483647 1 | 1 loss",
         "0 0 0% | 0 0 0% | 2147483648 0 | 0 loss -> 0 1 0% | 0 1 0% | 2147483648 1 | 1 loss",
         "0 0 0% | 0 0 0% | 4294967295 0 | 0 loss -> 0 1 0% | 0 1 0% | 4294967295 1 | 1 loss",
     }},
    {"FreecellStrikeLoses",
     kFreecellKey,
     kStrikeLosesValue,
     &T::FreeCellRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 1 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 2147483647 | 0 loss -> 0 1 0% | 0 1 0% | 0 2147483647 | 1 loss",
         "0 0 0% | 0 0 0% | 0 2147483648 | 0 loss -> 0 1 0% | 0 1 0% | 0 2147483648 | 1 loss",
         "0 0 0% | 0 0 0% | 0 4294967295 | 0 loss -> 0 1 0% | 0 1 0% | 0 4294967295 | 1 loss",
     }},
    {"FreecellCurrent",
     kFreecellKey,
     kCurrentValue,
     &T::FreeCellRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 1 loss -> 0 1 0% | 0 1 0% | 0 2 | 2 loss",
         "0 0 0% | 0 0 0% | 0 0 | 2147483647 loss -> 0 1 0% | 0 1 0% | 0 2147483648 | 2147483648 "
         "loss",
         "0 0 0% | 0 0 0% | 0 0 | 2147483648 loss -> 0 1 0% | 0 1 0% | 0 2147483649 | 2147483649 "
         "loss",
         "0 0 0% | 0 0 0% | 0 0 | 4294967295 loss -> 0 1 0% | 0 1 0% | 0 4294967295 | 4294967295 "
         "loss",
     }},
    {"FreecellCurrentType",
     kFreecellKey,
     kCurrentTypeValue,
     &T::FreeCellRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 won -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 won -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 won -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
         "0 0 0% | 0 0 0% | 0 0 | 0 won -> 0 1 0% | 0 1 0% | 0 1 | 1 loss",
     }},
    {"KlondikeCumulateScores",
     kKlondikeKey,
     kCumulateScoresValue,
     &T::KlondikeOptions,
     {
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Autocomplete]; dealt at -52, a draw of 3",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Autocomplete]; dealt at -52, a draw of 3",
         "[Draw three, Vegas, Autocomplete]; dealt at -52, a draw of 3",
         "[Draw three, Vegas, Autocomplete]; dealt at -52, a draw of 3",
     }},
    {"KlondikeTiming",
     kKlondikeKey,
     kTimingValue,
     &T::KlondikeOptions,
     {
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Timing, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
     }},
    {"KlondikeScoreSystem",
     kKlondikeKey,
     kScoreSystemValue,
     &T::KlondikeOptions,
     {
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, None, Cumulative scores, Autocomplete]; dealt at no score, a draw of 3",
         "[Draw three, Standard, Cumulative scores, Autocomplete]; dealt at 0, a draw of 3",
         "[Draw three, Cumulative scores, Autocomplete]; dealt at 0, a draw of 3",
         "[Draw three, Cumulative scores, Autocomplete]; dealt at 0, a draw of 3",
         "[Draw three, Cumulative scores, Autocomplete]; dealt at 0, a draw of 3",
     }},
    {"KlondikeDraws",
     kKlondikeKey,
     kDrawsValue,
     &T::KlondikeOptions,
     {
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw one, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 1",
         "[Draw one, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 1",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 24",
         "[Draw one, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 1",
         "[Draw one, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 1",
     }},
    {"KlondikeAutocomplete",
     kKlondikeKey,
     kAutocompleteValue,
     &T::KlondikeOptions,
     {
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores, Autocomplete]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores]; dealt at 48, a draw of 3",
         "[Draw three, Vegas, Cumulative scores]; dealt at 48, a draw of 3",
     }},
    {"KlondikeBestScores",
     kKlondikeKey,
     kBestScoresValue,
     &T::KlondikeBestScore,
     {
         "shown 0 0 0 0; won at 20: [You won!], stored 20",
         "shown 0 0 0 0; won at 20: [You won!], stored 20",
         "shown 1 0 0 0; won at 20: [You won! / Best scores!], stored 20",
         "shown 0 0 0 0; won at 20: [You won!], stored 20",
         "shown 0 0 0 0; won at 20: [You won!], stored 20",
         "shown 0 0 0 0; won at 20: [You won!], stored 20",
     }},
    {"KlondikeVegasScores",
     kKlondikeKey,
     kVegasScoresValue,
     &T::KlondikeVegasTotal,
     {
         "shown 0 0 0 0; dealt at -52, stored -52",
         "shown 0 0 0 0; dealt at -52, stored -52",
         "shown 0 0 1 0; dealt at -51, stored -51",
         "shown 0 0 2147483439 0; dealt at 2147483387, stored 2147483387",
         "shown 0 0 -2147483596 0; dealt at -2147483648, stored -2147483648",
         "shown 0 0 -1 0; dealt at -53, stored -53",
     }},
    {"KlondikeBestVegasScores",
     kKlondikeKey,
     kBestVegasScoresValue,
     &T::KlondikeBestVegasScore,
     {
         "shown 0 0 0 0; resigned at 8: no message, stored 8",
         "shown 0 0 0 0; resigned at 8: no message, stored 8",
         "shown 0 0 0 1; resigned at 8: [Best scores!], stored 8",
         "shown 0 0 0 0; resigned at 8: no message, stored 8",
         "shown 0 0 0 0; resigned at 8: no message, stored 8",
         "shown 0 0 0 0; resigned at 8: no message, stored 8",
     }},
    {"KlondikeBestTime",
     kKlondikeKey,
     kBestTimeValue,
     &T::KlondikeBestTime,
     {
         "shown 0 0 0 0; won in 3 s: [You won!], stored 3",
         "shown 0 0 0 0; won in 3 s: [You won!], stored 3",
         "shown 0 1 0 0; won in 3 s: [You won!], stored 1",
         "shown 0 0 0 0; won in 3 s: [You won!], stored 3",
         "shown 0 0 0 0; won in 3 s: [You won!], stored 3",
         "shown 0 0 0 0; won in 3 s: [You won!], stored 3",
     }},
    {"SpiderCumulateScores",
     kSpiderKey,
     kCumulateScoresValue,
     &T::SpiderOptions,
     {
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Cumulative scores, Show scores, One suit]; dealt 1 suit(s) at 530",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
     }},
    {"SpiderTiming",
     kSpiderKey,
     kTimingValue,
     &T::SpiderOptions,
     {
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Timing, Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
     }},
    {"SpiderSuits",
     kSpiderKey,
     kSuitsValue,
     &T::SpiderOptions,
     {
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
     }},
    {"SpiderShowScores",
     kSpiderKey,
     kShowScoresValue,
     &T::SpiderOptions,
     {
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
         "[Show scores, One suit]; dealt 1 suit(s) at 500",
     }},
    {"SpiderBestTime",
     kSpiderKey,
     kBestTimeValue,
     &T::SpiderBestTime,
     {
         "won in 11 s: [You won!], stored 11",
         "won in 11 s: [You won!], stored 11",
         "won in 11 s: [You won!], stored 1",
         "won in 11 s: [You won!], stored 11",
         "won in 11 s: [You won!], stored 11",
         "won in 11 s: [You won!], stored 11",
     }},
    {"Spider1Scores",
     kSpiderLevel1,
     kScoresValue,
     &T::SpiderCarriedScore,
     {
         "dealt at 500, stored 500",
         "dealt at 500, stored 500",
         "dealt at 501, stored 501",
         "dealt at 2147483647, stored 2147483647",
         "dealt at -2147483148, stored -2147483148",
         "dealt at 499, stored 499",
     }},
    {"Spider1BestScores",
     kSpiderLevel1,
     kBestScoresValue,
     &T::SpiderBestScore,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0; won at 499: [You won!], stored 499",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0; won at 499: [You won!], stored 499",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 1; won at 499: [You won! / Best scores!], stored "
         "499",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 2147483647; won at 499: [You won!], stored "
         "2147483647",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best -2147483648; won at 499: [You won!], stored 499",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best -1; won at 499: [You won!], stored 499",
     }},
    {"Spider1Wins",
     kSpiderLevel1,
     kWinsValue,
     &T::SpiderRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 1 0 100% | 0 0 | 0 loss | best 0 -> 0 1 0% | 1 1 50% | 0 1 | 1 loss | best 0",
         "0 0 0% | 2147483647 0 100% | 0 0 | 0 loss | best 0 -> 0 1 0% | 2147483647 1 100% | 0 1 | "
         "1 loss | best 0",
         "0 0 0% | 2147483648 0 100% | 0 0 | 0 loss | best 0 -> 0 1 0% | 2147483648 1 100% | 0 1 | "
         "1 loss | best 0",
         "0 0 0% | 4294967295 0 100% | 0 0 | 0 loss | best 0 -> 0 1 0% | 4294967295 1 100% | 0 1 | "
         "1 loss | best 0",
     }},
    {"Spider1Loses",
     kSpiderLevel1,
     kLosesValue,
     &T::SpiderRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 1 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 2 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 2147483647 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 2147483648 0% | 0 1 | 1 "
         "loss | best 0",
         "0 0 0% | 0 2147483648 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 2147483649 0% | 0 1 | 1 "
         "loss | best 0",
         "0 0 0% | 0 4294967295 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 4294967295 0% | 0 1 | 1 "
         "loss | best 0",
     }},
    {"Spider1StrikeWins",
     kSpiderLevel1,
     kStrikeWinsValue,
     &T::SpiderRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 1 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 1 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 2147483647 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 2147483647 1 | 1 "
         "loss | best 0",
         "0 0 0% | 0 0 0% | 2147483648 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 2147483648 1 | 1 "
         "loss | best 0",
         "0 0 0% | 0 0 0% | 4294967295 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 4294967295 1 | 1 "
         "loss | best 0",
     }},
    {"Spider1StrikeLoses",
     kSpiderLevel1,
     kStrikeLosesValue,
     &T::SpiderRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 1 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 2147483647 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 2147483647 | 1 "
         "loss | best 0",
         "0 0 0% | 0 0 0% | 0 2147483648 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 2147483648 | 1 "
         "loss | best 0",
         "0 0 0% | 0 0 0% | 0 4294967295 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 4294967295 | 1 "
         "loss | best 0",
     }},
    {"Spider1Current",
     kSpiderLevel1,
     kCurrentValue,
     &T::SpiderRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 1 loss | best 0 -> 0 1 0% | 0 1 0% | 0 2 | 2 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 2147483647 loss | best 0 -> 0 1 0% | 0 1 0% | 0 2147483648 | "
         "2147483648 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 2147483648 loss | best 0 -> 0 1 0% | 0 1 0% | 0 2147483649 | "
         "2147483649 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 4294967295 loss | best 0 -> 0 1 0% | 0 1 0% | 0 4294967295 | "
         "4294967295 loss | best 0",
     }},
    {"Spider1CurrentType",
     kSpiderLevel1,
     kCurrentTypeValue,
     &T::SpiderRecord,
     {
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 loss | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 won | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 won | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 won | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
         "0 0 0% | 0 0 0% | 0 0 | 0 won | best 0 -> 0 1 0% | 0 1 0% | 0 1 | 1 loss | best 0",
     }},
};

// Test names of kStored.
constexpr std::array<const char*, kStored.size()> kStoredNames = {
    "Missing", "0", "1", "0x7fffffff", "0x80000000", "0xffffffff"};

// GoogleTest finds this overload through the namespace of the type and prints the row's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const StoredValue& value, std::ostream* out) {
    *out << value.name;
}

// The parameter is an index and not the number itself, because the same index picks the number in
// kStored, the expected text in the row and the name in kStoredNames.
class StoredNumbers : public StoredNumbersTable,
                      public testing::WithParamInterface<std::tuple<StoredValue, std::size_t>> {};

TEST_P(StoredNumbers, AreTakenWithinWhatTheGamesCanReach) {
    const auto& [value, index] = GetParam();
    // The key is created in each case, so "Missing" means a key that exists without the value, not
    // an absent key.
    std::optional<RegKey> key = RegCreateKey(RegistryPath(value.key), KEY_WRITE);
    ASSERT_TRUE(key);
    // Tests whether there is a number, not whether it is nonzero: 0 is written like the others,
    // and only the missing case skips the write.
    if (const std::optional<std::uint32_t> stored = kStored[index]) {
        ASSERT_TRUE(key->SetDword(value.value, *stored));
    }
    // The probe starts its game only now, after the write. The parentheses around
    // this->*value.probe are needed, since the call would otherwise bind first.
    EXPECT_EQ((this->*value.probe)(), value.seen[index]);
}

// Combines each row with each index: 28 rows and 6 numbers give 168 tests. Range leaves out its
// end, so the last index is 5.
INSTANTIATE_TEST_SUITE_P(
    Extremes, StoredNumbers,
    testing::Combine(testing::ValuesIn(kStoredValues),
                     testing::Range<std::size_t>(0, kStored.size())),
    [](const testing::TestParamInfo<std::tuple<StoredValue, std::size_t>>& param) {
        // Gives names such as "KlondikeDraws_0x7fffffff". GoogleTest needs them unique and without
        // spaces or punctuation other than the underscore.
        return std::string(std::get<0>(param.param).name) + "_" +
               kStoredNames[std::get<1>(param.param)];
    });

// A value of another type, or a DWORD of another size, as an import from a .reg file may leave.
struct WrongValue {
    const char* name;
    // Type and bytes go into the store as they stand, without the conversion that SetDword makes.
    RegValue stored;
};

// The first two have the length of a DWORD but another type; the last two have the right type but
// are one byte short and one byte too long. A reader has to check both type and length to turn all
// four away.
const WrongValue kWrongValues[] = {
    {"String", {RegType::String, {'a', 'b', 'c', 0}}},
    {"Binary", {RegType::Binary, {1, 0, 0, 0}}},
    {"ShortDword", {RegType::Dword, {1, 0, 0}}},
    {"LongDword", {RegType::Dword, {1, 0, 0, 0, 0}}},
};

// As for StoredValue, the name is what a failure prints.
void PrintTo(const WrongValue& value, std::ostream* out) {
    *out << value.name;
}

// Finds a row by its name, so that the suite below can pick a few without counting positions in
// the table. An unknown name is reported as a failure, and the first row is returned because a
// reference has to refer to something.
const StoredValue& Row(std::string_view name) {
    for (const StoredValue& value : kStoredValues) {
        if (value.name == name) {
            return value;
        }
    }
    ADD_FAILURE() << "no stored value " << name;
    return kStoredValues[0];
}

// Built on the same probes as StoredNumbers, but its second parameter is a raw registry value
// where that has an index.
class WrongTypes : public StoredNumbersTable,
                   public testing::WithParamInterface<std::tuple<StoredValue, WrongValue>> {};

TEST_P(WrongTypes, ReadAsMissing) {
    const auto& [value, wrong] = GetParam();
    std::optional<RegKey> key = RegCreateKey(RegistryPath(value.key), KEY_WRITE);
    ASSERT_TRUE(key);
    // SetValue and not SetDword, since only a whole RegValue can carry a wrong type or length.
    ASSERT_TRUE(key->SetValue(value.value, wrong.stored));
    // Expects the text for a missing value, including what is stored afterwards: Spider1Scores
    // must deal at 500 and store 500, so the wrong value neither counts nor stops a proper one
    // from being written over it.
    EXPECT_EQ((this->*value.probe)(), value.seen[kMissing]);
}

// One row for each game, a counter for FreeCell and a carried score for Klondike and Spider, with
// four wrong values each: 12 tests.
INSTANTIATE_TEST_SUITE_P(
    CounterAndScores, WrongTypes,
    testing::Combine(testing::Values(Row("FreecellWins"), Row("KlondikeVegasScores"),
                                     Row("Spider1Scores")),
                     testing::ValuesIn(kWrongValues)),
    [](const testing::TestParamInfo<std::tuple<StoredValue, WrongValue>>& param) {
        // Gives names such as "Spider1Scores_ShortDword", under the same rules as above.
        return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace quinterra
