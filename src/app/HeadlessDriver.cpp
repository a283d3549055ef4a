/*
 * Runs the whole program on a headless device, fed by a text script through a queue of small
 * steps. The backend asks NextInput for input; it runs one queued step per request, and with the
 * queue empty it reads the next line, which is parsed, checked against the open dialog and either
 * answered at once or turned into steps. Two flags steer the end: a failure drops the queue and
 * stops the input, while closing stops the reading but lets the queued closing steps run. The
 * device and the signal latch live in Run, so the other methods work only during that call.
 */
#include "app/HeadlessDriver.h"

#include "app/JsonWriter.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramClose.h"
#include "app/ShellResources.h"
#include "cards/Pile.h"
#include "platform/TickCount.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/backend/headless/SignalLatch.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace quinterra {

using Kind = ScriptCommand::Kind;

// Streams cannot be copied, so the driver refers to the caller's three, which must outlive it.
HeadlessDriver::HeadlessDriver(std::istream& script, std::ostream& out, std::ostream& err)
    : script_(script), out_(out), err_(err) {}

// Both locals are published through member pointers for the length of the call and withdrawn
// before it returns.
int HeadlessDriver::Run(Size screen) {
    const SignalLatch signals;
    signals_ = &signals;
    HeadlessDevice device(screen);
    device_ = &device;
    HeadlessBackend& backend = device.Backend();
    // The listener and the input source must be in place before WinMain, which does not return
    // until the program has ended.
    backend.SetMessageBoxListener([this](const std::string& text) { PrintMessage(text); });
    backend.SetInputSource([this] { return NextInput(); });

    const int exitCode = WinMain();
    if (!failed_ && !scriptEnded_ && signals.Caught() == 0) {
        // The program closed (Exit, Ctrl+Q, quit): a command still in the script cannot run. A
        // signal cut the script short, so what it left unread is no error.
        std::string line;
        // Skippable lines may follow the close without harm. The first real command is reported
        // under its own number, because ReadLine goes on counting here.
        while (ReadLine(line)) {
            if (!ScriptCommand::IsSkipped(line)) {
                Fail("the program has closed");
                break;
            }
        }
    }
    // A failed command ends the input while the main window still stands: close it as usual.
    if (Window* window = MainWindowHandle()) {
        DestroyWindow(window);
    }
    out_.flush();
    device_ = nullptr;
    signals_ = nullptr;
    // A script error outranks a signal, and a signal outranks the program's own exit code. Signal
    // 15, for example, gives the base plus 15.
    if (failed_) {
        return kScriptErrorExitCode;
    }
    return signals.Caught() != 0 ? kSignalExitCodeBase + signals.Caught() : exitCode;
}

// Answers false when there is no more input to give, either because a command failed or because
// the closing steps have run out.
bool HeadlessDriver::NextInput() {
    // A caught signal becomes an ordinary close. Close sets inputEnded_, so later calls do not
    // clear the queue again and the closing steps can finish.
    if (signals_->Caught() != 0 && !inputEnded_ && !failed_) {
        // The command under way stops where it is.
        steps_.clear();
        Close();
    }
    // A loop, because a line may queue nothing: a skipped line, or a command such as state that
    // prints at once.
    while (steps_.empty()) {
        if (inputEnded_ || failed_) {
            return false;
        }
        // Everything the previous command printed is out before the next line is read.
        out_.flush();
        StartNextCommand();
    }
    // Taken off the queue before it runs, since a step may push a successor to the front or, by
    // failing, clear the whole queue. Run in place, it could be destroyed while executing.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return !failed_;
}

// Counts the lines it hands out, so that Fail can name the current one. A last line without a
// newline still counts, as getline succeeds for it.
bool HeadlessDriver::ReadLine(std::string& line) {
    // The stream keeps no reason for a failed read; the read itself leaves it in errno.
    errno = 0;
    if (std::getline(script_, line)) {
        ++lineNumber_;
        return true;
    }
    if (script_.bad()) {
        const int error = errno;
        ++lineNumber_;
        Fail(error == 0 ? "cannot read the script"
                        : "cannot read the script: " + std::generic_category().message(error));
    } else {
        scriptEnded_ = true;
    }
    return false;
}

void HeadlessDriver::StartNextCommand() {
    std::string line;
    if (!ReadLine(line)) {
        // The end of the script closes the program just as quit does. After a failed read Fail has
        // already been called, so there is nothing to add.
        if (scriptEnded_) {
            Close();
        }
        return;
    }
    if (ScriptCommand::IsSkipped(line)) {
        return;
    }
    std::string error;
    const auto command = ScriptCommand::Parse(line, error);
    if (!command) {
        // The dialog checks see the state left by the previous command, whose steps have all run
        // by the time a new line is read.
        Fail(error);
    } else if (command->NeedsDialog() && ActiveDialog() == nullptr) {
        Fail("no dialog is open");
    } else if (command->NeedsMainWindow() && ActiveDialog() != nullptr) {
        Fail("a dialog is open");
    } else {
        Start(*command);
    }
}

