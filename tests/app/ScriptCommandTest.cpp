/*
 * Parses single script lines and checks the command that results: its kind, its numbers, its text
 * and the window it needs. Numbers are compared as a whole list, so defaults filled in by the
 * parser count as well. Refused lines must match their error message exactly, because that text is
 * all a script's writer gets to find the mistake. Lines to be skipped are recognised by a separate
 * check, not by the parser.
 */
#include "app/ScriptCommand.h"
#include "app/ShellResources.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

namespace quinterra {
namespace {

using Kind = ScriptCommand::Kind;

// Uses EXPECT because ASSERT works only in functions that return void. After a failure the caller
// gets a default command, so the test goes on and reports its other mismatches instead of reading
// an empty optional.
ScriptCommand MustParse(std::string_view line) {
    std::string error;
    auto command = ScriptCommand::Parse(line, error);
    EXPECT_TRUE(command) << line << ": " << error;
    return command.value_or(ScriptCommand{});
}

TEST(ScriptCommandTest, BlankAndCommentLinesAreSkipped) {
    EXPECT_TRUE(ScriptCommand::IsSkipped(""));
    EXPECT_TRUE(ScriptCommand::IsSkipped("   \t\r"));
    EXPECT_TRUE(ScriptCommand::IsSkipped("# deal and look"));
    EXPECT_TRUE(ScriptCommand::IsSkipped("  # indented"));
    // A # starts a comment only as the first character that is not blank; after a command it is an
    // ordinary argument.
    EXPECT_FALSE(ScriptCommand::IsSkipped("state # not a comment"));
}

TEST(ScriptCommandTest, CommandsParseWithTheirNumbers) {
    struct Case {
        std::string_view line;
        Kind kind;
        std::vector<int> numbers;
    };
    // A bare tick counts as 1 and a bare idle as 100000, while tick 0 stays 0. A key becomes three
    // numbers: its code, then 1 or 0 for ctrl and for shift, so shift+tab gives VK_TAB, 0, 1.
    // Letters in keys may have either case and end up as capitals. Coordinates may be negative and
    // span the signed 16-bit range, -32768 to 32767. A menu item may be a name or a number.
    const std::vector<Case> cases = {
        {"tick", Kind::Tick, {1}},
        {"tick 12", Kind::Tick, {12}},
        {"tick 0", Kind::Tick, {0}},
        {"idle", Kind::Idle, {100000}},
        {"idle 500", Kind::Idle, {500}},
        {"down 10 20", Kind::Down, {10, 20}},
        {"move -3 20", Kind::Move, {-3, 20}},
        {"up 10 20\r", Kind::Up, {10, 20}},
        {"dblclk 1 2", Kind::DoubleClick, {1, 2}},
        {"tap 5 6", Kind::Tap, {5, 6}},
        {"drag 1 2 3 4", Kind::Drag, {1, 2, 3, 4}},
        {"drag -32768 0 32767 0", Kind::Drag, {-32768, 0, 32767, 0}},
        {"menu about", Kind::Menu, {IDM_ABOUT}},
        {"menu deal", Kind::Menu, {IDM_DEAL}},
        {"menu select-game", Kind::Menu, {IDM_SELECT_GAME}},
        {"menu variation", Kind::Menu, {IDM_VARIATION}},
        {"menu restart", Kind::Menu, {IDM_RESTART}},
        {"menu options", Kind::Menu, {IDM_OPTIONS}},
        {"menu statistics", Kind::Menu, {IDM_STATISTICS}},
        {"menu exit", Kind::Menu, {IDM_EXIT}},
        {"menu 40005", Kind::Menu, {40005}},
        {"key ctrl+a", Kind::Key, {'A', 1, 0}},
        {"key Ctrl+Q", Kind::Key, {'Q', 1, 0}},
        {"key left", Kind::Key, {VK_LEFT, 0, 0}},
        {"key F", Kind::Key, {'F', 0, 0}},
        {"key alt", Kind::Key, {VK_MENU, 0, 0}},
        {"key shift+tab", Kind::Key, {VK_TAB, 0, 1}},
        {"key ctrl+tab", Kind::Key, {VK_TAB, 1, 0}},
        {"key ctrl+pagedown", Kind::Key, {VK_NEXT, 1, 0}},
        {"click 1013", Kind::Click, {1013}},
        {"tab 1300 2", Kind::Tab, {1300, 2}},
        {"  ok  ", Kind::Ok, {}},
        {"cancel", Kind::Cancel, {}},
        {"dialog", Kind::Dialog, {}},
        {"state", Kind::State, {}},
        {"registry", Kind::Registry, {}},
        {"quit", Kind::Quit, {}},
    };
    for (const Case& c : cases) {
        const ScriptCommand command = MustParse(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.numbers, c.numbers) << c.line;
    }
}

TEST(ScriptCommandTest, TextArgumentsRunToTheEndOfTheLine) {
    // The blanks before the text and the blank and carriage return after it are dropped, but the
    // one between 12 and 34 stays.
    const ScriptCommand text = MustParse("text 1002   12 34 \r");
    EXPECT_EQ(text.numbers, std::vector<int>{1002});
    EXPECT_EQ(text.text, "12 34");
    EXPECT_EQ(MustParse("text 1002").text, "");
    EXPECT_EQ(MustParse("select 1013 Spider").text, "Spider");
    EXPECT_EQ(MustParse("screenshot /tmp/a b.png").text, "/tmp/a b.png");
}

TEST(ScriptCommandTest, MalformedLinesAreRefusedWithAReason) {
    // Command words are case-sensitive, unlike key names, so Tick is unknown. Numbers fail in two
    // stages: 99999999999 does not fit an int and is a bad number, while 2147483647 does fit and
    // is refused only as a coordinate.
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"frobnicate", "unknown command 'frobnicate'"},
        {"Tick", "unknown command 'Tick'"},
        {"tick x", "bad number 'x'"},
        {"tick -1", "bad number '-1'"},
        {"tick 99999999999", "bad number '99999999999'"},
        {"tick 1 2", "tick: unexpected '2'"},
        {"down 10", "down: missing argument"},
        {"drag 1 2 3", "drag: missing argument"},
        {"tap 1 2.5", "bad number '2.5'"},
        {"tap 0 2147483647", "bad coordinate '2147483647'"},
        {"drag 0 0 -32769 5", "bad coordinate '-32769'"},
        {"menu", "menu: missing item"},
        {"menu undo", "unknown menu item 'undo'"},
        {"menu 70000", "unknown menu item '70000'"},
        {"menu deal now", "menu: unexpected 'now'"},
        {"key ctrl+z", "unknown key 'ctrl+z'"},
        {"click", "click: missing argument"},
        {"text", "text: missing argument"},
        {"tab 1300 -1", "bad tab index '-1'"},
        {"screenshot", "screenshot: missing file name"},
        {"state now", "state: unexpected 'now'"},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptCommand::Parse(line, error)) << line;
        EXPECT_EQ(error, reason) << line;
    }
}

