/*
 * Runs the Klondike options and statistics dialogs against the registry the game reads its
 * settings from. Clicks, looks and the closing key are queued first, and the Show call then opens
 * the dialog and works through them before it returns. The checks afterwards compare three places
 * that must agree: the value returned, the running game's own options and the stored numbers.
 * ShowOptions returns true when the change calls for a new deal.
 */
#include "KlondikeTable.h"
#include "klondike/KlondikeOptionsDialog.h"
#include "klondike/KlondikeStatisticsDialog.h"
#include "platform/ui/Dialog.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"

#include <gtest/gtest.h>
#include <string>

namespace quinterra {
namespace {

using Options = KlondikeOptionsDialog;
using Statistics = KlondikeStatisticsDialog;

using KlondikeDialogs = KlondikeTable;

bool Checked(Window* dialog, int id) {
    return IsDlgButtonChecked(dialog, id);
}
bool Enabled(Window* dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id));
}

// Sets each option explicitly, so the tests don't depend on defaults. Later cases build on these
// values: clicking Draw One here changes nothing, and clicking Timing switches it off.
KlondikeOptions Sample() {
    KlondikeOptions options;
    options.drawCount = kDrawOne;
    options.scoreSystem = kScoreStandard;
    options.timing = true;
    options.cumulateScores = false;
    options.autoPlay = true;
    return options;
}

TEST_F(KlondikeDialogs, OptionsOpenWithTheGamesOptions) {
    KlondikeGame& game = StartWith(Sample());
    // Shows that the queued look really ran; otherwise its expectations could be skipped without a
    // failure.
    bool looked = false;
    QueueLook([&](Window* dialog) {
        looked = true;
        EXPECT_EQ(GetWindowText(dialog), "Options");
        EXPECT_TRUE(Checked(dialog, Options::kDrawOneId));
        EXPECT_FALSE(Checked(dialog, Options::kDrawThreeId));
        EXPECT_TRUE(Checked(dialog, Options::kStandardId));
        EXPECT_FALSE(Checked(dialog, Options::kVegasId));
        EXPECT_FALSE(Checked(dialog, Options::kNoneId));
        EXPECT_TRUE(Checked(dialog, Options::kTimingId));
        EXPECT_FALSE(Checked(dialog, Options::kCumulativeId));
        // Cumulative scores belong to Vegas scoring, so the box is greyed under standard scoring
        // as well as unchecked.
        EXPECT_FALSE(Enabled(dialog, Options::kCumulativeId));
        EXPECT_TRUE(Checked(dialog, Options::kAutocompleteId));
    });
    QueueEscape();
    EXPECT_FALSE(game.ShowOptions(MainWindow()));
    EXPECT_TRUE(looked);
}

TEST_F(KlondikeDialogs, CumulativeScoresAreOfferedOnlyUnderVegas) {
    KlondikeGame& game = StartWith(Sample());
    // One pair of checked and enabled for each look, in the order of the clicks.
    std::vector<std::pair<bool, bool>> seen;
    auto look = [&](Window* dialog) {
        seen.emplace_back(Checked(dialog, Options::kCumulativeId),
                          Enabled(dialog, Options::kCumulativeId));
    };
    QueueClick(Options::kVegasId);
    QueueLook(look);
    QueueClick(Options::kNoneId);
    QueueLook(look);
    // Vegas is chosen again first, so that Standard has a checked and enabled box to reset.
    // Straight after None the box would already be off and the last pair would prove nothing.
    QueueClick(Options::kVegasId);
    QueueClick(Options::kStandardId);
    QueueLook(look);
    QueueEscape();
    game.ShowOptions(MainWindow());
    EXPECT_EQ(seen,
              (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {false, false}}));
}

TEST_F(KlondikeDialogs, CancelChangesNothing) {
    KlondikeGame& game = StartWith(Sample());
    DealAndSettle();
    // Four controls are changed before Escape, and neither the game nor the registry may take up
    // any of it. The deal on the table goes on as well.
    QueueClick(Options::kDrawThreeId);
    QueueClick(Options::kVegasId);
    QueueClick(Options::kTimingId);
    QueueClick(Options::kAutocompleteId);
    QueueEscape();
    EXPECT_FALSE(game.ShowOptions(MainWindow()));
    const KlondikeOptions after = game.Options();
    EXPECT_EQ(after.drawCount, kDrawOne);
    EXPECT_EQ(after.scoreSystem, kScoreStandard);
    EXPECT_TRUE(after.timing);
    EXPECT_TRUE(after.autoPlay);
    EXPECT_TRUE(game.InProgress());
    EXPECT_EQ(Stored(kDrawsValue), kDrawOne);
    EXPECT_EQ(Stored(kAutocompleteValue), 1);
}

// newDeal stands for two results at once: what ShowOptions returns, and that the game dealt before
// is no longer in progress.
struct ChangeCase {
    const char* name;
    int tapped;
    bool newDeal;
};

