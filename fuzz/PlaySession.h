#pragma once

#include "FuzzInput.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace quinterra {

class HeadlessDevice;
class PlayInvariants;
class Window;

// Runs the program on a headless device as the headless driver does and feeds it the events
// decoded from the input (PlayOp.h), checking the invariants after every one. The program is
// started again on the same store after each Restart event and after it closed itself, for as
// long as input is left; the end of the input closes it as the end of a script does.
class PlaySession {
public:
    PlaySession(FuzzInput& input, PlayInvariants& invariants);

    void Run();

    // Called after every timer tick of 30 ms, with the ticks so far (the soak samples memory).
    void OnTick(std::function<void(std::uint64_t)> listener) {
        tickListener_ = std::move(listener);
    }

    // Called before each program starts on the store, and again once it stands, before its
    // first event (the table target looks at the kept table then).
    void OnProgramStart(std::function<void()> starting, std::function<void()> started) {
        startingListener_ = std::move(starting);
        startedListener_ = std::move(started);
    }

    std::uint64_t Events() const { return events_; }

private:
    using Step = std::function<void()>;

    bool NextInput();
    void Decode();
    void Close(Window* cancelled = nullptr);

    void Tick();
    void Advance(std::uint32_t ms);
    void IdleStep(int ticksLeft);
    Point ToScreen(Point client) const;
    void Stylus(std::uint8_t kind, Point client);
    void PushClick(int id);
    Window* DialogControlAt(std::uint8_t place) const;
    void PushPileEvent(std::uint8_t kind);
    // Answer the dialogs that the command opens: a resign question with OK, then the dialog
    // asked for; at most answersLeft of them.
    void AnswerSelectGame(std::uint32_t number, int answersLeft);
    void AnswerVariation(std::uint8_t place, int answersLeft);

    FuzzInput& input_;
    PlayInvariants& invariants_;
    HeadlessDevice* device_ = nullptr;
    std::deque<Step> steps_;
    bool closing_ = false;
    std::uint32_t now_ = 0;
    std::uint64_t events_ = 0;
    std::uint64_t ticks_ = 0;
    std::function<void(std::uint64_t)> tickListener_;
    std::function<void()> startingListener_;
    std::function<void()> startedListener_;
    bool started_ = false;
};

}  // namespace quinterra
