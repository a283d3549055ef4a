/*
 * Checks how several SingleInstance objects on one directory agree on who is first. The first to
 * call Acquire holds the place until it is destroyed; a later one learns that another is running,
 * and the first one's callback is called. The fixture supplies a path whose parent exists but
 * which itself does not, so Acquire has to create the directory.
 */
#include "platform/backend/sdl/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

namespace quinterra {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quinterra-instance-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        parent_ = pattern;
        directory_ = parent_ + "/quinterra";
    }
    void TearDown() override { std::filesystem::remove_all(parent_); }

    std::string parent_;
    std::string directory_;
};

TEST_F(SingleInstanceTest, ALaterStartFindsTheFirstAndAsksItToComeForward) {
    // The callback may run on another thread, so the counter is guarded. These variables are
    // declared before the instance and therefore outlive it and its callback.
    std::mutex mutex;
    std::condition_variable raised;
    int raises = 0;
    SingleInstance first(directory_);
    ASSERT_EQ(first.Acquire([&] {
        std::lock_guard lock(mutex);
        ++raises;
        raised.notify_all();
    }),
              SingleInstance::Result::First);

    SingleInstance second(directory_);
    EXPECT_EQ(second.Acquire([] {}), SingleInstance::Result::AnotherIsRunning);

    std::unique_lock lock(mutex);
    // The predicate is tested before waiting, so a call that arrived earlier is not missed; five
    // seconds bound the wait if none comes.
    EXPECT_TRUE(raised.wait_for(lock, std::chrono::seconds(5), [&] { return raises == 1; }));
    struct stat info {};
    ASSERT_EQ(stat(directory_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, TheNextStartAfterTheFirstEndedRunsAsTheFirst) {
    {
        // Leaving this scope destroys the first instance, which has to free the place for the
        // next.
        SingleInstance first(directory_);
        ASSERT_EQ(first.Acquire([] {}), SingleInstance::Result::First);
    }
    SingleInstance next(directory_);
    EXPECT_EQ(next.Acquire([] {}), SingleInstance::Result::First);
}

TEST_F(SingleInstanceTest, ADirectoryOthersCanReachIsNotUsed) {
    ASSERT_EQ(mkdir(directory_.c_str(), 0777), 0);
    // mkdir's mode is reduced by the umask, for example 0777 to 0755 with 022, so chmod sets the
    // open mode for certain.
    ASSERT_EQ(chmod(directory_.c_str(), 0777), 0);
    SingleInstance instance(directory_);
    EXPECT_EQ(instance.Acquire([] {}), SingleInstance::Result::Unavailable);
    // Refusal has to come before a lock file is created in the directory.
    EXPECT_FALSE(std::filesystem::exists(directory_ + "/quinterra.lock"));
}

}  // namespace
}  // namespace quinterra