class KlondikeOptionChange : public KlondikeDialogs,
                             public testing::WithParamInterface<ChangeCase> {};

TEST_P(KlondikeOptionChange, AsksForANewDealOnlyForDrawsScoringAndTiming) {
    const ChangeCase& c = GetParam();
    KlondikeGame& game = StartWith(Sample());
    DealAndSettle();
    QueueClick(c.tapped);
    QueueClick(IDOK);
    EXPECT_EQ(game.ShowOptions(MainWindow()), c.newDeal);
    EXPECT_EQ(game.InProgress(), !c.newDeal);
}

// SameDrawCount clicks the button that is already chosen. It shows that the new value is compared
// with the old one, and that a click alone doesn't cost the player the deal.
INSTANTIATE_TEST_SUITE_P(
    Options, KlondikeOptionChange,
    testing::Values(ChangeCase{"Autocomplete", Options::kAutocompleteId, false},
                    ChangeCase{"DrawThree", Options::kDrawThreeId, true},
                    ChangeCase{"SameDrawCount", Options::kDrawOneId, false},
                    ChangeCase{"Vegas", Options::kVegasId, true},
                    ChangeCase{"Timing", Options::kTimingId, true}),
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST_F(KlondikeDialogs, OkAppliesAndStoresAllFiveOptionsForTheNextGameToRead) {
    KlondikeGame& game = StartWith(Sample());
    QueueClick(Options::kDrawThreeId);
    QueueClick(Options::kVegasId);
    QueueClick(Options::kTimingId);
    QueueClick(Options::kAutocompleteId);
    QueueClick(IDOK);
    EXPECT_TRUE(game.ShowOptions(MainWindow()));
    // The running game takes the draw count over at once: its waste now fans up to three cards.
    EXPECT_EQ(game.waste.maxVisible, kDrawThree);

    // A second game object knows nothing of the first one's fields, so what it reports must have
    // come through the registry.
    const KlondikeOptions read = Start<KlondikeGame>().Options();
    EXPECT_EQ(read.drawCount, kDrawThree);
    EXPECT_EQ(read.scoreSystem, kScoreVegas);
    // Clicking Vegas checks cumulative scores.
    EXPECT_TRUE(read.cumulateScores);
    EXPECT_FALSE(read.timing);
    EXPECT_FALSE(read.autoPlay);
    EXPECT_EQ(Stored(kCumulateScoresValue), 1);
    EXPECT_EQ(Stored(kTimingValue), 0);
    EXPECT_EQ(Stored(kScoreSystemValue), kScoreVegas);
    EXPECT_EQ(Stored(kDrawsValue), kDrawThree);
    EXPECT_EQ(Stored(kAutocompleteValue), 0);
}

TEST_F(KlondikeDialogs, AGameEndedByNewScoringIsRecordedUnderTheOldOne) {
    // The defaults serve here for their Vegas scoring, where a deal starts by paying 52; the score
    // of -52 below confirms it.
    KlondikeOptions vegas;
    vegas.autoPlay = false;
    KlondikeGame& game = StartWith(vegas);
    DealAndSettle();
    ASSERT_EQ(game.score, -52);
    QueueClick(Options::kStandardId);
    QueueClick(IDOK);
    EXPECT_TRUE(game.ShowOptions(MainWindow()));
    // As the window does after the answer.
    game.EndGame(false);
    // The -52 lands in the Vegas total although Standard is already chosen, and no best score is
    // written. Recording under the new scoring would file a Vegas result as a standard one.
    EXPECT_EQ(Stored(kVegasScoresValue), -52);
    EXPECT_EQ(Stored(kBestScoresValue), std::nullopt);
}

TEST_F(KlondikeDialogs, StoredValuesOutsideTheChoicesAreTakenAsTheyCome) {
    // A draw count of 0 is read as draw one and a timing value of 2 as off. The scoring system 7
    // is kept as it stands, so no scoring button is checked, and OK without a choice writes 7
    // back.
    StoreNumber(kDrawsValue, 0);
    StoreNumber(kScoreSystemValue, 7);
    StoreNumber(kTimingValue, 2);
    KlondikeGame& game = Start<KlondikeGame>();
    EXPECT_EQ(game.drawCount, kDrawOne);
    EXPECT_FALSE(game.Options().timing);
    bool looked = false;
    QueueLook([&](Window* dialog) {
        looked = true;
        EXPECT_FALSE(Checked(dialog, Options::kStandardId));
        EXPECT_FALSE(Checked(dialog, Options::kVegasId));
        EXPECT_FALSE(Checked(dialog, Options::kNoneId));
    });
    QueueClick(IDOK);
    EXPECT_FALSE(game.ShowOptions(MainWindow()));
    EXPECT_TRUE(looked);
    EXPECT_EQ(game.scoreSystem, 7);
    EXPECT_EQ(Stored(kScoreSystemValue), 7);
}

TEST_F(KlondikeDialogs, ReadsTheOldSolitairKeyUntilTheFirstWriteCreatesTheKlondikeKey) {
    WriteRegistryDword(kSolitairKey, kDrawsValue, kDrawOne);
    WriteRegistryDword(kSolitairKey, kScoreSystemValue, kScoreVegas);
    WriteRegistryDword(kSolitairKey, kCumulateScoresValue, 1);
    WriteRegistryDword(kSolitairKey, kTimingValue, 1);
    WriteRegistryDword(kSolitairKey, kAutocompleteValue, 0);
    WriteRegistryDword(kSolitairKey, kVegasScoresValue, 30);
    WriteRegistryDword(kSolitairKey, kBestScoresValue, 77);
    KlondikeGame& game = Start<KlondikeGame>();
    // The game was started without StartWith, so the fixture is told which game to use before
    // DealAndSettle.
    game_ = &game;
    const KlondikeOptions read = game.Options();
    EXPECT_EQ(read.drawCount, kDrawOne);
    EXPECT_TRUE(read.timing);
    EXPECT_FALSE(read.autoPlay);
    EXPECT_EQ(game.waste.maxVisible, kDrawOne);
    DealAndSettle();
    // Cumulative Vegas scoring carries the stored 30 into the deal, which costs 52: the game opens
    // at -22.
    EXPECT_EQ(game.score, 30 - 52);

    bool looked = false;
    QueueLook([&](Window* dialog) {
        looked = true;
        EXPECT_EQ(GetDlgItemText(dialog, Statistics::kBestScoresId), "77");
        // The deal under way isn't recorded yet, so the total still reads 30 and not -22.
        EXPECT_EQ(GetDlgItemText(dialog, Statistics::kVegasScoresId), "30");
    });
    QueueClick(IDOK);
    EXPECT_FALSE(game.ShowStatistics(MainWindow()));
    EXPECT_TRUE(looked);

    // Reading the options, dealing and closing the statistics have not created the new key. OK in
    // the options dialog does, even with nothing changed.
    EXPECT_FALSE(RegOpenKey(RegistryPath(kKlondikeKey), KEY_READ).has_value());
    QueueClick(IDOK);
    game.ShowOptions(MainWindow());
    EXPECT_EQ(Stored(kDrawsValue), kDrawOne);
    // The old key stays as it was; the new one now hides it.
    EXPECT_EQ(ReadRegistryDword(kSolitairKey, kAutocompleteValue), 0u);
    // The old key now says draw three. The next game still starts with draw one, which shows that
    // it no longer looks there.
    WriteRegistryDword(kSolitairKey, kDrawsValue, kDrawThree);
    EXPECT_EQ(Start<KlondikeGame>().drawCount, kDrawOne);
}

TEST_F(KlondikeDialogs, StatisticShowsAndClearsTheFourFigures) {
    StoreNumber(kBestScoresValue, 120);
    StoreNumber(kBestTimeValue, 95);
    StoreNumber(kVegasScoresValue, -64);
    StoreNumber(kBestVegasScoresValue, 18);
    KlondikeGame& game = Start<KlondikeGame>();
    // Each look appends four texts, in the order best score, best time, Vegas total, best Vegas.
    // Three looks give the twelve compared below.
    std::vector<std::string> shown;
    auto look = [&](Window* dialog) {
        for (int id : {Statistics::kBestScoresId, Statistics::kBestTimeId,
                       Statistics::kVegasScoresId, Statistics::kBestVegasId}) {
            shown.push_back(GetDlgItemText(dialog, id));
        }
    };
    QueueLook([&](Window* dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Statistic");
        look(dialog);
    });
    // Two figures are cleared between looks, so the middle row, 0, 95, 0, 18, shows that each
    // button clears its own figure and leaves its neighbours alone.
    QueueClick(Statistics::kClearScoresId);
    QueueClick(Statistics::kClearVegasId);
    QueueLook(look);
    QueueClick(Statistics::kClearTimeId);
    QueueClick(Statistics::kClearBestVegasId);
    QueueLook(look);
    QueueClick(IDOK);
    EXPECT_FALSE(game.ShowStatistics(MainWindow()));
    EXPECT_EQ(shown, (std::vector<std::string>{"120", "95", "-64", "18",  //
                                               "0", "95", "0", "18",      //
                                               "0", "0", "0", "0"}));
    // A cleared figure is stored as 0; its value is not removed from the registry.
    for (std::string_view value :
         {kBestScoresValue, kBestTimeValue, kVegasScoresValue, kBestVegasScoresValue}) {
        EXPECT_EQ(Stored(value), 0) << value;
    }
}

}  // namespace
}  // namespace quinterra
