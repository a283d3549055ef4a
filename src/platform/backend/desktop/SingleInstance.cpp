#include "platform/backend/desktop/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace quinterra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kRaiseRequest = 'R';
constexpr char kRaised = 'A';
// Peers that have connected but not spoken yet; beyond this many the oldest is dropped, so that a
// crowd of silent clients cannot keep a real request out.
constexpr std::size_t kMaxWaitingPeers = 16;
constexpr int kListenBacklog = 16;
// Between two attempts to reach an instance that is starting, ending or has a full backlog.
constexpr std::chrono::milliseconds kRetryPause{20};

struct WaitingPeer {
    int fd;
    Clock::time_point deadline;
};

enum class Exchange { Answered, TryAgain, NoAnswer };

std::string DefaultDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        return std::string(runtime) + "/quinterra";
    }
    return "/tmp/quinterra-" + std::to_string(getuid());
}

std::string SystemError(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

std::string OctalMode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The directory must be ours alone: created 0700, or existing as a real directory owned by us
// with no access for others (a shared /tmp must not let another user plant the socket). Answers
// what is wrong with it, or nothing.
std::string PrivateDirectoryProblem(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return SystemError("cannot create " + path);
    }
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return SystemError("cannot examine " + path);
    }
    if (S_ISLNK(info.st_mode)) {
        return path + " is a symbolic link";
    }
    if (!S_ISDIR(info.st_mode)) {
        return path + " is not a directory";
    }
    if (info.st_uid != getuid()) {
        return path + " belongs to another user";
    }
    if ((info.st_mode & 077) != 0) {
        return path + " is open to other users (mode " + OctalMode(info.st_mode) + ")";
    }
    return {};
}

// The lock is a plain file, never reached through a link; O_NONBLOCK so that a FIFO planted in
// its place cannot hold up the open. Answers -1 with the reason when it cannot be had.
int OpenLockFile(const std::string& path, std::string& problem) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        problem = errno == ELOOP    ? path + " is a symbolic link"
                  : errno == EISDIR ? path + " is a directory"
                                    : SystemError("cannot open " + path);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        problem = path + " is not a plain file";
        return -1;
    }
    return fd;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool WaitUntilReadable(int fd, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, MillisecondsUntil(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool PeerIsSameUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == getuid();
}

Exchange Converse(int peer, Clock::time_point deadline) {
    if (!PeerIsSameUser(peer)) {
        return Exchange::NoAnswer;
    }
    // A connection dropped before the answer came means the instance is ending: its lock may be
    // free by the next attempt.
    if (send(peer, &kRaiseRequest, 1, MSG_NOSIGNAL) != 1) {
        return Exchange::TryAgain;
    }
    if (!WaitUntilReadable(peer, deadline)) {
        return Exchange::NoAnswer;
    }
    char answer = 0;
    const auto received = recv(peer, &answer, 1, 0);
    if (received == 1 && answer == kRaised) {
        return Exchange::Answered;
    }
    return received == 0 ? Exchange::TryAgain : Exchange::NoAnswer;
}

// One attempt to deliver the raise request and read the answer before deadline. The socket is
// non-blocking, so a full backlog makes connect fail at once instead of waiting for good.
Exchange RequestRaise(const sockaddr_un& address, Clock::time_point deadline) {
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (peer < 0) {
        return Exchange::NoAnswer;
    }
    Exchange result = Exchange::NoAnswer;
    if (connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        result = Converse(peer, deadline);
    } else if (errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN) {
        result = Exchange::TryAgain;  // not listening yet, or no longer, or its backlog is full
    }
    close(peer);
    return result;
}

void WarnRuleOff(std::ostream& warnings, const std::string& reason) {
    warnings << "quinterra: the single-instance rule is off: " << reason
             << "; another start will open a second window on the same store\n";
}

}  // namespace

SingleInstance::SingleInstance(std::string directory, std::ostream& warnings)
    : directory_(directory.empty() ? DefaultDirectory() : std::move(directory)),
      warnings_(warnings) {}

