#pragma once

#include "platform/backend/Backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quinterra {

class Desktop;

// A virtual screen and clock for tests and the script driver. Time moves only when asked to
// (Advance, or WaitForEvents letting time pass to the next timer when a step asks it to). Input
// comes from steps: each call of WaitForEvents runs the next queued step, or asks the input
// source for one; with neither, input has ended.
class HeadlessBackend : public Backend {
public:
    using Step = std::function<void()>;

    HeadlessBackend();

    std::uint32_t Now() override { return now_; }
    bool WaitForEvents(std::optional<std::uint32_t> dueTick) override;
    void Present(const Bitmap& screen, std::span<const Rect> changed) override;
    void MessageBoxOpened(Window* box, std::string_view text) override;
    void TitleChanged(std::string_view title) override;

    void SetNow(std::uint32_t now) { now_ = now; }
    void Advance(std::uint32_t ms) { now_ += ms; }

    // Steps run, one per wait, by modal loops that need input (dialogs opened from a test).
    void QueueStep(Step step) { steps_.push_back(std::move(step)); }
    // Asked for a step when none is queued; answers false at the end of input.
    void SetInputSource(std::function<bool()> source) { source_ = std::move(source); }

    // Every message box text shown so far, in order; message boxes are answered with OK.
    const std::vector<std::string>& MessageBoxes() const { return messageBoxes_; }
    void ClearMessageBoxes() { messageBoxes_.clear(); }
    // Called for each message box, after it is recorded.
    void SetMessageBoxListener(std::function<void(const std::string&)> listener) {
        messageBoxListener_ = std::move(listener);
    }
    int PresentCount() const { return presentCount_; }
    // The rectangles of the screen that the latest present showed anew, and the smallest
    // rectangle holding them.
    const std::vector<Rect>& LastPresentedRects() const { return lastPresentedRects_; }
    const Rect& LastPresented() const { return lastPresented_; }
    // What the title bar shows.
    const std::string& Title() const { return title_; }

private:
    std::uint32_t now_ = 0;
    std::deque<Step> steps_;
    std::function<bool()> source_;
    std::vector<std::string> messageBoxes_;
    std::function<void(const std::string&)> messageBoxListener_;
    int presentCount_ = 0;
    std::vector<Rect> lastPresentedRects_;
    Rect lastPresented_;
    std::string title_;
};

}  // namespace quinterra
