/*
 * Tests the rule that one instance runs per directory, using real locks and Unix sockets in a
 * temporary folder. The first to Acquire holds the lock and listens on a socket; a later one asks
 * it through that socket to come forward and learns whether it was answered. The tests also put
 * silent or vanishing clients, a lock holder that never answers and unusable directories in the
 * way. Time limits matter throughout, so waits are measured and a destruction that could hang runs
 * on its own thread.
 */
#include "UnansweringInstance.h"
#include "platform/backend/desktop/SingleInstance.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quinterra {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Generous for a loaded two-core machine, yet far from both "never" and the start's timeout.
constexpr milliseconds kPromptly{1500};

// Measures on the steady clock, which changes to the system time do not move.
template <typename Work>
milliseconds TimeOf(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// Destroys instance on a thread of its own, so that a destruction that hangs fails the test
// instead of hanging it; answers whether it ended within bound.
bool DestroyedWithin(std::unique_ptr<SingleInstance> instance, milliseconds bound) {
    // The promise is shared because the detached thread may outlive this call when the destruction
    // hangs; a local one would be gone by the time it is set.
    auto destroyed = std::make_shared<std::promise<void>>();
    auto finished = destroyed->get_future();
    std::thread([instance = std::move(instance), destroyed]() mutable {
        instance.reset();
        destroyed->set_value();
    }).detach();
    // A future taken from a promise does not wait in its destructor, as one from std::async would,
    // so a hang really ends here as false.
    return finished.wait_for(bound) == std::future_status::ready;
}

// A client that connects and then says nothing; -1 when the connection is refused.
int ConnectSilently(const std::string& socketPath) {
    // Non-blocking, so that connecting to a listener with a full backlog fails at once instead of
    // waiting for room.
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed and one byte less than the array is copied, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        return -1;
    }
    return client;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quinterra-instance-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        parent_ = pattern;
        // Only named, not created: the tests leave that to Acquire or build something unsuitable
        // there themselves.
        directory_ = parent_ + "/quinterra";
        socketPath_ = directory_ + "/quinterra.sock";
    }
    void TearDown() override {
        // Runs after the test body, so these connections stay open while the instances local to
        // the body are destroyed.
        for (int client : clients_) {
            close(client);
        }
        std::filesystem::remove_all(parent_);
    }

    std::string parent_;
    std::string directory_;
    std::string socketPath_;
    std::ostringstream warnings_;
    std::vector<int> clients_;
};

TEST_F(SingleInstanceTest, ALaterStartFindsTheFirstAndAsksItToComeForward) {
    std::atomic<int> raises = 0;
    SingleInstance first(directory_, warnings_);
    ASSERT_EQ(first.Acquire([&] { ++raises; }), SingleInstance::Result::First);

    SingleInstance second(directory_, warnings_);
    EXPECT_EQ(second.Acquire([] {}), SingleInstance::Result::AnotherIsRunning);
    // The answer comes after the raise, so it has already happened.
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(warnings_.str(), "");
    struct stat info {};
    ASSERT_EQ(stat(directory_.c_str(), &info), 0);
    // The mask keeps the permission bits alone. The directory did not exist before, so 0700 is the
    // mode Acquire gave it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, TheNextStartAfterTheFirstEndedRunsAsTheFirst) {
    {
        // The inner scope ends the first instance, which must give up its lock before the next one
        // asks.
        SingleInstance first(directory_, warnings_);
        ASSERT_EQ(first.Acquire([] {}), SingleInstance::Result::First);
    }
    SingleInstance next(directory_, warnings_);
    EXPECT_EQ(next.Acquire([] {}), SingleInstance::Result::First);
}

struct Peers {
    const char* name;
    int silentClients;  // connected before the second start and kept open through it
    int clientsThatCloseAtOnce;
};

// GoogleTest finds this by argument-dependent lookup and prints the name rather than the raw bytes
// of the struct.
void PrintTo(const Peers& peers, std::ostream* out) {
    *out << peers.name;
}

class SingleInstancePeersTest : public SingleInstanceTest,
                                public ::testing::WithParamInterface<Peers> {};