// Printing commands do their work here; the others queue steps, the first of which runs in the
// same NextInput call.
void HeadlessDriver::Start(const ScriptCommand& command) {
    // Looked up once and captured, so that the step acts on the dialog the command was checked
    // against.
    Window* dialog = ActiveDialog();
    switch (command.kind) {
        case Kind::Tick: {
            const int count = command.numbers[0];
            steps_.push_back([this, count] { TickStep(count); });
            break;
        }
        case Kind::Idle: {
            const int maxTicks = command.numbers[0];
            // The count is passed twice: the first copy runs down, the second is kept for the
            // error text.
            steps_.push_back([this, maxTicks] { IdleStep(maxTicks, maxTicks); });
            break;
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::DoubleClick:
        case Kind::Tap:
        case Kind::Drag:
            QueueStylus(command);
            break;
        case Kind::Menu: {
            const auto id = static_cast<std::uint16_t>(command.numbers[0]);
            // Posted, not sent, so the step returns first and the program takes the command from
            // its message queue like a real menu choice.
            steps_.push_back(
                [this, id] { PostMessage(MainWindowHandle(), WM_COMMAND, MakeWParam(id, 0), 0); });
            break;
        }
        case Kind::Key: {
            const int key = command.numbers[0];
            const bool control = command.numbers[1] != 0;
            const bool shift = command.numbers[2] != 0;
            steps_.push_back([this, key, control, shift] {
                device_->GetDesktop().InjectKey(key, control, shift);
            });
            break;
        }
        case Kind::Click:
            ClickControl(command.numbers[0]);
            break;
        case Kind::Ok:
            // An ordinary click on the control with that id, so it fails like any other click when
            // the button is absent, hidden or disabled.
            ClickControl(IDOK);
            break;
        case Kind::Cancel:
            // Goes to the dialog itself and not through ClickControl, so no cancel button is
            // looked for.
            steps_.push_back([dialog] { CancelDialog(dialog); });
            break;
        case Kind::Text: {
            const int id = command.numbers[0];
            // CheckControl has already reported the reason, so returning without a step is enough.
            if (!CheckControl(id, ControlKind::Edit, "an edit field")) {
                return;
            }
            steps_.push_back(
                [dialog, id, text = command.text] { SetDlgItemText(dialog, id, text); });
            break;
        }
        case Kind::Select: {
            const int id = command.numbers[0];
            if (!CheckControl(id, ControlKind::ComboBox, "a combo box")) {
                return;
            }
            steps_.push_back([this, dialog, id, text = command.text] {
                // Whether the item exists is known only when the step runs; a failure there makes
                // NextInput answer false at once.
                if (!SelectComboString(dialog, id, text)) {
                    Fail("no item '" + ScriptCommand::Excerpt(text) + "' in control " +
                         std::to_string(id));
                }
            });
            break;
        }
        case Kind::Tab: {
            const int id = command.numbers[0];
            const int index = command.numbers[1];
            if (!CheckControl(id, ControlKind::Tab, "a tab control")) {
                return;
            }
            steps_.push_back([this, dialog, id, index] {
                if (!SelectTab(dialog, id, index)) {
                    Fail("no tab " + std::to_string(index) + " in control " + std::to_string(id));
                }
            });
            break;
        }
        case Kind::Dialog:
            PrintDialog();
            break;
        case Kind::State:
            PrintState();
            break;
        case Kind::Screenshot:
            // A set error code means that the file was not written.
            if (const std::error_code error = device_->Screenshot(command.text)) {
                Fail("cannot write " + ScriptCommand::Excerpt(command.text) + ": " +
                     error.message());
            }
            break;
        case Kind::Registry:
            if (RegistryStore* store = CurrentRegistryStore()) {
                out_ << ExportRegistry(*store);
            }
            break;
        case Kind::Quit:
            Close();
            break;
    }
}

// Output is flushed first, so that it precedes the error line where both streams share a terminal.
// Clearing the queue drops the rest of the command, and failed_ keeps NextInput from reading on.
void HeadlessDriver::Fail(const std::string& reason) {
    out_.flush();
    err_ << "error: line " << lineNumber_ << ": " << reason << std::endl;
    failed_ = true;
    steps_.clear();
}

// Closes in stages, one per input request. When CloseProgramStep answers a dialog, another step is
// queued and given that dialog; a null answer ends the chain. Setting inputEnded_ at once keeps
// further script lines from being read in between.
void HeadlessDriver::Close(Window* cancelled) {
    inputEnded_ = true;
    steps_.push_back([this, cancelled] {
        if (Window* dialog = CloseProgramStep(cancelled)) {
            Close(dialog);
        }
    });
}

// Advances the clock by one tick and queues the rest of the wait: a count of 3 runs as 3, 2, 1,
// and 0 advances nothing. The successor goes to the front, ahead of anything else still queued.
void HeadlessDriver::TickStep(int ticksLeft) {
    if (ticksLeft == 0) {
        return;
    }
    device_->Backend().Advance(kTickMilliseconds);
    if (ticksLeft > 1) {
        // One tick per wait, so that the timer message of each is handled before the next.
        steps_.push_front([this, ticksLeft] { TickStep(ticksLeft - 1); });
    }
}

void HeadlessDriver::IdleStep(int ticksLeft, int maxTicks) {
    // Tested before the count, so a game that comes to rest on the last permitted tick passes.
    // With a limit of 2 the game is tested three times, with a tick between tests. Without a game
    // there is nothing to wait for.
    if (!currentGame || !currentGame->IsBusy()) {
        return;
    }
    if (ticksLeft == 0) {
        Fail("the game is still busy after " + std::to_string(maxTicks) + " ticks");
        return;
    }
    device_->Backend().Advance(kTickMilliseconds);
    steps_.push_front([this, ticksLeft, maxTicks] { IdleStep(ticksLeft - 1, maxTicks); });
}

// Down, move and up build steps that hold their own copies of the coordinates, because the command
// is gone once later steps run. The change to screen coordinates waits until the step runs, so it
// uses the window's position at that moment.
void HeadlessDriver::QueueStylus(const ScriptCommand& command) {
    const auto& n = command.numbers;
    const auto down = [this](int x, int y, bool doubleTap) {
        return [this, x, y, doubleTap] {
            device_->GetDesktop().InjectStylusDown(ToScreen(MainWindowHandle(), x, y), doubleTap);
        };
    };
    const auto move = [this](int x, int y) {
        return [this, x, y] {
            device_->GetDesktop().InjectStylusMove(ToScreen(MainWindowHandle(), x, y));
        };
    };
    const auto up = [this](int x, int y) {
        return [this, x, y] {
            device_->GetDesktop().InjectStylusUp(ToScreen(MainWindowHandle(), x, y));
        };
    };
    const auto tick = [this] { device_->Backend().Advance(kTickMilliseconds); };
    switch (command.kind) {
        case Kind::Down:
            steps_.push_back(down(n[0], n[1], false));
            break;
        case Kind::Move:
            steps_.push_back(move(n[0], n[1]));
            break;
        case Kind::Up:
            steps_.push_back(up(n[0], n[1]));
            break;
        case Kind::DoubleClick:
            steps_.push_back(down(n[0], n[1], true));
            break;
        case Kind::Tap:
            // No tick lies between the two, so no time passes during a tap.
            steps_.push_back(down(n[0], n[1], false));
            steps_.push_back(up(n[0], n[1]));
            break;
        case Kind::Drag:
            // A drag from 10,20 to 200,300 makes six steps. The tick before the final up lets
            // DragAction::Step bring the carrier to the last stylus point; without it the cards
            // would still lie where the previous step left them when the drop is judged.
            steps_.push_back(down(n[0], n[1], false));
            steps_.push_back(move(n[0], n[1]));
            steps_.push_back(tick);
            steps_.push_back(move(n[2], n[3]));
            steps_.push_back(tick);
            steps_.push_back(up(n[2], n[3]));
            break;
        default:
            break;
    }
}

// Found afresh by class name on every call, so no pointer to a destroyed window is kept. Run uses
// the null answer to tell that the window has already gone.
Window* HeadlessDriver::MainWindowHandle() const {
    return FindWindow(LoadString(IDS_CLASS_NAME));
}

// Script coordinates count from the window's top left corner: with the window at 100,50 the point
// 10,20 becomes 110,70 on the screen.
Point HeadlessDriver::ToScreen(Window* window, int x, int y) const {
    Rect rect;
    GetWindowRect(window, rect);
    return Point{rect.left + x, rect.top + y};
}

// Answers whether the open dialog has a control with this id and kind, and reports the failure
// itself. The kind's name carries its article, because it completes the sentence "control N is not
// ...".
bool HeadlessDriver::CheckControl(int id, ControlKind kind, const std::string& kindName) {
    const auto dialog = device_->DescribeDialog();
    if (!dialog) {
        Fail("no dialog is open");
        return false;
    }
    const auto& controls = dialog->controls;
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [id](const auto& state) { return state.id == id; });
    if (control == controls.end()) {
        Fail("no control " + std::to_string(id) + " in the dialog");
        return false;
    }
    // A command for another kind of control would reach this one as something else: a combo
    // box's change notification from a button is that button's click.
    if (control->kind != kind) {
        Fail("control " + std::to_string(id) + " is not " + kindName);
        return false;
    }
    return true;
}

