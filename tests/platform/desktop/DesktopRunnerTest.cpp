/*
 * Drives RunDesktop through the starts that end early: another instance answers, another holds the
 * lock in silence, or preparation fails. The fixture gives each test its own instance directory
 * and captures both standard streams, and its two flags record how far a start got.
 */
#include "UnansweringInstance.h"
#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/desktop/SingleInstance.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <stdlib.h>
#include <string>

namespace quinterra {
namespace {

// Only the starts that end before a window opens: these need no display.
class DesktopRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quinterra-runner-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        parent_ = pattern;
        options_.instanceDirectory = parent_ + "/quinterra";
        // The streams are shared by the whole process, so the old buffers are kept and TearDown
        // puts them back before out_ and err_ are destroyed.
        savedOut_ = std::cout.rdbuf(out_.rdbuf());
        savedErr_ = std::cerr.rdbuf(err_.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(savedOut_);
        std::cerr.rdbuf(savedErr_);
        std::filesystem::remove_all(parent_);
    }

    int Run(const std::function<bool()>& prepare) {
        return RunDesktop(options_, prepare,
                          [&] {
                              // Stands in for opening the window; a start that ends early must
                              // leave ran_ false.
                              ran_ = true;
                              return 0;
                          },
                          {});
    }
    int Run() {
        return Run([&] {
            prepared_ = true;
            return true;
        });
    }

    std::string parent_;
    DesktopOptions options_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* savedOut_ = nullptr;
    std::streambuf* savedErr_ = nullptr;
    bool prepared_ = false;
    bool ran_ = false;
};

TEST_F(DesktopRunnerTest, ASecondStartThatIsAnsweredSaysTheWindowCameForwardAndEndsWithZero) {
    // This thread is busy inside Run when the request is served, so the callback comes from
    // another thread and the counter is atomic.
    std::atomic<int> raises = 0;
    std::ostringstream warnings;
    SingleInstance first(options_.instanceDirectory, warnings);
    ASSERT_EQ(first.Acquire([&] { ++raises; }), SingleInstance::Result::First);

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(out_.str(),
              "Quinterra is already running; its window has been brought to the front.\n");
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(raises, 1);
    EXPECT_FALSE(prepared_);
    EXPECT_FALSE(ran_);
}

TEST_F(DesktopRunnerTest, ASecondStartThatGetsNoAnswerSaysSoAndEndsWithItsOwnCode) {
    // Holds the lock for the rest of the test, so Run can neither become the first instance nor
    // get an answer.
    UnansweringInstance hung(options_.instanceDirectory);

    EXPECT_EQ(Run(), kExitRunningInstanceDoesNotAnswer);
    EXPECT_EQ(out_.str(), "") << "a request nobody answered was reported as delivered";
    EXPECT_EQ(err_.str(), "quinterra: another Quinterra holds the lock in " +
                              options_.instanceDirectory + " but does not answer\n");
    EXPECT_FALSE(prepared_);
    EXPECT_FALSE(ran_);
}

TEST_F(DesktopRunnerTest, PreparationComesAfterTheClaimAndItsFailureEndsTheStartWithOne) {
    // Starts as First, the value the check below rejects, so a preparation that was never called
    // cannot pass.
    SingleInstance::Result seenByAnotherStart = SingleInstance::Result::First;
    std::ostringstream warnings;
    const int exitCode = Run([&] {
        // Runs inside the preparation: a second claim on the same directory is turned away only if
        // Run has made its own claim by then.
        SingleInstance another(options_.instanceDirectory, warnings);
        seenByAnotherStart = another.Acquire([] {});
        return false;
    });

    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(seenByAnotherStart, SingleInstance::Result::AnotherIsRunning);
    EXPECT_FALSE(ran_);
}

}  // namespace
}  // namespace quinterra
