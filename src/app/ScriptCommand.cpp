/*
 * Turns one line of a script into a ScriptCommand made of a kind, a list of numbers and, for some
 * kinds, a text. Parse looks up the first word in kGrammar, which says how many numbers follow and
 * whether the rest of the line is text, and takes the words off the line one after another. Names
 * of menu items and keys become numbers through their own tables. Range checks come last, and each
 * failure leaves a reason in error with long input shortened by Excerpt.
 */
#include "app/ScriptCommand.h"

#include "app/ShellResources.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace quinterra {
namespace {

using Kind = ScriptCommand::Kind;

constexpr int kDefaultIdleTicks = 100000;
// Enough for any word of the language and most file paths.
constexpr std::size_t kMaxExcerpt = 200;

// Counting the carriage return as a space lets lines with Windows line ends parse like others.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off the next word; text keeps what follows it.
std::string_view NextWord(std::string_view& text) {
    // An empty result means that no word is left, which is how callers notice a missing argument.
    // From \"tap 10 20\" it takes \"tap\" and leaves \" 10 20\".
    text = TrimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) {
        ++end;
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// The whole word must be a decimal int: \"5x\", \"+5\" and values too large for int are refused.
// Negative numbers pass and are checked by Parse where they matter.
std::optional<int> ParseInt(std::string_view word) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Changes ASCII letters only. Parse applies it to key names, so \"Ctrl+A\" works, while command
// words and menu items must be typed in lower case.
std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

struct Grammar {
    std::string_view word;
    Kind kind;
    int numbers;      // required numbers
    int optional;     // optional numbers after them
    bool restOfLine;  // a text argument runs to the end of the line
};

// The rows for menu and key ask for no numbers because their argument is a name, which Parse reads
// separately. A row with both numbers and text takes the numbers first: \"text 5 hello\" gives 5
// and \"hello\".
constexpr std::array<Grammar, 21> kGrammar = {{
    {"tick", Kind::Tick, 0, 1, false},
    {"idle", Kind::Idle, 0, 1, false},
    {"down", Kind::Down, 2, 0, false},
    {"move", Kind::Move, 2, 0, false},
    {"up", Kind::Up, 2, 0, false},
    {"dblclk", Kind::DoubleClick, 2, 0, false},
    {"tap", Kind::Tap, 2, 0, false},
    {"drag", Kind::Drag, 4, 0, false},
    {"menu", Kind::Menu, 0, 0, false},
    {"key", Kind::Key, 0, 0, false},
    {"click", Kind::Click, 1, 0, false},
    {"text", Kind::Text, 1, 0, true},
    {"select", Kind::Select, 1, 0, true},
    {"tab", Kind::Tab, 2, 0, false},
    {"ok", Kind::Ok, 0, 0, false},
    {"cancel", Kind::Cancel, 0, 0, false},
    {"dialog", Kind::Dialog, 0, 0, false},
    {"state", Kind::State, 0, 0, false},
    {"screenshot", Kind::Screenshot, 0, 0, true},
    {"registry", Kind::Registry, 0, 0, false},
    {"quit", Kind::Quit, 0, 0, false},
}};

constexpr std::array<std::pair<std::string_view, int>, 8> kMenuItems = {{
    {"about", IDM_ABOUT},
    {"deal", IDM_DEAL},
    {"select-game", IDM_SELECT_GAME},
    {"variation", IDM_VARIATION},
    {"restart", IDM_RESTART},
    {"options", IDM_OPTIONS},
    {"statistics", IDM_STATISTICS},
    {"exit", IDM_EXIT},
}};

struct KeyName {
    std::string_view name;
    int virtualKey;
    bool control;
    bool shift;
};

// Names must be in lower case here, since the typed word is lowered before the comparison. Letter
// keys use the capital's character code as their virtual key, hence 'F' for \"f\".
constexpr std::array<KeyName, 22> kKeys = {{
    {"left", VK_LEFT, false, false},
    {"right", VK_RIGHT, false, false},
    {"up", VK_UP, false, false},
    {"down", VK_DOWN, false, false},
    {"space", VK_SPACE, false, false},
    {"enter", VK_RETURN, false, false},
    {"escape", VK_ESCAPE, false, false},
    {"tab", VK_TAB, false, false},
    {"shift+tab", VK_TAB, false, true},
    {"ctrl+tab", VK_TAB, true, false},
    {"ctrl+shift+tab", VK_TAB, true, true},
    {"ctrl+pagedown", VK_NEXT, true, false},
    {"ctrl+pageup", VK_PRIOR, true, false},
    {"f10", VK_F10, false, false},
    {"alt", VK_MENU, false, false},
    {"home", VK_HOME, false, false},
    {"f", 'F', false, false},
    {"ctrl+a", 'A', true, false},
    {"ctrl+h", 'H', true, false},
    {"ctrl+q", 'Q', true, false},
    {"backspace", VK_BACK, false, false},
    {"delete", VK_DELETE, false, false},
}};

// The largest value that fits the 16-bit word in which WM_COMMAND carries its command.
constexpr int kMaxCommandId = 0xFFFF;
// A stylus position travels as a 16-bit word, and screen coordinates are the window's position
// plus these: beyond that range the sum could overflow.
constexpr int kMinCoordinate = -0x8000;
constexpr int kMaxCoordinate = 0x7FFF;

// Tries the names first and then a plain number from 0 to 65535, so a command without a name in
// the table can still be given by its id.
std::optional<int> MenuCommand(std::string_view item) {
    for (const auto& [name, id] : kMenuItems) {
        if (item == name) {
            return id;
        }
    }
    const auto number = ParseInt(item);
    if (number && *number >= 0 && *number <= kMaxCommandId) {
        return number;
    }
    return std::nullopt;
}

}  // namespace

std::string ScriptCommand::Excerpt(std::string_view text) {
    if (text.size() <= kMaxExcerpt) {
        return std::string(text);
    }
    // Cut before a character, not inside the bytes of one in UTF-8.
    std::size_t cut = kMaxExcerpt;
    // Bytes whose top two bits are 10 continue a UTF-8 character. If a three-byte character fills
    // positions 199 to 201, the cut moves from 200 back to 199 and the character is left out
    // whole. Reading text[cut] is in range because the text is longer than kMaxExcerpt.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... [cut: the first " + std::to_string(cut) +
           " of " + std::to_string(text.size()) + " bytes]";
}

// Callers should test this before Parse, which would report a blank line as an unknown command.
// Only a leading # marks a comment: after \"tap 1 2\" it is an unexpected word.
bool ScriptCommand::IsSkipped(std::string_view line) {
    const std::string_view text = TrimLeft(line);
    return text.empty() || text.front() == '#';
}

std::optional<ScriptCommand> ScriptCommand::Parse(std::string_view line, std::string& error) {
    std::string_view rest = line;
    const std::string_view word = NextWord(rest);
    const Grammar* grammar = nullptr;
    for (const Grammar& entry : kGrammar) {
        if (entry.word == word) {
            grammar = &entry;
        }
    }
    if (grammar == nullptr) {
        error = "unknown command '" + Excerpt(word) + "'";
        return std::nullopt;
    }

    ScriptCommand command;
    command.kind = grammar->kind;
    // Required numbers come first, so running out of words is an error only while i is below
    // grammar->numbers: \"drag 1 2 3\" fails at i = 3, whereas \"tick\" just ends the loop.
    for (int i = 0; i < grammar->numbers + grammar->optional; ++i) {
        const std::string_view argument = NextWord(rest);
        if (argument.empty()) {
            if (i < grammar->numbers) {
                error = std::string(word) + ": missing argument";
                return std::nullopt;
            }
            break;
        }
        const auto number = ParseInt(argument);
        if (!number) {
            error = "bad number '" + Excerpt(argument) + "'";
            return std::nullopt;
        }
        command.numbers.push_back(*number);
    }

    // These kinds return from here and skip the checks below, as no extra word can remain. An
    // empty text is allowed except for screenshot, which needs its file name.
    if (grammar->restOfLine) {
        // Spaces inside the text are kept; those around it are not.
        command.text = std::string(TrimRight(TrimLeft(rest)));
        if (command.kind == Kind::Screenshot && command.text.empty()) {
            error = "screenshot: missing file name";
            return std::nullopt;
        }
        return command;
    }

    if (command.kind == Kind::Menu) {
        const std::string_view item = NextWord(rest);
        if (item.empty()) {
            error = "menu: missing item";
            return std::nullopt;
        }
        const auto id = MenuCommand(item);
        if (!id) {
            error = "unknown menu item '" + Excerpt(item) + "'";
            return std::nullopt;
        }
        command.numbers.push_back(*id);
    } else if (command.kind == Kind::Key) {
        const std::string keys = Lower(NextWord(rest));
        const auto key = std::find_if(kKeys.begin(), kKeys.end(),
                                      [&keys](const KeyName& entry) { return entry.name == keys; });
        if (key == kKeys.end()) {
            error = "unknown key '" + Excerpt(keys) + "'";
            return std::nullopt;
        }
        // The order is virtual key, control, shift: \"ctrl+shift+tab\" gives VK_TAB, 1, 1.
        command.numbers = {key->virtualKey, key->control ? 1 : 0, key->shift ? 1 : 0};
    }

    const std::string_view extra = NextWord(rest);
    if (!extra.empty()) {
        error = std::string(word) + ": unexpected '" + Excerpt(extra) + "'";
        return std::nullopt;
    }
    if ((command.kind == Kind::Tick || command.kind == Kind::Idle) && !command.numbers.empty() &&
        command.numbers.front() < 0) {
        error = "bad number '" + std::to_string(command.numbers.front()) + "'";
        return std::nullopt;
    }
    // A bare \"tick\" means \"tick 1\". Filling in the defaults here and for idle means that
    // numbers.front() exists for both kinds.
    if (command.kind == Kind::Tick && command.numbers.empty()) {
        command.numbers.push_back(1);
    }
    if (command.kind == Kind::Idle && command.numbers.empty()) {
        command.numbers.push_back(kDefaultIdleTicks);
    }
    // For these kinds each number is a coordinate. Menu is left out because its number is a
    // command id, which may go up to 65535 and so exceed kMaxCoordinate.
    if (command.NeedsMainWindow() && command.kind != Kind::Menu) {
        for (const int coordinate : command.numbers) {
            if (coordinate < kMinCoordinate || coordinate > kMaxCoordinate) {
                error = "bad coordinate '" + std::to_string(coordinate) + "'";
                return std::nullopt;
            }
        }
    }
    // The grammar requires two numbers for tab, so the second one exists.
    if (command.kind == Kind::Tab && command.numbers[1] < 0) {
        error = "bad tab index '" + std::to_string(command.numbers[1]) + "'";
        return std::nullopt;
    }
    return command;
}

// Parse also uses this to pick the kinds whose numbers are coordinates, so a kind added here gets
// that range check unless it is excluded there as Menu is.
bool ScriptCommand::NeedsMainWindow() const {
    switch (kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::DoubleClick:
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Menu:
            return true;
        default:
            return false;
    }
}

// No kind is listed both here and in NeedsMainWindow. Key, Tick, Idle, State, Screenshot, Registry
// and Quit are in neither.
bool ScriptCommand::NeedsDialog() const {
    switch (kind) {
        case Kind::Click:
        case Kind::Text:
        case Kind::Select:
        case Kind::Tab:
        case Kind::Ok:
        case Kind::Cancel:
        case Kind::Dialog:
            return true;
        default:
            return false;
    }
}

}  // namespace quinterra