// Presses the control with stylus events instead of sending its command, so the click takes the
// same path as a person's. The checks are made before anything is queued.
void HeadlessDriver::ClickControl(int id) {
    Window* dialog = ActiveDialog();
    Window* control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        Fail("no control " + std::to_string(id) + " in the dialog");
        return;
    }
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) {
        Fail("control " + std::to_string(id) + " is hidden or disabled");
        return;
    }
    // Worked out once, so that the press and the release hit the same point.
    const Point centre = *ControlCentre(dialog, id);
    steps_.push_back([this, centre] { device_->GetDesktop().InjectStylusDown(centre); });
    steps_.push_back([this, centre] { device_->GetDesktop().InjectStylusUp(centre); });
}

// Writes one JSON object on a single line. Without a game, the keys from type to piles are absent,
// while title, game, dialog, menuOpen and cursor are present in either case.
void HeadlessDriver::PrintState() {
    JsonWriter json;
    json.BeginObject().Key("title").String(GetWindowText(MainWindowHandle()));
    Game* game = currentGame.get();
    if (game == nullptr) {
        json.Key("game").Null();
    } else {
        json.Key("game").String(game->Name());
        json.Key("type").Number(game->Type());
        json.Key("dealNumber").Number(game->DealNumber());
        json.Key("inProgress").Bool(game->InProgress());
        json.Key("busy").Bool(game->IsBusy());
        json.Key("dragging").Bool(stylusRouter.Dragging());
        const auto score = game->CurrentScore();
        json.Key("score");
        // Null tells a game without a score from one whose score is 0.
        if (score) {
            json.Number(*score);
        } else {
            json.Null();
        }
        json.Key("piles").BeginArray();
        for (const Pile* pile : game->Piles()) {
            // Empty places are left out, so a position in this array need not match one in
            // Piles(); a reader should go by id.
            if (pile == nullptr) {
                continue;
            }
            Rect rect;
            pile->GetRect(rect);
            json.BeginObject();
            json.Key("id").Number(pile->id);
            json.Key("x").Number(pile->x);
            json.Key("y").Number(pile->y);
            json.Key("rect").BeginArray();
            json.Number(rect.left).Number(rect.top).Number(rect.right).Number(rect.bottom);
            json.EndArray();
            json.Key("floating").Bool(pile->floating);
            json.Key("dropTarget").Bool(pile->dropTarget);
            json.Key("cards").BeginArray();
            for (const Card& card : pile->cards) {
                // A card is a pair of its code and its faceDown value: [12,0] is code 12 with its
                // face showing.
                json.BeginArray().Number(card.code).Number(card.faceDown).EndArray();
            }
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
    }
    // What covers the table, so that a bot need not guess why its stylus commands are refused.
    json.Key("dialog");
    if (Window* dialog = ActiveDialog()) {
        json.String(GetWindowText(dialog));
    } else {
        json.Null();
    }
    json.Key("menuOpen").Bool(device_->MenuOpen());
    json.Key("cursor");
    // Null when no keyboard cursor is shown; otherwise the pile and card it stands on.
    if (const auto cursor = keyboardCursor.Shown(game)) {
        json.BeginObject().Key("pile").Number(cursor->pile).Key("card").Number(cursor->card);
        json.EndObject();
    } else {
        json.Null();
    }
    json.EndObject();
    out_ << json.Text() << '\n';
}

void HeadlessDriver::PrintDialog() {
    const auto dialog = device_->DescribeDialog();
    if (!dialog) {
        return;
    }
    JsonWriter json;
    json.BeginObject().Key("caption").String(dialog->caption).Key("controls").BeginArray();
    // Hidden and disabled controls are listed too, with their flags, so a script can see why a
    // click on one would be refused.
    for (const HeadlessDevice::ControlState& control : dialog->controls) {
        json.BeginObject();
        json.Key("id").Number(control.id);
        json.Key("kind").String(HeadlessDevice::KindName(control.kind));
        json.Key("text").String(control.text);
        json.Key("checked").Bool(control.checked);
        json.Key("enabled").Bool(control.enabled);
        json.Key("visible").Bool(control.visible);
        json.EndObject();
    }
    json.EndArray().EndObject();
    out_ << json.Text() << '\n';
}

// Turns each line break into a backslash and an n, so that a message of several lines stays one
// line of output.
void HeadlessDriver::PrintMessage(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else {
            line += c;
        }
    }
    // Flushed at once, because a message can appear in the middle of a command, before NextInput's
    // next flush.
    out_ << "message: " << line << std::endl;
}

}  // namespace quinterra