TEST(ScriptCommandTest, AnErrorQuotesALongWordCutAndSaysSo) {
    const std::string kept(200, 'x');
    struct Case {
        // The long lines are built at run time, so the row must own them; a view would be left
        // pointing to a destroyed temporary.
        std::string line;
        std::string error;
    };
    // A word of exactly 200 bytes is quoted whole, and the cut starts at 201. In the last row the
    // word has 199 + 2 = 201 bytes and byte 200 is the first half of a character, so 199 are kept.
    const std::vector<Case> cases = {
        {kept, "unknown command '" + kept + "'"},
        {kept + "yz", "unknown command '" + kept + "... [cut: the first 200 of 202 bytes]'"},
        {"tick " + std::string(300000, '9'),
         "bad number '" + std::string(200, '9') + "... [cut: the first 200 of 300000 bytes]'"},
        {"menu " + kept + "y",
         "unknown menu item '" + kept + "... [cut: the first 200 of 201 bytes]'"},
        {"key " + kept + "Q",
         "unknown key '" + kept + "... [cut: the first 200 of 201 bytes]'"},
        {"state " + kept + "y",
         "state: unexpected '" + kept + "... [cut: the first 200 of 201 bytes]'"},
        // A two-byte UTF-8 character across the cut is left out whole.
        {std::string(199, 'x') + "\xC3\xA9",
         "unknown command '" + std::string(199, 'x') + "... [cut: the first 199 of 201 bytes]'"},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        // Only the start of the line is printed, as one row is over 300000 bytes long.
        EXPECT_FALSE(ScriptCommand::Parse(line, error)) << line.substr(0, 20);
        EXPECT_EQ(error, reason) << line.substr(0, 20);
    }
}

TEST(ScriptCommandTest, StylusAndMenuNeedTheMainWindowDialogCommandsADialog) {
    EXPECT_TRUE(MustParse("tap 1 1").NeedsMainWindow());
    EXPECT_TRUE(MustParse("drag 1 1 2 2").NeedsMainWindow());
    EXPECT_TRUE(MustParse("menu deal").NeedsMainWindow());
    // Keys and state make no demand for the main window, unlike stylus and menu commands.
    EXPECT_FALSE(MustParse("key ctrl+q").NeedsMainWindow());
    EXPECT_FALSE(MustParse("state").NeedsMainWindow());
    EXPECT_TRUE(MustParse("ok").NeedsDialog());
    EXPECT_TRUE(MustParse("cancel").NeedsDialog());
    EXPECT_TRUE(MustParse("dialog").NeedsDialog());
    EXPECT_TRUE(MustParse("select 1013 Spider").NeedsDialog());
    EXPECT_FALSE(MustParse("tick").NeedsDialog());
    EXPECT_FALSE(MustParse("screenshot a.png").NeedsDialog());
}

}  // namespace
}  // namespace quinterra
