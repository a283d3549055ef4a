#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

// One line of a headless script, parsed and checked; running it is the HeadlessDriver's job.
struct ScriptCommand {
    enum class Kind {
        Tick,  // numbers: count
        Idle,  // numbers: the most ticks
        Down,  // numbers: x, y (client pixels of the main window)
        Move,
        Up,
        DoubleClick,
        Tap,
        Drag,    // numbers: x1, y1, x2, y2
        Menu,    // numbers: command id
        Key,     // numbers: virtual key, control held (0 or 1), shift held (0 or 1)
        Click,   // numbers: control id
        Text,    // numbers: control id; text: the rest of the line
        Select,  // numbers: control id; text: the item
        Tab,     // numbers: control id, tab index
        Ok,
        Cancel,
        Dialog,
        State,
        Screenshot,  // text: the file
        Registry,
        Quit,
    };

    Kind kind = Kind::Quit;
    std::vector<int> numbers;
    std::string text;

    // What an error message quotes of a script's text: the text, or when it is long its start
    // and how much was cut, so that one enormous line is not echoed back whole.
    static std::string Excerpt(std::string_view text);

    // Blank lines and lines starting with '#' carry no command.
    static bool IsSkipped(std::string_view line);
    // A line that is not skipped; nothing, with the reason in error, when it is not a command.
    static std::optional<ScriptCommand> Parse(std::string_view line, std::string& error);

    // Stylus and menu commands act on the main window, so they cannot run while a dialog is
    // open; dialog commands need one.
    bool NeedsMainWindow() const;
    bool NeedsDialog() const;
};

}  // namespace quinterra
