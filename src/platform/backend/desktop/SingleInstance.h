#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <thread>

struct sockaddr_un;

namespace quinterra {

// One running program per user. The first instance holds a lock file and listens on a local
// socket, both in the user's private runtime directory; a later start finds the lock taken, asks
// the running instance to come to the front through the socket, waits for its answer, and ends.
class SingleInstance {
public:
    // How long a later start waits, from connecting to the answer, for the running instance.
    static constexpr std::chrono::milliseconds kAnswerTimeout{2000};
    // How long the running instance waits for the request of a peer that has connected.
    static constexpr std::chrono::milliseconds kRequestTimeout{500};

    // directory: where the lock and the socket live; empty picks $XDG_RUNTIME_DIR/quinterra, or
    // a private /tmp/quinterra-UID when the runtime directory is not set. warnings: where the
    // instance says, once, that the rule cannot hold or that it cannot be brought forward.
    SingleInstance(std::string directory, std::ostream& warnings);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Result { First, AnotherIsRunning, AnotherDoesNotAnswer, Unavailable };

    // First: this process holds the lock and onRaise is called (from a listener thread) whenever
    // a later start asks to be brought forward. AnotherIsRunning: the running instance has
    // answered that it comes forward. AnotherDoesNotAnswer: another process holds the lock but
    // gave no answer within kAnswerTimeout. Unavailable: the lock cannot be had safely (the
    // reason is on warnings); the program runs without the single-instance rule.
    Result Acquire(std::function<void()> onRaise);

    const std::string& Directory() const { return directory_; }

private:
    std::string SocketPath() const;
    void StartListening(const sockaddr_un& address, std::function<void()> onRaise);
    void Listen();
    // Reads the peer's request without waiting and answers it; false while it has sent nothing.
    bool TakeRequest(int peer);

    std::string directory_;
    std::ostream& warnings_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int stopFds_[2] = {-1, -1};
    std::function<void()> onRaise_;
    std::thread listener_;
};

}  // namespace quinterra
