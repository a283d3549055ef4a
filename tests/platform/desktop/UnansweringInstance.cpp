/*
 * Takes the lock, binds and listens on the socket, then keeps both descriptors open until
 * destruction, with no call to accept in between. FillBacklog stores the clients it connects, so
 * that they stay queued until the destructor closes them.
 */
#include "UnansweringInstance.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quinterra {
namespace {

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

}  // namespace

UnansweringInstance::UnansweringInstance(const std::string& directory)
    : socketPath_(directory + "/quinterra.sock") {
    mkdir(directory.c_str(), 0700);
    lockFd_ = open((directory + "/quinterra.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(flock(lockFd_, LOCK_EX | LOCK_NB), 0);
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(socketPath_);
    EXPECT_EQ(bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listenFd_, 1), 0);
}

UnansweringInstance::~UnansweringInstance() {
    for (int client : clients_) {
        close(client);
    }
    // The socket file goes before the lock does, so whoever takes the lock next cannot have its
    // own new socket file removed here.
    unlink(socketPath_.c_str());
    close(listenFd_);
    close(lockFd_);
}

void UnansweringInstance::FillBacklog() {
    const sockaddr_un address = AddressOf(socketPath_);
    for (;;) {
        // Without SOCK_NONBLOCK, connect would wait for room in a full queue; with it, the call
        // fails with EAGAIN, which ends the loop.
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(client, 0);
        if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ASSERT_EQ(errno, EAGAIN);
            close(client);
            return;
        }
        clients_.push_back(client);
    }
}

}  // namespace quinterra
