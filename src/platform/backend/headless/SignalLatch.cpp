#include "platform/backend/headless/SignalLatch.h"

#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace quinterra {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t caught = 0;
int emptyInput = -1;

void Latch(int signal) {
    if (caught == 0) {
        caught = signal;
    }
    // A read already waiting ends with EINTR (the handler does not restart it); one that has not
    // begun yet would wait for a line that may never come, so it reads an empty file instead.
    if (emptyInput >= 0) {
        dup2(emptyInput, STDIN_FILENO);
    }
}

}  // namespace

SignalLatch::SignalLatch() {
    caught = 0;
    emptyInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = Latch;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        struct sigaction current {};
        if (sigaction(kEndingSignals[i], nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            installed_[i] = sigaction(kEndingSignals[i], &action, &previous_[i]) == 0;
        }
    }
}

SignalLatch::~SignalLatch() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        if (installed_[i]) {
            sigaction(kEndingSignals[i], &previous_[i], nullptr);
        }
    }
    if (emptyInput >= 0) {
        close(emptyInput);
        emptyInput = -1;
    }
}

int SignalLatch::Caught() const {
    return caught;
}

}  // namespace quinterra
