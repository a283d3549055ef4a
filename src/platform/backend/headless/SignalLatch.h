#pragma once

#include <signal.h>

namespace quinterra {

// While it lives, SIGTERM, SIGINT and SIGHUP no longer end the process: the first one is kept
// for the program to act on where it next looks, and a read of standard input waiting for a line
// (or about to) ends as at the end of the input, so that a program waiting for its next command
// goes on to close. A signal that the process was started ignoring (nohup) stays ignored.
class SignalLatch {
public:
    SignalLatch();
    // The signals take their earlier effect again.
    ~SignalLatch();
    SignalLatch(const SignalLatch&) = delete;
    SignalLatch& operator=(const SignalLatch&) = delete;

    // The first signal that came, or 0.
    int Caught() const;

private:
    struct sigaction previous_[3]{};
    bool installed_[3]{};
};

}  // namespace quinterra
