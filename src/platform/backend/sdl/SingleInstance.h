#pragma once

#include <functional>
#include <string>
#include <thread>

namespace quinterra {

// One running program per user. The first instance holds a lock file and listens on a local
// socket, both in the user's private runtime directory; a later start finds the lock taken, asks
// the running instance to come to the front through the socket, and ends.
class SingleInstance {
public:
    // directory: where the lock and the socket live; empty picks $XDG_RUNTIME_DIR/quinterra, or
    // a private /tmp/quinterra-UID when the runtime directory is not set.
    explicit SingleInstance(std::string directory = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Result { First, AnotherIsRunning, Unavailable };

    // First: this process holds the lock and onRaise is called (from a listener thread) whenever
    // a later start asks to be brought forward. AnotherIsRunning: the running instance has been
    // asked to come forward. Unavailable: no private directory could be had; the program runs
    // without the single-instance rule.
    Result Acquire(std::function<void()> onRaise);

    const std::string& Directory() const { return directory_; }

private:
    void Listen();

    std::string directory_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::function<void()> onRaise_;
    std::thread listener_;
};

}  // namespace quinterra
