#include "app/HeadlessDriver.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace quinterra {
namespace {

class HeadlessDriverTest : public ::testing::Test {
protected:
    // The store is a member, so it exists before this body runs and is still alive in the
    // destructor's body, which takes it out of use before it is destroyed.
    HeadlessDriverTest() { SetCurrentRegistryStore(&store); }
    ~HeadlessDriverTest() override { SetCurrentRegistryStore(nullptr); }

    int Run(const std::string& script) {
        std::istringstream input(script);
        // Both texts are emptied so that the checks after a call see the last script's output
        // alone; the registry is not reset here.
        out.str({});
        err.str({});
        return HeadlessDriver(input, out, err).Run({240, 320});
    }

    MemoryRegistryStore store;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HeadlessDriverTest, ACommandThatCannotRunEndsTheRunNamingItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bogus\nstate\n", "line 1: unknown command 'bogus'"},
        {"# a comment\n\nstate now\n", "line 3: state: unexpected 'now'"},
        {"tick 1.5\n", "line 1: bad number '1.5'"},
        {"ok\n", "line 1: no dialog is open"},
        {"dialog\n", "line 1: no dialog is open"},
        {"menu about\ntap 5 5\n", "line 2: a dialog is open"},
        {"menu about\nmenu deal\n", "line 2: a dialog is open"},
        {"menu deal\nidle 2\n", "line 2: the game is still busy after 2 ticks"},
        {"menu select-game\nclick 4242\n", "line 2: no control 4242 in the dialog"},
        {"menu select-game\ntext 1013 5\n", "line 2: no control 1013 in the dialog"},
        {"menu variation\nselect 1013 Solitaire\n", "line 2: no item 'Solitaire' in control 1013"},
        // A command for a control of another kind would reach it as something else: this select
        // was the Ok button's click.
        {"menu variation\nselect 1 Spider\n", "line 2: control 1 is not a combo box"},
        {"menu variation\ntab 1013 1\n", "line 2: control 1013 is not a tab control"},
        {"menu select-game\ntext 1 7\n", "line 2: control 1 is not an edit field"},
        {"screenshot /nonexistent-folder/a.png\n",
         "line 1: cannot write /nonexistent-folder/a.png: No such file or directory"},
        // Found by the driver-language fuzzer: these lines were skipped without a word.
        {"key ctrl+q\nstate\n", "line 2: the program has closed"},
        {"menu exit\n\n# after the exit\ntap 5 5\n", "line 4: the program has closed"},
        // quit closes the program as Ctrl+Q does, so what follows it cannot run either.
        {"quit\nstate\n", "line 2: the program has closed"},
        {"menu about\nquit\nbogus\n", "line 3: the program has closed"},
    };
    for (const auto& [script, reason] : cases) {
        EXPECT_EQ(Run(script), HeadlessDriver::kScriptErrorExitCode) << script;
        EXPECT_EQ(err.str(), "error: " + reason + "\n") << script;
    }
}

// Gives its text, then fails as a read from a broken disk does.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override {
        errno = EIO;
        throw std::ios_base::failure("read failed");
    }

private:
    std::string text_;
};

TEST_F(HeadlessDriverTest, AScriptThatCannotBeReadEndsTheRunWithTheReason) {
    FailingInput failing("state\n");
    std::istream input(&failing);
    EXPECT_EQ(HeadlessDriver(input, out, err).Run({240, 320}),
              HeadlessDriver::kScriptErrorExitCode);
    EXPECT_EQ(err.str(), "error: line 2: cannot read the script: Input/output error\n");
    EXPECT_EQ(out.str().find("{\"title\""), 0u) << "the line before it ran";
}

TEST_F(HeadlessDriverTest, OutputOfACommandComesBeforeAnError) {
    EXPECT_EQ(Run("state\nbogus\nstate\n"), HeadlessDriver::kScriptErrorExitCode);
    const std::string output = out.str();
    EXPECT_EQ(output.find("{\"title\":\"Quinterra\""), 0u);
    // With the first newline as the last character there is room for one line, so the state
    // command after the unknown one was not run.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one state line only";
}

TEST_F(HeadlessDriverTest, QuitClosesTheProgramAsCtrlQDoes) {
    EXPECT_EQ(Run("menu variation\nselect 1013 Klondike\nok\nmenu deal\nquit\n# done\n"), 0);
    EXPECT_EQ(err.str(), "");
    // Closed without the question: the game in progress is not recorded, the type is kept.
    EXPECT_EQ(ReadRegistryDword(kGameKey, kLastQuinterraValue), 2u);
    EXPECT_FALSE(store.KeyExists("Software\\Brightmoor\\Quinterra\\Freecell"));
}

TEST_F(HeadlessDriverTest, TheEndOfTheScriptCancelsAnOpenDialogAndCloses) {
    EXPECT_EQ(Run("menu variation\nselect 1013 Spider\n"), 0);
    EXPECT_EQ(err.str(), "");
    // Spider was selected but not confirmed with ok, so FreeCell, type 1, is stored and not type
    // 3.
    EXPECT_EQ(ReadRegistryDword(kGameKey, kLastQuinterraValue), 1u);
}

TEST_F(HeadlessDriverTest, TheEndOfTheScriptClosesADialogThatIgnoresItsCancel) {
    // About closes with its Ok only, so cancelling it alone would never end the run.
    for (const std::string script : {"key ctrl+a\n", "menu about\nquit\n"}) {
        EXPECT_EQ(Run(script), 0) << script;
        EXPECT_EQ(err.str(), "") << script;
    }
}

TEST_F(HeadlessDriverTest, StateTellsWhichDialogOrMenuCoversTheTable) {
    // The "Menu" button lies at the left of the bar below the client area; its pop-up opens
    // above the bar with About as its first row.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"state\n", R"("dialog":null,"menuOpen":false,"cursor":null})"},
        {"tap 10 280\nstate\n", R"("dialog":null,"menuOpen":true,"cursor":null})"},
        {"tap 10 280\ntap 10 280\nstate\n", R"("dialog":null,"menuOpen":false,"cursor":null})"},
        {"tap 10 280\ntap 20 130\nstate\n", R"("dialog":"About Quinterra","menuOpen":false,"cursor":null})"},
        {"menu variation\nstate\n", R"("dialog":"Select Variation","menuOpen":false,"cursor":null})"},
        {"menu variation\ncancel\nstate\n", R"("dialog":null,"menuOpen":false,"cursor":null})"},
    };
    for (const auto& [script, ending] : cases) {
        EXPECT_EQ(Run(script), 0) << script;
        const std::string state = out.str();
        ASSERT_GE(state.size(), ending.size() + 1) << script;
        EXPECT_EQ(state.substr(state.size() - ending.size() - 1), ending + "\n") << script;
    }
}

TEST_F(HeadlessDriverTest, TheLastGameTypeIsRestoredAndNothingIsDealt) {
    ASSERT_TRUE(WriteRegistryDword(kGameKey, kLastQuinterraValue, 3));
    EXPECT_EQ(Run("tick 5\nstate\n"), 0);
    // Finding the text at position 0 checks the start of the line and leaves the later fields
    // open. The five ticks before it must not have set a deal going.
    EXPECT_EQ(out.str().find(R"({"title":"Quinterra","game":"Spider","type":3,"dealNumber":-1,)"
                             R"("inProgress":false,"busy":false,"dragging":false,"score":0,)"),
              0u);
}

}  // namespace
}  // namespace quinterra
