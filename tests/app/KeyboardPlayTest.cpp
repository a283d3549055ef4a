#include "app/HeadlessDriver.h"
#include "app/MainWindow.h"
#include "app/ProgramOptions.h"
#include "app/SolutionScript.h"
#include "cards/Pile.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "solver/DealSolver.h"

#include <deque>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace quinterra {
namespace {

// A script read one line at a time from a function, which the driver asks for its next line only
// once it has handled and printed everything before: the function sees the program as it is.
class Conversation : public std::streambuf {
public:
    explicit Conversation(std::function<std::optional<std::string>()> next)
        : next_(std::move(next)) {}

protected:
    int_type underflow() override {
        if (gptr() == egptr()) {
            const std::optional<std::string> line = next_();
            if (!line) {
                return traits_type::eof();
            }
            line_ = *line + "\n";
            setg(line_.data(), line_.data(), line_.data() + line_.size());
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::optional<std::string>()> next_;
    std::string line_;
};

Pile* PileNamed(std::uint32_t id) {
    for (Pile* pile : currentGame->Piles()) {
        if (pile != nullptr && !pile->floating && pile->id == id) {
            return pile;
        }
    }
    return nullptr;
}

// Whether the cursor on pile marks the same place as target: the pile itself, or one of the
// stack it lies in (the stock's rows are one place).
bool SamePlace(std::uint32_t cursorPile, const Pile& target) {
    const Pile* pile = PileNamed(cursorPile);
    if (pile == nullptr) {
        return false;
    }
    Rect a;
    Rect b;
    Rect overlap;
    pile->GetRect(a);
    target.GetRect(b);
    return pile == &target || ((pile->id & ~0xFFu) == (target.id & ~0xFFu) &&
                               pile->y == target.y && IntersectRect(overlap, a, b));
}

// Turns a script's stylus strokes on cards into the keys that make them: the cursor goes to the
// card pressed (Right through the piles, Up and Down through a column), Space picks it up or taps
// it, the cursor goes to the pile it is dropped on and Space drops it. Every other line goes as
// it is. "reach X Y" (a line of these tests only) brings the cursor to the card at X Y.
class KeyPlayer {
public:
    explicit KeyPlayer(std::vector<std::string> script) : script_(script.begin(), script.end()) {}

    std::optional<std::string> Next() {
        while (true) {
            if (!goals_.empty()) {
                if (std::optional<std::string> line = goals_.front()()) {
                    if (++keys_ > kMostKeysPerGoal) {
                        ADD_FAILURE() << "the cursor does not reach its goal";
                        return std::nullopt;
                    }
                    return line;
                }
                goals_.pop_front();
                keys_ = 0;
                continue;
            }
            if (script_.empty()) {
                return std::nullopt;
            }
            const std::string line = script_.front();
            script_.pop_front();
            std::istringstream words(line);
            std::string word;
            words >> word;
            int x1 = 0;
            int y1 = 0;
            int x2 = 0;
            int y2 = 0;
            if (word == "drag" && (words >> x1 >> y1 >> x2 >> y2)) {
                Reach(x1, y1, true);
                Emit("key space");
                ReachDrop(x2, y2);
                Emit("key space");
            } else if (word == "tap" && (words >> x1 >> y1)) {
                Reach(x1, y1, false);
                Emit("key space");
            } else if (word == "reach" && (words >> x1 >> y1)) {
                Reach(x1, y1, true);
            } else {
                return line;
            }
        }
    }

private:
    static constexpr int kMostKeysPerGoal = 80;
    using Goal = std::function<std::optional<std::string>()>;

    void Emit(const std::string& line) {
        goals_.push_back([line, done = false]() mutable -> std::optional<std::string> {
            if (done) {
                return std::nullopt;
            }
            done = true;
            return line;
        });
    }

    // The pile and card are read when the goal starts: the table is then the one the stroke
    // was made on.
    void Reach(int x, int y, bool card) {
        goals_.push_back([x, y, card, pile = static_cast<Pile*>(nullptr),
                          index = -1]() mutable -> std::optional<std::string> {
            if (pile == nullptr) {
                pile = currentGame->PileAt(x, y);
                if (pile == nullptr) {
                    ADD_FAILURE() << "no pile at " << x << ", " << y;
                    return std::nullopt;
                }
                index = pile->HitTest(x, y);
            }
            const auto cursor = keyboardCursor.Shown(currentGame.get());
            if (!cursor) {
                return "key right";
            }
            if (!SamePlace(cursor->pile, *pile)) {
                return "key right";
            }
            if (!card || cursor->card == index) {
                return std::nullopt;
            }
            return cursor->card < index ? "key down" : "key up";
        });
    }

    void ReachDrop(int x, int y) {
        goals_.push_back([x, y, pile = static_cast<Pile*>(nullptr)]() mutable
                         -> std::optional<std::string> {
            if (pile == nullptr) {
                pile = currentGame->PileAt(x, y);
                if (pile == nullptr) {
                    ADD_FAILURE() << "no pile at " << x << ", " << y;
                    return std::nullopt;
                }
            }
            const auto cursor = keyboardCursor.Shown(currentGame.get());
            if (cursor && SamePlace(cursor->pile, *pile)) {
                return std::nullopt;
            }
            return "key right";
        });
    }

    std::deque<std::string> script_;
    std::deque<Goal> goals_;
    int keys_ = 0;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A state without its cursor and without the place of the carrier, which lies wherever the pen
// held the cards it carried last.
std::string WithoutCursor(const std::string& line) {
    static const std::regex cursor(R"(,"cursor":(null|\{[^}]*\})\})");
    static const std::regex carrier(R"("x":-?\d+,"y":-?\d+,"rect":\[[-0-9,]+\],"floating":true)");
    return std::regex_replace(std::regex_replace(line, cursor, "}"), carrier, R"("floating":true)");
}

class KeyboardPlayTest : public ::testing::Test {
protected:
    ~KeyboardPlayTest() override { SetCurrentRegistryStore(nullptr); }

    // What the driver prints for script on a fresh store, played by keys or as it is: the printed
    // lines, each state WithoutCursor unless keepCursor.
    std::vector<std::string> Play(const std::vector<std::string>& script, bool byKeys,
                                  bool keepCursor = false) {
        store = std::make_unique<MemoryRegistryStore>();
        SetCurrentRegistryStore(store.get());
        KeyPlayer player(script);
        std::size_t next = 0;
        Conversation conversation([&]() -> std::optional<std::string> {
            if (byKeys) {
                return player.Next();
            }
            if (next == script.size()) {
                return std::nullopt;
            }
            return script[next++];
        });
        std::istream input(&conversation);
        std::ostringstream out;
        std::ostringstream err;
        const int exitCode = HeadlessDriver(input, out, err).Run({240, 320});
        EXPECT_EQ(exitCode, 0) << err.str();
        EXPECT_EQ(err.str(), "");
        std::vector<std::string> printed;
        for (const std::string& line : Lines(out.str())) {
            printed.push_back(keepCursor ? line : WithoutCursor(line));
        }
        return printed;
    }

    std::unique_ptr<MemoryRegistryStore> store;
};

std::string Solution(const std::vector<std::string_view>& args) {
    std::string error;
    const auto options = ProgramOptions::Parse(args, error);
    EXPECT_TRUE(options) << error;
    const SolveResult result = DealSolver::Solve(options->solve);
    EXPECT_EQ(result.outcome, SolveOutcome::Solved);
    const auto script = SolutionScript::Write(options->solve, result, error);
    EXPECT_TRUE(script) << error;
    return script.value_or("");
}

TEST_F(KeyboardPlayTest, AGameIsWonByKeysAlone) {
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--solve", "freecell", "1"}, {"--solve", "klondike", "1"}, {"--solve", "spider", "1"}}) {
        const std::vector<std::string> stylus = Lines(Solution(args));
        const std::vector<std::string> printed = Play(stylus, true);
        ASSERT_GE(printed.size(), 2u) << args[1];
        EXPECT_EQ(printed[printed.size() - 2], "message: You won!") << args[1];
        EXPECT_NE(printed.back().find(R"("inProgress":false)"), std::string::npos) << args[1];
        // The same table as the stylus's win.
        EXPECT_EQ(printed, Play(stylus, false)) << args[1];
    }
}

// The solution's opening (the deal and its first moves), with the table printed after each move.
std::vector<std::string> Opening(const std::string& solution, int moves) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(solution)) {
        if (line.starts_with("drag") || line.starts_with("tap")) {
            if (moves-- == 0) {
                break;
            }
        }
        lines.push_back(line);
        if (line == "idle") {
            lines.push_back("state");
        }
    }
    return lines;
}

std::vector<std::string> Joined(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST_F(KeyboardPlayTest, KeysMakeWhatTheStylusMakesStateForState) {
    struct Case {
        std::string name;
        std::vector<std::string> stylus;
        // Played with the stylus's strokes turned into keys, then these lines; the stylus
        // script's own lines after them.
        std::vector<std::string> keys;
        std::vector<std::string> stylusEnd;
    };
    const std::string freecell = Solution({"--solve", "freecell", "1"});
    const std::string klondike = Solution({"--solve", "klondike", "1"});
    const std::string spider = Solution({"--solve", "spider", "1"});
    const std::vector<Case> cases = {
        // The jack of diamonds, on top of the first column, does not fit on the ten of spades:
        // the drop is refused. Then it is picked up again and Escape sends it back.
        {"FreeCell: a refused drop, a drop sent back",
         Opening(freecell, 0),
         {"drag 18 131 47 131", "idle", "state", "reach 18 131", "key space", "state",
          "key escape", "idle", "state"},
         {"drag 18 131 47 131", "idle", "state", "down 18 131", "move 18 131", "state",
          "tick", "up 18 131", "idle", "state"}},
        // Cards to the free cells and home, and at the 19th move a run of two picked up.
        {"FreeCell: the opening of a win", Opening(freecell, 20), {}, {}},
        // A run of three moved, cards drawn from the stock and one sent home.
        {"Klondike: the opening of a win", Opening(klondike, 12), {}, {}},
        // After twelve moves the ace of hearts lies on the waste: F sends it home as a double
        // tap does.
        {"Klondike: F is a double tap",
         Opening(klondike, 12),
         {"reach 59 25", "key f", "idle", "state"},
         {"tap 59 25", "dblclk 59 25", "up 59 25", "idle", "state"}},
        // Runs moved between the columns, and at the 48th move a row dealt from the stock.
        {"Spider: the opening of a win", Opening(spider, 48), {}, {}},
    };
    for (const Case& c : cases) {
        const auto byStylus = Play(Joined(c.stylus, c.stylusEnd), false);
        const auto byKeys = Play(Joined(c.stylus, c.keys), true);
        EXPECT_GT(byStylus.size(), 1u) << c.name;
        EXPECT_EQ(byKeys, byStylus) << c.name;
    }
}

std::string CursorOf(const std::string& state) {
    const std::size_t at = state.rfind(R"("cursor":)");
    return at == std::string::npos ? "" : state.substr(at);
}

TEST_F(KeyboardPlayTest, TheCursorShowsAfterAKeyAndThePenHidesItTakingBackHeldCards) {
    // FreeCell 1: the first key shows the cursor on the first free cell, Down goes to the top card
    // of the first column (the jack of diamonds, its seventh), Up to the card below it.
    const std::vector<std::string> dealt = Opening(Solution({"--solve", "freecell", "1"}), 0);
    const auto printed =
        Play(Joined(dealt, {"key down", "state", "key down", "state", "key up", "state",
                            "down 120 240", "up 120 240", "state", "key space", "key down",
                            "key space", "state", "down 120 240", "up 120 240", "state", "idle",
                            "state", "key left", "state"}),
             true, true);
    ASSERT_EQ(printed.size(), 9u);
    EXPECT_EQ(CursorOf(printed[0]), R"("cursor":null})");
    EXPECT_EQ(CursorOf(printed[1]), R"("cursor":{"pile":256,"card":-1}})");
    EXPECT_EQ(CursorOf(printed[2]), R"("cursor":{"pile":1024,"card":6}})");
    EXPECT_EQ(CursorOf(printed[3]), R"("cursor":{"pile":1024,"card":5}})");
    // A press of the pen on the table hides it.
    EXPECT_EQ(CursorOf(printed[4]), R"("cursor":null})");
    // Shown again where it was, it goes to the jack and picks it up: the cursor marks where it
    // would land, on the eight of diamonds below it.
    EXPECT_NE(printed[5].find(R"("dragging":true)"), std::string::npos);
    EXPECT_EQ(CursorOf(printed[5]), R"("cursor":{"pile":1024,"card":5}})");
    // The pen's press sends it back and goes no further; the table is the dealt one again.
    EXPECT_EQ(CursorOf(printed[6]), R"("cursor":null})");
    EXPECT_EQ(WithoutCursor(printed[7]), WithoutCursor(printed[0]));
    // The next key shows the cursor where it was and does nothing else.
    EXPECT_EQ(CursorOf(printed[8]), R"("cursor":{"pile":1024,"card":6}})");
}

TEST_F(KeyboardPlayTest, TheMenuAndEveryDialogWorkByKeys) {
    struct Case {
        std::string name;
        std::vector<std::string> pointer;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> klondike = {"menu variation", "select 1013 Klondike", "ok"};
    const std::vector<std::string> spider = {"menu variation", "select 1013 Spider", "ok"};
    const std::vector<Case> cases = {
        {"F10 opens the menu, Enter chooses its first item, Enter closes About",
         {"tap 10 280", "state", "tap 20 130", "dialog", "ok", "state"},
         {"key f10", "state", "key enter", "dialog", "key enter", "state"}},
        {"Alt alone opens the menu and Escape closes it",
         {"tap 10 280", "state", "tap 10 280", "state"},
         {"key alt", "state", "key escape", "state"}},
        {"the arrows go round the menu's items",
         {"menu variation", "dialog", "cancel", "menu deal", "idle", "state"},
         {"key f10", "key down", "key down", "key down", "key enter", "dialog", "key escape",
          "key alt", "key up", "key up", "key up", "key up", "key up", "key up", "key up",
          "key enter", "idle", "state"}},
        {"Select Variation: the arrows step through the combo box",
         {"menu variation", "select 1013 Klondike", "dialog", "ok", "state"},
         {"menu variation", "key down", "dialog", "key enter", "state"}},
        {"Select game: Enter deals the number typed",
         {"menu select-game", "text 1002 5", "dialog", "ok", "idle", "state"},
         {"key f10", "key down", "key down", "key enter", "text 1002 5", "dialog", "key enter",
          "idle", "state"}},
        {"Klondike options: radio groups by arrows, a check box by Space, Tab between them",
         Joined(klondike, {"menu options", "click 1016", "click 1018", "click 1021", "dialog",
                           "ok", "state", "registry"}),
         Joined(klondike, {"menu options", "key space", "key tab", "key up", "key tab",
                           "key space", "key shift+tab", "key shift+tab", "key tab", "key tab",
                           "dialog", "key enter", "state", "registry"})},
        {"Klondike statistics: a button pressed by Space",
         Joined(klondike, {"menu statistics", "click 1028", "dialog", "cancel", "registry"}),
         Joined(klondike, {"menu statistics", "key tab", "key shift+tab", "key space", "dialog",
                           "key escape", "registry"})},
        {"Spider options: the suits by arrows",
         Joined(spider, {"menu options", "click 1027", "dialog", "ok", "idle", "state",
                         "registry"}),
         Joined(spider, {"menu options", "key down", "key down", "key down", "key up",
                         "dialog", "key enter", "idle", "state", "registry"})},
        {"Spider statistics: Ctrl+Tab and Ctrl+PageDown change tabs",
         Joined(spider, {"menu statistics", "tab 1028 1", "dialog", "tab 1028 2", "dialog",
                         "tab 1028 1", "dialog", "cancel", "state"}),
         Joined(spider, {"menu statistics", "key ctrl+tab", "dialog", "key ctrl+pagedown",
                         "dialog", "key ctrl+shift+tab", "dialog", "key escape", "state"})},
        {"FreeCell statistics: Clear by Space",
         {"menu statistics", "click 1011", "dialog", "cancel", "registry"},
         {"menu statistics", "key space", "dialog", "key escape", "registry"}},
    };
    for (const Case& c : cases) {
        const auto byPointer = Play(c.pointer, false);
        const auto byKeys = Play(c.keys, true);
        EXPECT_GT(byPointer.size(), 1u) << c.name;
        EXPECT_EQ(byKeys, byPointer) << c.name;
    }
}

}  // namespace
}  // namespace quinterra
