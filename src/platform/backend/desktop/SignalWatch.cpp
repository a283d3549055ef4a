/*
 * Turns the ending signals into calls of a callback. The constructor blocks them so that they stay
 * pending, Start launches a thread that collects them with sigwait, and the destructor wakes that
 * thread with one of the same signals, joins it and restores the old mask.
 */
#include "platform/backend/desktop/SignalWatch.h"

#include <pthread.h>
#include <utility>

namespace quinterra {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

SignalWatch::SignalWatch() {
    sigemptyset(&watched_);
    for (const int signal : kEndingSignals) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
            sigaddset(&watched_, signal);
        }
    }
    pthread_sigmask(SIG_BLOCK, &watched_, &previousMask_);
}

SignalWatch::~SignalWatch() {
    if (thread_.joinable()) {
        // Set before the signal is sent, so that the woken thread finds it and returns instead of
        // calling onSignal_.
        stopping_ = true;
        // Any one of the watched signals ends the wait; with none watched there is no wait.
        for (const int signal : kEndingSignals) {
            if (sigismember(&watched_, signal) == 1) {
                pthread_kill(thread_.native_handle(), signal);
                break;
            }
        }
        thread_.join();
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void SignalWatch::Start(std::function<void()> onSignal) {
    // Nothing is watched when every signal was ignored at the start; onSignal is then dropped.
    if (sigisemptyset(&watched_) == 1) {
        return;
    }
    onSignal_ = std::move(onSignal);
    thread_ = std::thread([this] { Watch(); });
}

void SignalWatch::Watch() {
    for (;;) {
        int signal = 0;
        if (sigwait(&watched_, &signal) != 0 || stopping_) {
            return;
        }
        onSignal_();
    }
}

}  // namespace quinterra
