/*
 * Holds an flock on a file to mark the running instance, and uses a Unix socket beside it to pass
 * on raise requests. Acquire vets the directory and tries the lock: a start that finds it taken
 * sends one byte and gives up, while the winner binds the socket and starts a thread in Listen.
 * The destructor stops that thread through a pipe before it closes any descriptor, and gives up
 * the lock last.
 */
#include "platform/backend/sdl/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quinterra {
namespace {

constexpr char kRaiseRequest = 'R';

std::string DefaultDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        return std::string(runtime) + "/quinterra";
    }
    return "/tmp/quinterra-" + std::to_string(getuid());
}

// The directory must be ours alone: created 0700, or existing as a real directory owned by us
// with no access for others (a shared /tmp must not let another user plant the socket).
bool EnsurePrivateDirectory(const std::string& path) {
    // An existing path is no failure yet; the checks below decide whether it will do.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a directory fails S_ISDIR.
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        return false;
    }
    // Any group or other bit refuses the directory: 0700 leaves 0 and passes, 0755 leaves 055 and
    // fails.
    return (info.st_mode & 077) == 0;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too, so a path exactly as long as sun_path is refused.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

SingleInstance::SingleInstance(std::string directory)
    : directory_(directory.empty() ? DefaultDirectory() : std::move(directory)) {}

SingleInstance::~SingleInstance() {
    if (listener_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const auto written = write(wakeFds_[1], &stop, 1);
        listener_.join();
    }
    // An Acquire that stopped partway leaves some of these at -1.
    for (int fd : {listenFd_, wakeFds_[0], wakeFds_[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (lockFd_ >= 0) {
        // The socket file goes while the lock is still held; after the release it could already be
        // the next instance's.
        unlink((directory_ + "/quinterra.sock").c_str());
        close(lockFd_);
    }
}

SingleInstance::Result SingleInstance::Acquire(std::function<void()> onRaise) {
    if (!EnsurePrivateDirectory(directory_)) {
        return Result::Unavailable;
    }
    const std::string lockPath = directory_ + "/quinterra.lock";
    const std::string socketPath = directory_ + "/quinterra.sock";
    sockaddr_un address{};
    if (!SocketAddress(socketPath, address)) {
        return Result::Unavailable;
    }
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Result::Unavailable;
    }
    // The kernel drops the lock when its holder ends, even by a crash, so a leftover lock file
    // blocks nobody.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (peer >= 0) {
            if (connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                [[maybe_unused]] const auto written = write(peer, &kRaiseRequest, 1);
            }
            close(peer);
        }
        return Result::AnotherIsRunning;
    }
    lockFd_ = fd;
    // The lock is ours, so a socket file left here belongs to a run that has ended.
    unlink(socketPath.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 ||
        bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, 4) != 0 || pipe2(wakeFds_, O_CLOEXEC) != 0) {
        return Result::First;  // the rule still holds through the lock; only raising is lost
    }
    // Set before the thread starts, so Listen can read it without a mutex.
    onRaise_ = std::move(onRaise);
    listener_ = std::thread([this] { Listen(); });
    return Result::First;
}

void SingleInstance::Listen() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The pipe is looked at before the socket, so a stop wins over connections still waiting.
        if (fds[1].revents != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        const int peer = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            continue;
        }
        // Only a process of the same user can reach the private directory; check it anyway.
        ucred credentials{};
        socklen_t length = sizeof credentials;
        char request = 0;
        if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
            credentials.uid == getuid() && read(peer, &request, 1) == 1 &&
            request == kRaiseRequest && onRaise_) {
            onRaise_();
        }
        close(peer);
    }
}

}  // namespace quinterra
