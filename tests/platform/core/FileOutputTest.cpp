/*
 * Runs SaveFile against real files, links, pipes and devices and checks what is left on disk. Most
 * tests prepare a path in a temporary directory, save kNew to it, then compare the returned error,
 * the content and, where a stray file could appear, the names in the folder. Regular files are
 * expected to be replaced, links to be followed, and pipes and devices to be written in place. An
 * empty std::error_code converts to false, so ASSERT_FALSE on SaveFile means that it succeeded.
 */
#include "../registry/TempDirectory.h"
#include "platform/FileOutput.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quinterra {
namespace {

namespace fs = std::filesystem;

// The two texts differ in length as well as content, 22 bytes against 66, so a new text cut short
// or laid over the old one matches neither.
const std::string kOld = "REGEDIT4\n\nold records\n";
const std::string kNew =
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Test]\n\"Wins\"=dword:0000002a\n";

// The names in a folder, so that a test sees a temporary file left behind.
std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator yields entries in no specified order, so they are sorted to make two
    // listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

fs::perms Permissions(const fs::path& file) {
    return fs::status(file).permissions();
}

TEST(FileOutputTest, RegularFileIsReplacedKeepingItsPermissions) {
    TempDirectory directory;
    const fs::path file = directory.Path() / "records.reg";
    WriteFile(file, kOld);
    // Mode 0640 is neither the 0600 of a typical temporary file nor the 0644 a new file gets under
    // umask 022, so a replacement that did not take over the old mode would show here.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_FALSE(SaveFile(file, kNew));

    EXPECT_EQ(ReadFile(file), kNew);
    EXPECT_EQ(Permissions(file),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"records.reg"});
}

TEST(FileOutputTest, MissingFileIsCreated) {
    TempDirectory directory;
    const fs::path file = directory.Path() / "records.reg";

    ASSERT_FALSE(SaveFile(file, kNew));

    EXPECT_EQ(ReadFile(file), kNew);
    EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"records.reg"});
}

// The write fails half-way in a child process whose file size limit is below the new content.
TEST(FileOutputTest, FailedWriteLeavesTheOldContentAndNoTemporaryFile) {
    TempDirectory directory;
    const fs::path file = directory.Path() / "records.reg";
    WriteFile(file, kOld);

    // The size limit and the ignored signal belong to a process, so they are set in a child and
    // the test runner keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is in bytes: of the 66 in kNew at most 16 reach the file before a write fails.
        // SIGXFSZ would end the process by default; ignored, it lets the write return the error
        // instead.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A failed expectation in the child would not reach the parent, so the result travels as
        // the exit code. Leaving by _exit runs no destructors or exit handlers, so the child's
        // copy of directory does not touch the folder the parent still examines.
        const std::error_code error = SaveFile(file, kNew);
        ::_exit(error == std::errc::file_too_large ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // WEXITSTATUS means something only after a normal exit; a child ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with 'File too large'";
    EXPECT_EQ(ReadFile(file), kOld);
    EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"records.reg"});
}

// A backup kept elsewhere, reached through links: the target is replaced, the links stay.
TEST(FileOutputTest, LinksAreFollowedToTheirTargetWhichIsReplacedInItsOwnFolder) {
    TempDirectory directory;
    const fs::path backups = directory.Path() / "backups";
    const fs::path home = directory.Path() / "home";
    fs::create_directories(backups);
    fs::create_directories(home / "links");
    const fs::path target = backups / "records.reg";
    WriteFile(target, kOld);
    // A chain of two: an absolute link to a relative one.
    fs::create_symlink("../../backups/records.reg", home / "links" / "relative.reg");
    // home/records.reg leads to home/links/relative.reg, whose text is resolved from home/links:
    // two folders up and into backups. Resolving it from home or from the working directory would
    // miss the target.
    fs::create_symlink(home / "links" / "relative.reg", home / "records.reg");

    // The first round follows one link, the second two. The link's own path is added to the text,
    // so the second round cannot pass on what the first one wrote.
    for (const fs::path& link : {home / "links" / "relative.reg", home / "records.reg"}) {
        SCOPED_TRACE(link);
        const std::string text = kNew + link.string();

        ASSERT_FALSE(SaveFile(link, text));

        EXPECT_EQ(ReadFile(target), text);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(Names(backups), std::vector<std::string>{"records.reg"});
        // A temporary file belongs beside the target, so none may be left beside the link either.
        EXPECT_EQ(Names(home / "links"), std::vector<std::string>{"relative.reg"});
    }
    EXPECT_EQ(fs::read_symlink(home / "records.reg"), home / "links" / "relative.reg");
}