TEST_P(SingleInstancePeersTest, TheNextStartIsAnsweredAndTheEndIsPrompt) {
    std::atomic<int> raises = 0;
    auto first = std::make_unique<SingleInstance>(directory_, warnings_);
    ASSERT_EQ(first->Acquire([&] { ++raises; }), SingleInstance::Result::First);
    for (int i = 0; i < GetParam().clientsThatCloseAtOnce; ++i) {
        const int client = ConnectSilently(socketPath_);
        ASSERT_GE(client, 0);
        // The listener is left with a connection that may already have ended when it gets to it,
        // and must go on serving others.
        close(client);
    }
    for (int i = 0; i < GetParam().silentClients; ++i) {
        // A full backlog may refuse some; the listener must come through all the same.
        if (const int client = ConnectSilently(socketPath_); client >= 0) {
            clients_.push_back(client);
        }
    }
    // If every silent client had been refused, the case would test nothing, so at least one must
    // have connected.
    ASSERT_FALSE(GetParam().silentClients > 0 && clients_.empty());

    SingleInstance second(directory_, warnings_);
    SingleInstance::Result result{};
    const auto asking = TimeOf([&] { result = second.Acquire([] {}); });
    EXPECT_EQ(result, SingleInstance::Result::AnotherIsRunning);
    EXPECT_LT(asking, kPromptly);
    // Exactly one raise: the clients that said nothing must not have counted as requests.
    EXPECT_EQ(raises, 1);

    // The silent clients are still connected here, so the destruction must not wait for them to
    // speak or leave.
    EXPECT_TRUE(DestroyedWithin(std::move(first), kPromptly));
    EXPECT_EQ(warnings_.str(), "");
}

// Two hundred silent clients are meant to overfill the queue of waiting connections, which the
// second start must get through as well.
INSTANTIATE_TEST_SUITE_P(Peers, SingleInstancePeersTest,
                         ::testing::Values(Peers{"SilentClient", 1, 0},
                                           Peers{"ClientsThatCloseAtOnce", 0, 3},
                                           Peers{"FullBacklog", 200, 0}),
                         [](const ::testing::TestParamInfo<Peers>& peers) {
                             return std::string(peers.param.name);
                         });

TEST_F(SingleInstanceTest, APeerThatSaysNothingIsDroppedAfterTheRequestTimeout) {
    auto first = std::make_unique<SingleInstance>(directory_, warnings_);
    ASSERT_EQ(first->Acquire([] {}), SingleInstance::Result::First);
    const int client = ConnectSilently(socketPath_);
    EXPECT_GE(client, 0);
    clients_.push_back(client);

    // A connection closed by the other side becomes readable, so poll wakes when the client is
    // dropped. Its limit lies kPromptly beyond the request timeout, so a listener that never drops
    // it cannot hang the test.
    pollfd entry{client, POLLIN, 0};
    const auto waited = TimeOf([&] {
        poll(&entry, 1, static_cast<int>((SingleInstance::kRequestTimeout + kPromptly).count()));
    });
    char byte = 0;
    // Zero bytes mean that the other side closed; on a connection still open, recv would return -1
    // because nothing is waiting.
    EXPECT_EQ(recv(client, &byte, 1, MSG_DONTWAIT), 0) << "the peer was not dropped";
    // The lower bound shows that the client was given time to speak and not dropped at once; half
    // the timeout leaves room for imprecise timing.
    EXPECT_GE(waited, SingleInstance::kRequestTimeout / 2);
    EXPECT_TRUE(DestroyedWithin(std::move(first), kPromptly));
}

TEST_F(SingleInstanceTest, ALockHolderThatDoesNotAnswerIsNotReportedAsRaised) {
    UnansweringInstance hung(directory_);
    // With the backlog full, the second start may not even get a connection, and must still give
    // up in time.
    hung.FillBacklog();

    SingleInstance second(directory_, warnings_);
    SingleInstance::Result result{};
    const auto asking = TimeOf([&] { result = second.Acquire([] {}); });
    EXPECT_EQ(result, SingleInstance::Result::AnotherDoesNotAnswer);
    // Giving up early would mean that the wait was cut short, so the full answer timeout is
    // required, less 100 ms of tolerance.
    EXPECT_GE(asking, SingleInstance::kAnswerTimeout - milliseconds(100));
    EXPECT_LT(asking, SingleInstance::kAnswerTimeout + kPromptly);
    EXPECT_EQ(warnings_.str(), "");
}

