/*
 * Tests the checker itself: it must accept a game that was played and recorded properly, and abort
 * with the right message on each listed breach. The fixture brings up the program on an in-memory
 * registry seen through a counting store and runs a first check at rest, so that a later abort
 * comes from what the test did. Each breach then changes the piles, the deal or the registry, and
 * a single check follows.
 */
#include "CountingRegistryStore.h"
#include "PlayInvariants.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ShellResources.h"
#include "freecell/FreeCellGame.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Window.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// FreeCell deal 7 at rest in a running program, watched by the checker.
class PlayInvariantsTest : public ::testing::Test {
protected:
    // The store has to be current before InitInstance, so that the program starts on it. The deal
    // then runs to rest before the checker takes its starting point.
    PlayInvariantsTest() : store(memory), invariants(store) {
        SetCurrentRegistryStore(&store);
        InitInstance();
        currentGame->NewDeal(7);
        while (currentGame->IsBusy()) {
            device.Tick();
        }
        invariants.ProgramStarted();
        invariants.Check(0);
    }
    // The window goes while the store is still current, and the pointer is cleared before the
    // members, the store among them, are destroyed.
    ~PlayInvariantsTest() override {
        DestroyWindow(FindWindow(LoadString(IDS_CLASS_NAME)));
        SetCurrentRegistryStore(nullptr);
    }

    FreeCellGame& Game() { return dynamic_cast<FreeCellGame&>(*currentGame); }

    // Declaration order matters: store is built on memory and invariants on store, and destruction
    // runs the other way round.
    HeadlessDevice device;
    MemoryRegistryStore memory;
    CountingRegistryStore store;
    PlayInvariants invariants;
};

TEST_F(PlayInvariantsTest, APlayedTableAndItsRecordPass) {
    Game().columns[0].MoveTopTo(1, &Game().freeCells[1]);
    currentGame->EndGame(false);
    invariants.Check(1);
    EXPECT_EQ(ReadRegistryDword(kFreecellKey, kLosesValue), 1u);
}

TEST_F(PlayInvariantsTest, EachBrokenRuleAbortsNamingIt) {
    struct Case {
        std::string name;
        std::function<void(FreeCellGame&)> breakIt;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a card twice",
         [](FreeCellGame& game) { game.columns[0].AddCard(game.columns[1].TopCard()); },
         "not one deck"},
        {"a card lost", [](FreeCellGame& game) { game.columns[0].MoveTopTo(1, nullptr); },
         "not one deck"},
        {"a face-down card on a foundation",
         [](FreeCellGame& game) {
             game.columns[0].MoveTopTo(1, &game.foundations[0]);
             game.foundations[0].cards.back().faceDown = 1;
         },
         "face-down card on foundation"},
        {"a foundation not from the ace",
         [](FreeCellGame& game) {
             // An ace may start a foundation, so the breach needs a column with another card on
             // top; moving one such card is enough.
             for (ColumnPile& column : game.columns) {
                 if (column.TopCard().Rank() != kAce) {
                     column.MoveTopTo(1, &game.foundations[0]);
                     return;
                 }
             }
         },
         "foundation 512 holds card"},
        {"two cards in a free cell",
         [](FreeCellGame& game) { game.columns[0].MoveTopTo(2, &game.freeCells[1]); },
         "free cell 1 holds 2 cards"},
        {"a game recorded that the session did not count",
         [](FreeCellGame&) {
             // The record is consistent in itself, one win and a streak of one, but the session
             // has counted no game.
             SaveStats(kFreecellKey,
                       StatsRecord{.Wins = 1, .StrikeWins = 1, .Current = 1, .CurrentType = 1});
         },
         "this session's count of games disagree"},
        {"a streak longer than the games",
         [](FreeCellGame&) { SaveStats(kFreecellKey, StatsRecord{.Wins = 1, .StrikeWins = 2}); },
         "no record a series of games gives"},
        {"a game in progress dealt anew without being recorded",
         [](FreeCellGame& game) { game.NewDeal(8); }, "a game ended without being recorded once"},
        {"a best time while the game goes on",
         [](FreeCellGame&) { WriteRegistryDword(kFreecellKey, kBestTimeValue, 5); },
         "Freecell Best time changed to 5 with no game of its own ending"},
    };
    for (const Case& c : cases) {
        // The statement runs in a child process, so no breach carries over into the next case. The
        // pattern leaves the deal number open because one case deals 8 over 7.
        EXPECT_DEATH(
            {
                c.breakIt(Game());
                invariants.Check(1);
            },
            "play invariant broken after event 1 \\(Freecell deal [0-9]+\\): .*" + c.message)
            << c.name;
    }
}

}  // namespace
}  // namespace quinterra