TEST(FileOutputTest, DanglingLinkCreatesTheFileItNames) {
    TempDirectory directory;
    const fs::path link = directory.Path() / "records.reg";
    // The link's text is relative, so the new file must appear in the link's folder, whatever the
    // working directory is.
    fs::create_symlink("new.reg", link);

    ASSERT_FALSE(SaveFile(link, kNew));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(directory.Path() / "new.reg"), kNew);
}

TEST(FileOutputTest, FifoIsWrittenInPlace) {
    TempDirectory directory;
    const fs::path fifo = directory.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a fifo for reading waits for a writer and the other way round, so the reader needs a
    // thread of its own.
    std::thread reader([&] { received = ReadFile(fifo); });

    const std::error_code error = SaveFile(fifo, kNew);
    // The join comes before the checks because the reader fills received, and a thread still
    // joinable when destroyed would terminate the program.
    reader.join();

    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// /dev/stdout is a link to /proc/self/fd/1, whose text for a pipe is no path at all.
TEST(FileOutputTest, OpenFileNamedThroughProcIsWrittenInPlace) {
    for (const std::string folder : {"/proc/self/fd/", "/dev/fd/"}) {
        SCOPED_TRACE(folder);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);

        // The 66 bytes fit into the pipe's buffer, so the save can finish before anything is read
        // and no reader thread is needed.
        const std::error_code error = SaveFile(folder + std::to_string(ends[1]), kNew);
        ::close(ends[1]);
        // One byte more than expected is asked for, so surplus output would show. With the write
        // end already closed, reading an empty pipe returns 0 instead of waiting.
        std::string received(kNew.size() + 1, '\0');
        const ssize_t count = ::read(ends[0], received.data(), received.size());
        ::close(ends[0]);

        EXPECT_FALSE(error) << error.message();
        ASSERT_GE(count, 0);
        received.resize(static_cast<std::size_t>(count));
        EXPECT_EQ(received, kNew);
    }
}

struct FailureCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    std::string name;
    // Answers the path to write, prepared in the given folder.
    std::function<fs::path(const fs::path&)> prepare;
    std::errc error;
};

class FileOutputFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FileOutputFailureTest, IsReported) {
    TempDirectory directory;
    const fs::path path = GetParam().prepare(directory.Path());
    // Taken after prepare, so that what the case itself made is not mistaken for something
    // SaveFile left.
    const auto before = Names(directory.Path());

    EXPECT_EQ(SaveFile(path, kNew), GetParam().error);

    EXPECT_EQ(Names(directory.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileOutputFailureTest,
    ::testing::Values(FailureCase{"FullDeviceThroughALink",
                                  [](const fs::path& folder) {
                                      // Writes to /dev/full fail with ENOSPC. Going through a link
                                      // in the temporary folder also shows whether anything was
                                      // left beside that link.
                                      fs::create_symlink("/dev/full", folder / "full");
                                      return folder / "full";
                                  },
                                  std::errc::no_space_on_device},
                      FailureCase{
                          "MissingFolder",
                          [](const fs::path& folder) { return folder / "missing" / "records.reg"; },
                          std::errc::no_such_file_or_directory},
                      FailureCase{"Folder",
                                  [](const fs::path& folder) {
                                      fs::create_directory(folder / "records.reg");
                                      return folder / "records.reg";
                                  },
                                  std::errc::is_a_directory},
                      FailureCase{"LinkLoop",
                                  [](const fs::path& folder) {
                                      // Each link names the other, so following them never reaches
                                      // a file and ends with ELOOP.
                                      fs::create_symlink("b", folder / "a");
                                      fs::create_symlink("a", folder / "b");
                                      return folder / "a";
                                  },
                                  std::errc::too_many_symbolic_link_levels}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// The device must survive its test: replacing it needs only root, and a test may run as root.
TEST(FileOutputTest, FullDeviceReportsItsErrorAndStaysADevice) {
    EXPECT_EQ(SaveFile("/dev/full", kNew), std::errc::no_space_on_device);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace quinterra
