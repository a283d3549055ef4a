/*
 * Plays fuzz input as events on the program, one small step at a time. Run starts WinMain on a new
 * headless device whose input source is NextInput; each call there checks the invariants and
 * carries out one step from steps_. When the queue is empty, Decode reads the next event and
 * queues its steps, or Close queues the closing of the program. Arguments are read at decoding,
 * while windows and dialogs are mostly looked up when a step runs, because earlier steps may have
 * changed them. Clock, event count and tick count carry over from one program to the next.
 */
#include "PlaySession.h"

#include "PlayInvariants.h"
#include "PlayOp.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramClose.h"
#include "app/ShellResources.h"
#include "cards/Pile.h"
#include "platform/TickCount.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/Window.h"
#include "render/CardGraphics.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quinterra {
namespace {

constexpr std::array<int, 8> kMenuCommands = {IDM_ABOUT,      IDM_DEAL,    IDM_SELECT_GAME,
                                              IDM_VARIATION,  IDM_RESTART, IDM_OPTIONS,
                                              IDM_STATISTICS, IDM_EXIT};

// Kinds for Stylus, which handles kDoubleTapDown in its default branch as a press with the double
// tap flag set.
enum StylusKind : std::uint8_t { kDown, kMove, kUp, kDoubleTapDown };

// A resign question comes before the dialog asked for at most once; one more answer is spare.
constexpr int kDialogAnswers = 3;

// Looked up afresh each time, as the window comes and goes with each program. Callers have to
// expect null once it is gone.
Window* MainWindowHandle() {
    return FindWindow(LoadString(IDS_CLASS_NAME));
}

Point Centre(const Rect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

PlaySession::PlaySession(FuzzInput& input, PlayInvariants& invariants)
    : input_(input), invariants_(invariants) {}

void PlaySession::Run() {
    // The start tick comes before the first event and is read just once; later programs take over
    // the clock where the last one stopped.
    now_ = input_.Dword();
    for (;;) {
        const std::size_t offset = input_.Offset();
        // The device lives for one round of the loop. device_ points to it only meanwhile, so
        // steps that use device_ must not outlive the round.
        HeadlessDevice device;
        device_ = &device;
        device.Backend().SetNow(now_);
        device.Backend().SetInputSource([this] { return NextInput(); });
        // A program that closed itself can leave steps behind, and these were meant for its
        // windows, not for those of the next program.
        steps_.clear();
        closing_ = false;
        started_ = false;
        if (startingListener_) {
            startingListener_();
        }
        invariants_.ProgramStarted();
        WinMain();
        // Input that ended while the main window still stands: it is closed as the driver does.
        if (Window* window = MainWindowHandle()) {
            DestroyWindow(window);
        }
        invariants_.ProgramEnded(events_);
        // Read before the device goes out of scope, so that time never jumps back for the next
        // program.
        now_ = device.Backend().Now();
        device_ = nullptr;
        // A program that closed itself (Exit, Ctrl+Q) starts again while input is left.
        if (input_.AtEnd() || input_.Offset() == offset) {
            // An equal offset means that this round consumed no input. Another would start from
            // the same place, and the loop might never end.
            return;
        }
    }
}

bool PlaySession::NextInput() {
    // The first request for input is taken as the sign that the program stands, so the listener
    // runs before any step.
    if (!started_) {
        started_ = true;
        if (startedListener_) {
            startedListener_();
        }
    }
    // Checking before the step covers the state after the start and then the result of each
    // preceding step, including the last one before false is returned.
    invariants_.Check(events_);
    // An event can decode to no step at all, such as a pile event without a game, so this goes on
    // until something is queued. Once closing_ is set, no more input is decoded and an empty queue
    // ends the program's input.
    while (steps_.empty()) {
        if (closing_) {
            return false;
        }
        if (input_.AtEnd()) {
            Close();
        } else {
            Decode();
        }
    }
    // The step is taken off the queue before it runs, because steps change the queue themselves:
    // IdleStep pushes to the front, and the answers swap the whole queue. Left in place, it could
    // be destroyed while running or be run twice.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    // Counts steps, not decoded events: a Tick event of 16 ticks adds 16.
    ++events_;
    step();
    return true;
}

// Closing may take several rounds. As long as CloseProgramStep returns a dialog, another step is
// queued that hands this dialog back to it. After a Restart event the unread input stays for the
// next program that Run starts.
void PlaySession::Close(Window* cancelled) {
    closing_ = true;
    steps_.push_back([this, cancelled] {
        if (Window* dialog = CloseProgramStep(cancelled)) {
            Close(dialog);
        }
    });
}

void PlaySession::Tick() {
    device_->Backend().Advance(kTickMilliseconds);
    // Never reset between programs, so the listener sees a steadily rising count over the whole
    // session.
    ++ticks_;
    if (tickListener_) {
        tickListener_(ticks_);
    }
}

// Moves the clock in a single jump. Unlike Tick it neither counts in ticks_ nor calls the tick
// listener.
void PlaySession::Advance(std::uint32_t ms) {
    device_->Backend().Advance(ms);
}

// Waits until the game is no longer busy, one tick for each step, so that the invariants are
// checked between ticks. With 2 ticks left and a game that stays busy it ticks at 2 and at 1, and
// at 0 calls CheckQuietAfter and stops. A game that settles earlier ends the wait without that
// call.
void PlaySession::IdleStep(int ticksLeft) {
    if (ticksLeft == 0) {
        invariants_.CheckQuietAfter(kIdleTicks);
    }
    if (!currentGame || !currentGame->IsBusy() || ticksLeft == 0) {
        return;
    }
    Tick();
    // Pushed to the front so that the wait finishes before any step queued behind it.
    steps_.push_front([this, ticksLeft] { IdleStep(ticksLeft - 1); });
}

// Adds the window's top left corner: with the window at (10, 20), the point (5, 5) becomes (15,
// 25). Without a main window the point is used as it is.
Point PlaySession::ToScreen(Point client) const {
    Rect rect;
    if (!GetWindowRect(MainWindowHandle(), rect)) {
        return client;
    }
    return {rect.left + client.x, rect.top + client.y};
}

// The screen position is worked out when the step runs, so a window that has moved since the event
// was decoded is still hit at the same relative place.
void PlaySession::Stylus(std::uint8_t kind, Point client) {
    steps_.push_back([this, kind, client] {
        Desktop& desktop = device_->GetDesktop();
        const Point screen = ToScreen(client);
        switch (kind) {
            case kDown:
                desktop.InjectStylusDown(screen);
                break;
            case kMove:
                desktop.InjectStylusMove(screen);
                break;
            case kUp:
                desktop.InjectStylusUp(screen);
                break;
            default:
                desktop.InjectStylusDown(screen, true);
                break;
        }
    });
}

void PlaySession::PushClick(int id) {
    // A stylus click on the control's centre, wherever it is and whatever its state: what a
    // person's tap there does.
    auto centre = std::make_shared<std::optional<Point>>();
    // The press finds the centre and shares it with the release, so both land on the same spot
    // even if the press changes the dialog. If the control is not found, the optional stays empty
    // and neither step does anything.
    steps_.push_back([this, id, centre] {
        *centre = ControlCentre(ActiveDialog(), id);
        if (*centre) {
            device_->GetDesktop().InjectStylusDown(**centre);
        }
    });
    steps_.push_back([this, centre] {
        if (*centre) {
            device_->GetDesktop().InjectStylusUp(**centre);
        }
    });
}

// Picks among the controls that have an id, wrapping around: with 3 of them, place 7 gives index
// 1. Null without a dialog or without such controls, which also keeps the modulo from dividing by
// zero.
Window* PlaySession::DialogControlAt(std::uint8_t place) const {
    const auto dialog = device_->DescribeDialog();
    if (!dialog) {
        return nullptr;
    }
    std::vector<int> ids;
    for (const HeadlessDevice::ControlState& control : dialog->controls) {
        if (control.id != kNoControlId) {
            ids.push_back(control.id);
        }
    }
    if (ids.empty()) {
        return nullptr;
    }
    return GetDlgItem(ActiveDialog(), ids[place % ids.size()]);
}

void PlaySession::PushPileEvent(std::uint8_t kind) {
    // All argument bytes are read before the game is looked at. Otherwise the same bytes would
    // split into different events depending on whether a game exists.
    const std::uint8_t pileByte = input_.Byte();
    const std::uint8_t depth = input_.Byte();
    const std::uint8_t targetByte =
        kind == static_cast<std::uint8_t>(PlayOp::PileDrag) ? input_.Byte() : 0;
    if (!currentGame || currentGame->Piles().empty()) {
        return;
    }
    // Positions are fixed here, not when the steps run. That works because Decode is called only
    // with an empty queue, so no earlier step can still move the piles.
    const auto& piles = currentGame->Piles();
    const Pile* pile = piles[pileByte % piles.size()];
    const Pile* target = piles[targetByte % piles.size()];
    if (pile == nullptr || target == nullptr) {
        return;
    }
    // The top edge of a fanned card is the part of it that shows.
    Point card{pile->x, pile->y};
    Point at;
    // Depth counts back from the last card and wraps: with 5 cards, depth 0 is index 4, and depth
    // 7 becomes 2, which is index 2. An empty pile, or a card without a position, is tapped at the
    // centre of the pile's rectangle.
    if (pile->Count() > 0 && pile->GetCardPos(pile->Count() - 1 - depth % pile->Count(), card)) {
        at = {card.x + CardWidth / 2, card.y + 2};
    } else {
        Rect rect;
        pile->GetRect(rect);
        at = Centre(rect);
    }
    switch (static_cast<PlayOp>(kind)) {
        case PlayOp::PileTap:
            Stylus(kDown, at);
            Stylus(kUp, at);
            break;
        case PlayOp::PileDoubleTap:
            Stylus(kDown, at);
            Stylus(kUp, at);
            Stylus(kDoubleTapDown, at);
            Stylus(kUp, at);
            break;
        default: {
            int nextX = 0;
            int nextY = 0;
            target->GetNextCardPos(nextX, nextY);
            // Moves the stylus by as much as the card has to move, keeping the point where it was
            // gripped. A card at (100, 50) bound for (200, 80) shifts the end by (100, 30) from
            // the start.
            const Point end{at.x + nextX - card.x, at.y + nextY - card.y};
            Stylus(kDown, at);
            Stylus(kMove, at);
            steps_.push_back([this] { Tick(); });
            Stylus(kMove, end);
            steps_.push_back([this] { Tick(); });
            Stylus(kUp, end);
            break;
        }
    }
}

void PlaySession::AnswerSelectGame(std::uint32_t number, int answersLeft) {
    Window* dialog = ActiveDialog();
    // No dialog means that the command opened none or that it is already answered. The countdown
    // ends the exchange if questions keep coming.
    if (dialog == nullptr || answersLeft == 0) {
        return;
    }
    std::deque<Step> answer;
    // PushClick appends at the back, so waiting steps are set aside and put back behind the
    // answer. Otherwise they would act while the dialog is still open.
    steps_.swap(answer);
    if (GetDlgItem(dialog, IDC_GAME_NUMBER) != nullptr) {
        SetDlgItemText(dialog, IDC_GAME_NUMBER, std::to_string(number));
        PushClick(IDOK);
    } else {
        // The resign question: OK, then the number.
        PushClick(IDOK);
        // The next dialog can be looked up only after the click has been carried out, so the
        // second look is a step of its own.
        steps_.push_back(
            [this, number, answersLeft] { AnswerSelectGame(number, answersLeft - 1); });
    }
    steps_.insert(steps_.end(), answer.begin(), answer.end());
}

void PlaySession::AnswerVariation(std::uint8_t place, int answersLeft) {
    Window* dialog = ActiveDialog();
    if (dialog == nullptr || answersLeft == 0) {
        return;
    }
    std::deque<Step> answer;
    steps_.swap(answer);
    if (Window* combo = GetDlgItem(dialog, IDC_VARIATION)) {
        const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
        // Guards the modulo against an empty list and an error result. With 4 variations, place 10
        // selects index 2.
        if (count > 0) {
            SelectComboIndex(dialog, IDC_VARIATION, static_cast<int>(place % count));
        }
        PushClick(IDOK);
    } else {
        PushClick(IDOK);
        steps_.push_back([this, place, answersLeft] { AnswerVariation(place, answersLeft - 1); });
    }
    steps_.insert(steps_.end(), answer.begin(), answer.end());
}

void PlaySession::Decode() {
    // The modulo makes every byte a valid op, so no input is rejected.
    const std::uint8_t code = input_.Byte() % kPlayOpCount;
    const auto coordinate = [this] {
        return static_cast<int>(static_cast<std::int16_t>(input_.Word()));
    };
    const auto point = [&coordinate] {
        // Read into a variable first, which fixes the order of x before y that PlaySeedWriter
        // writes.
        const int x = coordinate();
        return Point{x, coordinate()};
    };
    const auto postCommand = [this](std::uint16_t id) {
        steps_.push_back([id] {
            Window* window = MainWindowHandle();
            // Tested when the step runs: a command is dropped while a dialog is open or when the
            // main window is gone.
            if (ActiveDialog() == nullptr && window != nullptr) {
                PostMessage(window, WM_COMMAND, MakeWParam(id, 0), 0);
            }
        });
    };
    switch (static_cast<PlayOp>(code)) {
        case PlayOp::Tick: {
            // From 1 to 16 ticks: byte 0 gives 1, byte 15 gives 16, and byte 16 gives 1 again.
            const int count = 1 + input_.Byte() % 16;
            for (int i = 0; i < count; ++i) {
                steps_.push_back([this] { Tick(); });
            }
            break;
        }
        case PlayOp::Advance: {
            const std::uint32_t ms = input_.Dword();
            steps_.push_back([this, ms] { Advance(ms); });
            break;
        }
        case PlayOp::Idle:
            steps_.push_back([this] { IdleStep(kIdleTicks); });
            break;
        case PlayOp::Down:
            Stylus(kDown, point());
            break;
        case PlayOp::Move:
            Stylus(kMove, point());
            break;
        case PlayOp::Up:
            Stylus(kUp, point());
            break;
        case PlayOp::DoubleTap:
            Stylus(kDoubleTapDown, point());
            break;
        case PlayOp::Tap: {
            const Point at = point();
            Stylus(kDown, at);
            Stylus(kUp, at);
            break;
        }
        case PlayOp::Drag: {
            const Point from = point();
            const Point to = point();
            Stylus(kDown, from);
            Stylus(kMove, from);
            // A tick after each move lets timer work run while the stylus is still down.
            // PushPileEvent does the same for its drags.
            steps_.push_back([this] { Tick(); });
            Stylus(kMove, to);
            steps_.push_back([this] { Tick(); });
            Stylus(kUp, to);
            break;
        }
        case PlayOp::Menu:
            postCommand(input_.Word());
            break;
        case PlayOp::MenuItem:
            postCommand(
                static_cast<std::uint16_t>(kMenuCommands[input_.Byte() % kMenuCommands.size()]));
            break;
        case PlayOp::Key: {
            const std::uint8_t key = input_.Byte();
            steps_.push_back([this, key] {
                device_->GetDesktop().InjectKey(kKeys[key % kKeys.size()],
                                                (key & kControlBit) != 0);
            });
            break;
        }
        case PlayOp::Type: {
            std::string text = input_.Text(16);
            steps_.push_back([this, text] { device_->GetDesktop().InjectText(text); });
            break;
        }
        case PlayOp::Click:
            PushClick(input_.Word());
            break;
        case PlayOp::ClickIndex: {
            const std::uint8_t place = input_.Byte();
            steps_.push_back([this, place] {
                if (Window* control = DialogControlAt(place)) {
                    // The click consists of two more steps, which must come before anything
                    // already waiting, so the queue is swapped out as in AnswerSelectGame.
                    std::deque<Step> rest;
                    steps_.swap(rest);
                    PushClick(GetDlgCtrlID(control));
                    steps_.insert(steps_.end(), rest.begin(), rest.end());
                }
            });
            break;
        }
        case PlayOp::SetText: {
            const int id = input_.Word();
            // The limit has to stay equal to PlaySeedWriter::kMaxText, or seeds with long texts
            // would be read out of step.
            std::string text = input_.Text(16);
            steps_.push_back([id, text] {
                if (Window* dialog = ActiveDialog()) {
                    SetDlgItemText(dialog, id, text);
                }
            });
            break;
        }
        case PlayOp::Select: {
            const int id = input_.Word();
            std::string text = input_.Text(16);
            steps_.push_back([id, text] { SelectComboString(ActiveDialog(), id, text); });
            break;
        }
        case PlayOp::SelectIndex: {
            const std::uint8_t place = input_.Byte();
            const std::uint8_t item = input_.Byte();
            steps_.push_back([this, place, item] {
                Window* control = DialogControlAt(place);
                const LRESULT count =
                    control != nullptr ? SendMessage(control, CB_GETCOUNT, 0, 0) : 0;
                // Zero without a matching control, so nothing is selected and the modulo is never
                // taken by zero.
                if (count > 0) {
                    SelectComboIndex(ActiveDialog(), GetDlgCtrlID(control),
                                     static_cast<int>(item % count));
                }
            });
            break;
        }
        case PlayOp::Tab: {
            const int id = input_.Word();
            const int index = input_.Byte();
            steps_.push_back([id, index] { SelectTab(ActiveDialog(), id, index); });
            break;
        }
        case PlayOp::Ok:
            PushClick(IDOK);
            break;
        case PlayOp::Cancel:
            steps_.push_back([] { CancelDialog(ActiveDialog()); });
            break;
        case PlayOp::DealNumber: {
            const std::uint32_t number = input_.Dword();
            // Two steps, so that the program can handle the posted command and open its dialog
            // before the answer looks for it.
            postCommand(IDM_SELECT_GAME);
            steps_.push_back([this, number] { AnswerSelectGame(number, kDialogAnswers); });
            break;
        }
        case PlayOp::Variation: {
            const std::uint8_t place = input_.Byte();
            postCommand(IDM_VARIATION);
            steps_.push_back([this, place] { AnswerVariation(place, kDialogAnswers); });
            break;
        }
        case PlayOp::PileTap:
        case PlayOp::PileDoubleTap:
        case PlayOp::PileDrag:
            PushPileEvent(code);
            break;
        case PlayOp::Restart:
            // Sets closing_, so the bytes after this one wait for the next program.
            Close();
            break;
    }
}

}  // namespace quinterra