TEST_F(SingleInstanceTest, WithoutItsSocketTheFirstStillHoldsTheLockAndSaysItCannotBeRaised) {
    ASSERT_EQ(mkdir(directory_.c_str(), 0700), 0);
    // A directory in the socket's place makes bind fail, and unlink cannot clear it away.
    ASSERT_EQ(mkdir(socketPath_.c_str(), 0700), 0);
    SingleInstance first(directory_, warnings_);
    EXPECT_EQ(first.Acquire([] {}), SingleInstance::Result::First);

    // An flock lock belongs to the open file description, so this separate open conflicts with the
    // instance's lock even within one process.
    const int lock = open((directory_ + "/quinterra.lock").c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(flock(lock, LOCK_EX | LOCK_NB), 0);
    close(lock);
    const std::string warning = warnings_.str();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(warning.rfind("quinterra: cannot listen on " + socketPath_, 0), 0u) << warning;
    EXPECT_NE(warning.find("cannot bring this window forward"), std::string::npos) << warning;
    // One newline means that the trouble was reported in a single line.
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
}

// One way to make the directory or the lock unusable, with the path and reason the warning must
// give for it.
struct BadPlace {
    const char* name;
    // Makes the trouble, given the instance's directory.
    std::function<void(const std::string&)> make;
    const char* path;  // the path the warning names, relative to the directory; "" for itself
    const char* reason;
};

void PrintTo(const BadPlace& place, std::ostream* out) {
    *out << place.name;
}

class SingleInstanceBadPlaceTest : public SingleInstanceTest,
                                   public ::testing::WithParamInterface<BadPlace> {};

std::vector<std::filesystem::path> EverythingIn(const std::string& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    // Sorted for the same reason as any listing: the iterator's order is unspecified, and two
    // listings are compared.
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_P(SingleInstanceBadPlaceTest, TheRuleIsOffAndTheWarningSaysWhyOnce) {
    GetParam().make(directory_);
    // Taken after the trouble was made, so a lock, socket or directory that Acquire adds anywhere
    // under the parent shows as a difference.
    const auto before = EverythingIn(parent_);
    SingleInstance instance(directory_, warnings_);
    EXPECT_EQ(instance.Acquire([] {}), SingleInstance::Result::Unavailable);
    EXPECT_EQ(EverythingIn(parent_), before) << "something was made in the bad place";

    // For a bad lock this is the directory followed by /quinterra.lock; with an empty path it is
    // the directory itself.
    const std::string path = directory_ + GetParam().path;
    EXPECT_EQ(warnings_.str(), "quinterra: the single-instance rule is off: " + path + " " +
                                   GetParam().reason +
                                   "; another start will open a second window on the same store\n");
}

void MakeDirectory(const std::string& path, mode_t mode) {
    ASSERT_EQ(mkdir(path.c_str(), mode), 0);
    // mkdir applies the umask, so 0777 would become 0755 under umask 022; chmod sets the exact
    // mode.
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SingleInstanceBadPlaceTest,
    ::testing::Values(BadPlace{"DirectoryOpenToOthers",
                               [](const std::string& d) { MakeDirectory(d, 0777); }, "",
                               "is open to other users (mode 0777)"},
                      BadPlace{"DirectoryIsASymbolicLink",
                               [](const std::string& d) {
                                   // The target itself has the accepted mode 0700, so the link is
                                   // the only thing wrong.
                                   MakeDirectory(d + "-target", 0700);
                                   ASSERT_EQ(symlink((d + "-target").c_str(), d.c_str()), 0);
                               },
                               "", "is a symbolic link"},
                      BadPlace{"DirectoryIsAPlainFile",
                               [](const std::string& d) {
                                   const int file =
                                       open(d.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
                                   ASSERT_GE(file, 0);
                                   close(file);
                               },
                               "", "is not a directory"},
                      BadPlace{"LockIsADirectory",
                               [](const std::string& d) {
                                   MakeDirectory(d, 0700);
                                   MakeDirectory(d + "/quinterra.lock", 0700);
                               },
                               "/quinterra.lock", "is a directory"},
                      BadPlace{"LockIsASymbolicLink",
                               [](const std::string& d) {
                                   MakeDirectory(d, 0700);
                                   // The link dangles: an open that followed it and created the
                                   // file would leave elsewhere in the directory, which the
                                   // listing would reveal.
                                   ASSERT_EQ(symlink("elsewhere", (d + "/quinterra.lock").c_str()),
                                             0);
                               },
                               "/quinterra.lock", "is a symbolic link"},
                      BadPlace{"LockIsAFifo",
                               [](const std::string& d) {
                                   MakeDirectory(d, 0700);
                                   // Opening a fifo for reading or writing alone can wait for a
                                   // peer that never comes, so this case also needs Acquire to
                                   // return.
                                   ASSERT_EQ(mkfifo((d + "/quinterra.lock").c_str(), 0600), 0);
                               },
                               "/quinterra.lock", "is not a plain file"}),
    [](const ::testing::TestParamInfo<BadPlace>& place) { return std::string(place.param.name); });

}  // namespace
}  // namespace quinterra
