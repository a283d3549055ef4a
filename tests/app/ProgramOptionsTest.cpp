/*
 * Feeds command lines, written as lists of words without a program name, to the option parser and
 * checks what comes back. An accepted line gives a filled-in value, whose fields are compared,
 * defaults included; a refused one gives an empty result and leaves its reason in the caller's
 * string. Refusals are checked from tables that pair a bad line with a piece of the expected
 * message. The tests share no state, so they can run in any order.
 */
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// Takes a vector so that a test can write the words as a braced list, even an empty one. The views
// point to string literals, which outlive the call.
std::optional<ProgramOptions> Parse(std::vector<std::string_view> args, std::string& error) {
    return ProgramOptions::Parse(args, error);
}

TEST(ProgramOptionsTest, NoArgumentsOpenTheDesktopOnTheDefaultStore) {
    std::string error;
    const auto options = Parse({}, error);
    // ASSERT ends the test on a refusal, so the lines below never look into an empty optional.
    ASSERT_TRUE(options);
    EXPECT_EQ(options->mode, ProgramOptions::Mode::Desktop);
    EXPECT_EQ(options->store, ProgramOptions::Store::Default);
    // Scale 0 means that none was asked for. It cannot be mistaken for a given one, as --scale
    // accepts only 1 to 16.
    EXPECT_EQ(options->scale, 0);
}

