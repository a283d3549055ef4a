#pragma once

#include <string>
#include <vector>

namespace quinterra {

// The part of a running program that has hung, played inside a test: it holds the lock and
// listens on the socket of directory, but never accepts a connection, so nobody gets an answer.
class UnansweringInstance {
public:
    explicit UnansweringInstance(const std::string& directory);
    ~UnansweringInstance();
    UnansweringInstance(const UnansweringInstance&) = delete;
    UnansweringInstance& operator=(const UnansweringInstance&) = delete;

    // Connects silent clients until the socket's backlog takes no more, so that the next
    // connect cannot even be queued.
    void FillBacklog();

private:
    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::vector<int> clients_;
};

}  // namespace quinterra
