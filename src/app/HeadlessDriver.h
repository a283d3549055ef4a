#pragma once

#include "app/ScriptCommand.h"
#include "platform/Geometry.h"
#include "platform/ui/Dialog.h"

#include <deque>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace quinterra {

class HeadlessDevice;
class SignalLatch;
class Window;

// quinterra --headless: starts the program as the desktop does, on a virtual screen and clock,
// and feeds it the commands of a script, one a line, as its input. Output is flushed after every
// command so that another program can converse with the driver through pipes. A command that
// cannot run ends the run with "error: line N: REASON" on the error stream and exit code 2; the
// end of the script (or `quit`) closes the program as Ctrl+Q does, and so does SIGTERM, SIGINT or
// SIGHUP, between commands or within one; the run then ends with 128 + the signal's number,
// the code a shell gives a process that signal ended, so that a caller can tell a script cut
// short from one that ran to its end.
class HeadlessDriver {
public:
    HeadlessDriver(std::istream& script, std::ostream& out, std::ostream& err);

    // Runs the program on a screen of that size until the script ends; answers the exit code.
    int Run(Size screen);

    static constexpr int kScriptErrorExitCode = 2;
    static constexpr int kSignalExitCodeBase = 128;

private:
    using Step = std::function<void()>;

    // The back end's input source: runs the next step of the current command, or reads and
    // starts the next command. False once input has ended.
    bool NextInput();
    // Reads the next line and starts its command; the end of the script starts the closing.
    void StartNextCommand();
    // The next line of the script; false at its end, or after failing the run when the script
    // cannot be read.
    bool ReadLine(std::string& line);
    void Start(const ScriptCommand& command);
    void Fail(const std::string& reason);
    // cancelled: the dialog already sent its cancel command by the previous closing step.
    void Close(Window* cancelled = nullptr);

    void TickStep(int ticksLeft);
    void QueueStylus(const ScriptCommand& command);
    void IdleStep(int ticksLeft, int maxTicks);

    Window* MainWindowHandle() const;
    Point ToScreen(Window* window, int x, int y) const;
    // Whether the open dialog has control id of that kind; fails the command when not.
    bool CheckControl(int id, ControlKind kind, const std::string& kindName);
    void ClickControl(int id);
    void PrintState();
    void PrintDialog();
    void PrintMessage(const std::string& text);

    std::istream& script_;
    std::ostream& out_;
    std::ostream& err_;
    HeadlessDevice* device_ = nullptr;
    const SignalLatch* signals_ = nullptr;
    std::deque<Step> steps_;
    int lineNumber_ = 0;
    bool failed_ = false;
    bool inputEnded_ = false;
    // The whole script was read: nothing is left that could not run.
    bool scriptEnded_ = false;
};

}  // namespace quinterra
