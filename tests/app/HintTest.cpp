#include "ShellFixture.h"
#include "app/HeadlessDriver.h"
#include "app/MainWindow.h"
#include "app/SolutionScript.h"
#include "game/GameName.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "solver/DealSolver.h"
#include "solver/HintRequest.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace quinterra {
namespace {

constexpr const char* kFaceDown = "\\nThe answer knows the cards that lie face down.";

const std::string kFreeCell7 = "menu select-game\ntext 1002 7\nok\nidle\n";
const std::string kKlondike =
    "menu variation\nselect 1013 Klondike\nok\nmenu select-game\ntext 1002 ";
// Spider plays one suit unless the options dialog says otherwise; a change there deals a game of
// its own, which the number dialog then resigns.
std::string Spider(int number, int suitsButton = 0) {
    const std::string options =
        suitsButton == 0 ? "" : "menu options\nclick " + std::to_string(suitsButton) + "\nok\n";
    return "menu variation\nselect 1013 Spider\nok\n" + options + "menu select-game\n" +
           (suitsButton == 0 ? "" : "ok\n") + "text 1002 " + std::to_string(number) +
           "\nok\nidle\n";
}

class HintTest : public ::testing::Test {
protected:
    ~HintTest() override { SetCurrentRegistryStore(nullptr); }

    // Each run on a fresh store, as a first start.
    std::string Run(const std::string& script) {
        store.emplace();
        SetCurrentRegistryStore(&*store);
        std::istringstream input(script);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(HeadlessDriver(input, out, err).Run({240, 320}), 0) << err.str();
        return out.str();
    }

    std::optional<MemoryRegistryStore> store;
};

TEST_F(HintTest, CtrlHAnswersForTheTableOfEachGame) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        // A column's 4 of spades and another's 5 of hearts lie on top.
        {kFreeCell7, "This game can still be won. Next: the 4 of spades onto the 5 of hearts."},
        {kKlondike + "7\nok\nidle\n",
         std::string("This game can still be won. Next: the 6 of hearts onto the 7 of spades.") +
             kFaceDown},
        {kKlondike + "11\nok\nidle\n", std::string("This game can no longer be won.") + kFaceDown},
        // Spider's two decks hold eight of each card at one suit: the columns say which.
        {Spider(7),
         std::string("This game can still be won. Next: the 10 of spades in column 5 of the top "
                     "row onto the jack of spades in column 3 of the bottom row.") +
             kFaceDown},
        {"", "No game is in progress."},
    };
    for (const auto& [setup, answer] : cases) {
        EXPECT_EQ(Run(setup + "key ctrl+h\ntick 100\n"), "message: " + answer + "\n") << setup;
    }
}

TEST_F(HintTest, AWonGameIsSaidToBeWon) {
    SolveRequest request;
    request.number = 7;
    const SolveResult result = DealSolver::Solve(request);
    std::string error;
    const auto win = SolutionScript::Write(request, result, error);
    ASSERT_TRUE(win) << error;
    const std::string out = Run(*win + "key ctrl+h\ntick\n");
    EXPECT_NE(out.find("message: You won!\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("message: This game is won.\n")) << out;
}

// The answer is due 3 seconds after the question on the program's clock, 100 ticks, and not
// sooner: four-suit deal 2 is beyond that.
TEST_F(HintTest, ASearchThatTakesLongerThanThreeSecondsIsSaidToHaveNoAnswer) {
    const std::string setup = Spider(2, 1027) + "key ctrl+h\n";
    EXPECT_EQ(Run(setup + "tick 99\n"), "");
    EXPECT_EQ(Run(setup + "tick 100\n"), "message: No answer within 3 seconds.\n");
    EXPECT_EQ(Run(kKlondike + "3\nok\nidle\nkey ctrl+h\ntick 100\n"),
              "message: No answer within 3 seconds.\n");
}

TEST_F(HintTest, TheTableMovesOnWhileTheSolverThinks) {
    // Asked as the deal begins: the cards fly in tick after tick, and the answer comes once they
    // are at rest.
    const std::string asked = kKlondike + "7\nok\nkey ctrl+h\ntick\nstate\n";
    const std::string dealing = Run(asked);
    EXPECT_NE(dealing.find("\"busy\":true"), std::string::npos) << dealing;
    EXPECT_EQ(dealing.find("message:"), std::string::npos) << dealing;
    const std::string answered = Run(asked + "tick 99\n");
    EXPECT_NE(answered.find("message: This game can still be won."), std::string::npos) << answered;
}

TEST_F(HintTest, AMoveMadeWhileTheSolverThinksCancelsTheQuestion) {
    // A row dealt from the stock (a tap on it) while four suits are searched.
    const std::string out =
        Run(Spider(1, 1027) + "key ctrl+h\ntick 10\ntap 172 240\ntick 200\nstate\n");
    EXPECT_EQ(out.find("message:"), std::string::npos) << out;
    EXPECT_NE(out.find("\"busy\":false"), std::string::npos) << out;
    // Another game is another question's.
    EXPECT_EQ(Run(Spider(1, 1027) +
                  "key ctrl+h\ntick 10\nmenu variation\nok\nselect 1013 Klondike\nok\nmenu "
                  "select-game\ntext 1002 7\nok\nidle\ntick 200\n")
                  .find("message:"),
              std::string::npos);
}

TEST_F(HintTest, TheHintChangesNeitherTheScoreNorTheRecords) {
    // Standard scoring charges for time: the same ticks with and without the question.
    const std::string setup =
        "menu variation\nselect 1013 Klondike\nok\nmenu options\nclick 1018\nok\nmenu "
        "select-game\nok\ntext 1002 7\nok\nidle\n";
    const std::string end = "tick 100\nstate\nregistry\n";
    const std::string without = Run(setup + end);
    const std::string with = Run(setup + "key ctrl+h\n" + end);
    const std::string message =
        "message: This game can still be won. Next: the 6 of hearts onto the 7 of spades." +
        std::string(kFaceDown) + "\n";
    ASSERT_TRUE(with.starts_with(message)) << with;
    EXPECT_EQ(with.substr(message.size()), without);
}

class HintRequestTest : public ShellFixture {};

// A search slower than the program's ticks (a slow machine, a page on a phone) still answers on
// time: the three seconds are counted on the clock, not in slices.
TEST_F(HintRequestTest, TheAnswerIsDueThreeSecondsAfterTheQuestionHoweverSlowTheSearch) {
    StoreLastGameType(kKlondikeType);
    ASSERT_NE(Start(), nullptr);
    currentGame->NewDeal(3);
    RunUntilIdle();
    HintRequest hint(1, 1u << 30);
    const std::uint32_t asked = 0xFFFFF000u;  // the 32-bit tick count wraps meanwhile
    hint.Ask(*currentGame, asked);
    for (std::uint32_t t = 30; t < HintRequest::kAnswerMilliseconds; t += 30) {
        ASSERT_EQ(hint.Step(currentGame.get(), false, asked + t), std::nullopt) << t;
    }
    EXPECT_EQ(hint.Step(currentGame.get(), false, asked + HintRequest::kAnswerMilliseconds),
              "No answer within 3 seconds.");
    EXPECT_FALSE(hint.Open());
}

}  // namespace
}  // namespace quinterra