TEST(ProgramOptionsTest, HeadlessRunTakesStoreScreenAndScript) {
    std::string error;
    const auto options =
        Parse({"--headless", "--memory-store", "--screen", "480x640", "--script", "a.qs"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, ProgramOptions::Mode::Headless);
    EXPECT_EQ(options->store, ProgramOptions::Store::Memory);
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(options->screen, (Size{480, 640}));
    EXPECT_EQ(options->script, "a.qs");
}

TEST(ProgramOptionsTest, DesktopTakesStoreAndScale) {
    std::string error;
    const auto options = Parse({"--store", "/tmp/q.sqlite3", "--scale", "3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, ProgramOptions::Mode::Desktop);
    EXPECT_EQ(options->store, ProgramOptions::Store::File);
    EXPECT_EQ(options->storeFile, "/tmp/q.sqlite3");
    EXPECT_EQ(options->scale, 3);
}

TEST(ProgramOptionsTest, ExportFileIsOptional) {
    std::string error;
    // The word after --export-registry is an option here, so it is not taken as the file name:
    // registryFile stays unset and --store is still read.
    const auto toStdout = Parse({"--export-registry", "--store", "s.db"}, error);
    ASSERT_TRUE(toStdout) << error;
    EXPECT_EQ(toStdout->mode, ProgramOptions::Mode::ExportRegistry);
    EXPECT_FALSE(toStdout->registryFile);
    EXPECT_EQ(toStdout->storeFile, "s.db");

    const auto toFile = Parse({"--export-registry", "out.reg"}, error);
    ASSERT_TRUE(toFile) << error;
    EXPECT_EQ(toFile->registryFile, "out.reg");

    const auto import = Parse({"--import-registry", "in.reg"}, error);
    ASSERT_TRUE(import) << error;
    EXPECT_EQ(import->mode, ProgramOptions::Mode::ImportRegistry);
    EXPECT_EQ(import->registryFile, "in.reg");
}

TEST(ProgramOptionsTest, HelpAndVersionWinOverEverythingElse) {
    std::string error;
    EXPECT_EQ(Parse({"--headless", "--help"}, error)->mode, ProgramOptions::Mode::Help);
    EXPECT_EQ(Parse({"--version"}, error)->mode, ProgramOptions::Mode::Version);
}

TEST(ProgramOptionsTest, BadCommandLinesAreRefusedWithAReason) {
    // The row with both stores carries --headless, so that the clash is refused and not the lack
    // of a headless run. A missing value and an empty one are different errors: a final --store
    // needs a value, --store with "" needs a file name. In --screen, 240 fails on its form, 10x320
    // and 240x99999 on their size.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--store"}, "--store needs a value"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--store", "a", "--memory-store", "--headless"}, "either --store FILE or --memory-store"},
        {{"--memory-store"}, "--memory-store is for --headless runs"},
        {{"--screen", "240x320"}, "--screen is for --headless runs"},
        {{"--script", "x"}, "--script is for --headless runs"},
        {{"--headless", "--scale", "2"}, "--scale is for the desktop window"},
        {{"--scale", "0"}, "--scale wants a whole number from 1 to 16, not '0'"},
        {{"--scale", "2x"}, "not '2x'"},
        {{"--headless", "--screen", "240"}, "not '240'"},
        {{"--headless", "--screen", "10x320"}, "not '10x320'"},
        {{"--headless", "--screen", "240x99999"}, "not '240x99999'"},
        {{"--headless", "--export-registry"}, "do not go together"},
        {{"--import-registry"}, "--import-registry needs a value"},
        {{"--store", ""}, "--store needs a file name"},
        {{"--export-registry", ""}, "--export-registry needs a file name"},
        {{"--import-registry", ""}, "--import-registry needs a file name"},
    };
    for (const auto& [args, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << reason;
        // Searching for a part lets a row give just the telling words, such as "not '2x'", without
        // fixing the whole message.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(ProgramOptionsTest, SolveTakesTheGameTheNumberAndItsOptions) {
    std::string error;
    const auto klondike = Parse({"--solve", "klondike", "7", "--draw", "1", "--scoring", "standard",
                                 "--autocomplete", "off", "--max-positions", "500"},
                                error);
    ASSERT_TRUE(klondike) << error;
    EXPECT_EQ(klondike->mode, ProgramOptions::Mode::Solve);
    EXPECT_EQ(klondike->solve.game, SolveRequest::Game::Klondike);
    EXPECT_EQ(klondike->solve.number, 7);
    EXPECT_EQ(klondike->solve.drawCount, kDrawOne);
    EXPECT_EQ(klondike->solve.scoreSystem, kScoreStandard);
    EXPECT_FALSE(klondike->solve.autoPlay);
    EXPECT_EQ(klondike->solve.maxPositions, 500u);

    const auto spider =
        Parse({"--solve-range", "spider", "3", "9", "--suits", "4", "--threads", "2"}, error);
    ASSERT_TRUE(spider) << error;
    EXPECT_EQ(spider->mode, ProgramOptions::Mode::SolveRange);
    EXPECT_EQ(spider->solve.number, 3);
    // A range keeps its first deal in the field that a single --solve uses, and its last deal in
    // solveLast.
    EXPECT_EQ(spider->solveLast, 9);
    EXPECT_EQ(spider->solve.suitCount, 4);
    EXPECT_EQ(spider->solveThreads, 2);
    EXPECT_EQ(spider->solve.maxPositions, SolveRequest::kDefaultMaxPositions);
}

TEST(ProgramOptionsTest, BadSolveRequestsAreRefusedWithAReason) {
    // 2147483647 is the largest signed 32-bit number, so 2147483648 must be refused rather than
    // wrap to a negative deal. Whether an option is known depends on what came before: --draw is
    // unknown for freecell, and --threads for a single --solve, though a range takes it.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--solve"}, "--solve needs a game and a number"},
        {{"--solve", "hearts", "1"}, "wants freecell, klondike or spider, not 'hearts'"},
        {{"--solve", "freecell", "0"}, "--solve wants deal numbers from 1 to 2147483647, not '0'"},
        {{"--solve", "freecell", "2147483648"}, "from 1 to 2147483647, not '2147483648'"},
        {{"--solve-range", "klondike", "1", "-5"}, "--solve-range wants deal numbers from 1 to"},
        {{"--solve", "freecell", "1", "--draw", "1"},
         "unknown option '--draw' for --solve freecell"},
        {{"--solve", "klondike", "1", "--draw", "2"}, "--draw wants 1 or 3, not '2'"},
        {{"--solve", "klondike", "1", "--scoring", "money"}, "standard, vegas or none"},
        {{"--solve", "spider", "1", "--suits", "3"}, "--suits wants 1, 2 or 4, not '3'"},
        {{"--solve", "spider", "1", "--suits"}, "--suits needs a value"},
        {{"--solve", "spider", "1", "--max-positions", "0"}, "a whole number from 1, not '0'"},
        {{"--solve", "spider", "1", "--threads", "2"}, "unknown option '--threads'"},
        {{"--solve-range", "spider", "1"}, "needs a game and two deal numbers"},
        {{"--solve-range", "spider", "5", "4"}, "FROM no larger than TO"},
        {{"--memory-store", "--solve", "freecell", "1"}, "--solve comes first"},
    };
    for (const auto& [args, reason] : cases) {
        // A new string for each row keeps an earlier row's reason from satisfying the search.
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quinterra