SingleInstance::~SingleInstance() {
    if (listener_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const auto written = write(stopFds_[1], &stop, 1);
        listener_.join();
    }
    for (int fd : {listenFd_, stopFds_[0], stopFds_[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (lockFd_ >= 0) {
        unlink(SocketPath().c_str());
        close(lockFd_);
    }
}

SingleInstance::Result SingleInstance::Acquire(std::function<void()> onRaise) {
    const std::string lockPath = directory_ + "/quinterra.lock";
    sockaddr_un address{};
    std::string problem = PrivateDirectoryProblem(directory_);
    if (problem.empty() && !SocketAddress(SocketPath(), address)) {
        problem = SocketPath() + " is too long for a socket address";
    }
    const int lockFd = problem.empty() ? OpenLockFile(lockPath, problem) : -1;
    if (lockFd < 0) {
        WarnRuleOff(warnings_, problem);
        return Result::Unavailable;
    }
    // Until the deadline, the holder of the lock may be starting (not listening yet) or ending
    // (the lock about to be free): each round tries the lock again, then the socket.
    const auto deadline = Clock::now() + kAnswerTimeout;
    for (;;) {
        if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
            lockFd_ = lockFd;
            StartListening(address, std::move(onRaise));
            return Result::First;
        }
        if (errno != EWOULDBLOCK) {
            WarnRuleOff(warnings_, SystemError("cannot lock " + lockPath));
            close(lockFd);
            return Result::Unavailable;
        }
        const Exchange exchange = RequestRaise(address, deadline);
        if (exchange != Exchange::TryAgain || Clock::now() + kRetryPause >= deadline) {
            close(lockFd);
            return exchange == Exchange::Answered ? Result::AnotherIsRunning
                                                  : Result::AnotherDoesNotAnswer;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

std::string SingleInstance::SocketPath() const {
    return directory_ + "/quinterra.sock";
}

void SingleInstance::StartListening(const sockaddr_un& address, std::function<void()> onRaise) {
    // The lock is ours, so a socket file left here belongs to a run that has ended.
    unlink(address.sun_path);
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0 ||
        bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, kListenBacklog) != 0 || pipe2(stopFds_, O_CLOEXEC) != 0) {
        // The lock still keeps a second window out; only bringing this one forward is lost.
        warnings_ << "quinterra: " << SystemError("cannot listen on " + SocketPath())
                  << "; another start cannot bring this window forward and will end saying so\n";
        return;
    }
    onRaise_ = std::move(onRaise);
    listener_ = std::thread([this] { Listen(); });
}

// Serves every peer at once, none of them blocking: a peer has kRequestTimeout to send its
// request, and the stop pipe ends the loop whatever the peers do.
void SingleInstance::Listen() {
    std::deque<WaitingPeer> waiting;
    std::vector<pollfd> fds;
    for (;;) {
        fds.assign({{stopFds_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}});
        for (const auto& peer : waiting) {
            fds.push_back({peer.fd, POLLIN, 0});
        }
        // Peers wait in the order they came, so the first one's deadline is the nearest.
        const int timeout = waiting.empty() ? -1 : MillisecondsUntil(waiting.front().deadline);
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
            break;
        }
        if (fds[0].revents != 0) {
            break;
        }
        const auto now = Clock::now();
        std::deque<WaitingPeer> stillWaiting;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if ((fds[i + 2].revents != 0 && TakeRequest(waiting[i].fd)) ||
                waiting[i].deadline <= now) {
                close(waiting[i].fd);
            } else {
                stillWaiting.push_back(waiting[i]);
            }
        }
        waiting.swap(stillWaiting);
        if ((fds[1].revents & POLLIN) == 0) {
            continue;
        }
        // A bounded number per round, so that a flood of peers never keeps the stop waiting.
        for (std::size_t accepted = 0; accepted < kMaxWaitingPeers; ++accepted) {
            const int peer = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (peer < 0) {
                break;
            }
            // Only a process of the same user can reach the private directory; check it anyway.
            if (!PeerIsSameUser(peer) || TakeRequest(peer)) {
                close(peer);
                continue;
            }
            if (waiting.size() == kMaxWaitingPeers) {
                close(waiting.front().fd);
                waiting.pop_front();
            }
            waiting.push_back({peer, Clock::now() + kRequestTimeout});
        }
    }
    for (const auto& peer : waiting) {
        close(peer.fd);
    }
}

bool SingleInstance::TakeRequest(int peer) {
    char request = 0;
    const auto received = recv(peer, &request, 1, MSG_DONTWAIT);
    if (received < 0 && (errno == EAGAIN || errno == EINTR)) {
        return false;
    }
    if (received == 1 && request == kRaiseRequest) {
        if (onRaise_) {
            onRaise_();
        }
        [[maybe_unused]] const auto sent = send(peer, &kRaised, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    return true;
}

}  // namespace quinterra
