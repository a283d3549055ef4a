#pragma once

#include <atomic>
#include <functional>
#include <signal.h>
#include <thread>

namespace quinterra {

// The signals that end a program from outside (SIGTERM from a service manager or a logout,
// SIGINT from the terminal, SIGHUP when it closes), taken by a thread of their own instead of
// ending the process, so that the program can close as at its close button. A signal that the
// process was started ignoring (nohup) stays ignored.
class SignalWatch {
public:
    // Blocks the signals in the calling thread and so in every thread it starts afterwards:
    // construct it before any other thread starts.
    SignalWatch();
    // Stops the watch and unblocks the signals; one that came after the watch stopped then
    // takes its usual effect.
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Calls onSignal from the watch's thread for each signal, the first of those that came since
    // the construction at once.
    void Start(std::function<void()> onSignal);

private:
    void Watch();

    sigset_t watched_{};
    sigset_t previousMask_{};
    std::function<void()> onSignal_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace quinterra
