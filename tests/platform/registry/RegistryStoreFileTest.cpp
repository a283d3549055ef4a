/*
 * Checks how the registry's store file is located and opened: RegistryStorePath picks a path from
 * its argument or the environment, and OpenRegistryStoreFile turns a path into a store or refuses
 * it. The opening tests prepare a path, open it, and judge the returned pointer together with the
 * diagnostics text and, where a file matters, what is left on disk. Stores sit in inner blocks
 * where they must be closed before their file is read, altered or opened again. Cases that need
 * other processes or another user run in children through RunTogether, and the parent compares
 * their exit codes.
 */
#include "ChildProcesses.h"
#include "TempDirectory.h"
#include "platform/registry/RegistryStoreFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>
#include <sstream>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace quinterra {
namespace {

// The dword 7 as four bytes, lowest first; comparing with it checks type and data at once.
const RegValue kSeven{RegType::Dword, {7, 0, 0, 0}};

// Appends to the whole path with += instead of /, so "registry.sqlite3" and "-wal" give the
// sibling "registry.sqlite3-wal" and not an entry below it.
std::filesystem::path WithName(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // A null value removes the variable, while "" sets it to an empty string; the path test needs
    // both. The name is kept as a pointer, so it must outlive the object, as a string literal
    // does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            // Copied before the change, because setenv or unsetenv may invalidate the pointer that
            // getenv returned.
            old_ = old;
        }
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    // Objects in nested or successive scopes are destroyed in reverse order, so several of them
    // for one variable unwind step by step to the value found at the start.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after something else had changed
    // it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    // Empty when the variable did not exist, which differs from holding an empty string: the first
    // is restored by unsetting.
    std::optional<std::string> old_;
};

// Walks up the precedence from the weakest source to the strongest: HOME, then XDG_DATA_HOME, then
// QUINTERRA_STORE, then the explicit path. Each stronger source is added while the weaker ones are
// still set, so each step shows which one wins.
TEST(RegistryStorePathTest, ExplicitPathThenEnvironmentThenDataHome) {
    // All three variables are pinned first, so the result does not depend on who runs the test.
    ScopedEnvironment home("HOME", "/home/player");
    ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnvironment store("QUINTERRA_STORE", nullptr);
    EXPECT_EQ(RegistryStorePath(std::nullopt),
              "/home/player/.local/share/quinterra/registry.sqlite3");
    {
        // A relative data home is ignored, and the path falls back to the one below HOME.
        ScopedEnvironment relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(RegistryStorePath(std::nullopt),
                  "/home/player/.local/share/quinterra/registry.sqlite3");
    }
    // Stays in force to the end of the test, so the later checks show QUINTERRA_STORE winning over
    // a usable data home.
    ScopedEnvironment absolute("XDG_DATA_HOME", "/data");
    EXPECT_EQ(RegistryStorePath(std::nullopt), "/data/quinterra/registry.sqlite3");
    {
        // An empty QUINTERRA_STORE counts as unset and does not lead to an empty path.
        ScopedEnvironment empty("QUINTERRA_STORE", "");
        EXPECT_EQ(RegistryStorePath(std::nullopt), "/data/quinterra/registry.sqlite3");
    }
    ScopedEnvironment fromEnvironment("QUINTERRA_STORE", "/tmp/env.sqlite3");
    EXPECT_EQ(RegistryStorePath(std::nullopt), "/tmp/env.sqlite3");
    // The argument wins while QUINTERRA_STORE is still set, and it comes back as given, without
    // being made absolute.
    EXPECT_EQ(RegistryStorePath("given.sqlite3"), "given.sqlite3");
}

TEST(OpenRegistryStoreFileTest, CreatesPrivateDirectoriesAndKeepsWhatIsWritten) {
    TempDirectory directory;
    // Neither "data" nor "quinterra" exists yet, so opening the store has to create both levels.
    const auto file = directory.Path() / "data" / "quinterra" / "registry.sqlite3";
    std::ostringstream diagnostics;
    {
        auto store = OpenRegistryStoreFile(file, diagnostics);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->CreateKey("Game"));
        ASSERT_TRUE(store->SetValue("Game", "LastQuinterra", kSeven));
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    // The mask keeps the permission bits of group and others: 0700 & 0077 is 0, while 0755 & 0077
    // would leave 055 and fail.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    ASSERT_EQ(::stat(file.parent_path().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);

    auto store = OpenRegistryStoreFile(file, diagnostics);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetValue("Game", "LastQuinterra"), kSeven);
    // Both openings wrote to this stream, so creating the directories and a new database is
    // nothing to report, and neither is finding them there.
    EXPECT_EQ(diagnostics.str(), "");
}

TEST(OpenRegistryStoreFileTest, FileThatIsNoDatabaseIsMovedAsideByteForByte) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    // 23 bytes of text and 5000 more. The file must not be empty, since SQLite takes an empty file
    // for a new database.
    const std::string garbage = "this is not a database\n" + std::string(5000, '\x5a');
    const std::string olderCopy = "an older copy";
    WriteFile(file, garbage);
    // Takes the number 1, so the garbage has to go to corrupt-2; the check further down shows that
    // this older copy was not overwritten.
    WriteFile(directory.Path() / "registry.sqlite3.corrupt-1", olderCopy);
    std::ostringstream diagnostics;

    {
        auto store = OpenRegistryStoreFile(file, diagnostics);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Snapshot().empty());
        ASSERT_TRUE(store->CreateKey("Game"));
        ASSERT_TRUE(store->SetValue("Game", "LastQuinterra", kSeven));
    }

    const auto aside = directory.Path() / "registry.sqlite3.corrupt-2";
    EXPECT_EQ(ReadFile(aside), garbage);
    EXPECT_EQ(ReadFile(directory.Path() / "registry.sqlite3.corrupt-1"), olderCopy);
    const std::string message = diagnostics.str();
    EXPECT_NE(message.find(file.string() + " is not a valid database"), std::string::npos)
        << message;
    EXPECT_NE(message.find("moved it to " + aside.string()), std::string::npos) << message;
    // The path, the reason and the new name all fit in a single line of output.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

    // A fresh stream shows that the replacement is an ordinary store: opening it again reports
    // nothing and finds the value written after the move.
    std::ostringstream quiet;
    auto store = OpenRegistryStoreFile(file, quiet);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetValue("Game", "LastQuinterra"), kSeven);
    EXPECT_EQ(quiet.str(), "");
}

TEST(OpenRegistryStoreFileTest, DamagedDatabaseIsMovedAsideAndItsStaleLogNotReplayed) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    {
        std::ostringstream diagnostics;
        auto store = OpenRegistryStoreFile(file, diagnostics);
        ASSERT_TRUE(store);
        // Enough keys to push the file beyond two pages, which the size check below confirms
        // before anything is damaged.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(store->CreateKey("Software\\Key" + std::to_string(i)));
        }
    }
    // Page 2 onwards holds the tables; the header on page 1 stays intact.
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // Changes every seventh byte in the same way on each run. The low byte of i * 31 is written,
    // so offset 4096 gets 0 and offset 4103 gets 217.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<char>(i * 31);
    }
    WriteFile(file, bytes);
    // This log does not belong to the new database that takes the file's place; if it were left
    // beside it under this name, SQLite would find it when opening.
    WriteFile(directory.Path() / "registry.sqlite3-wal", "stale log");
    std::ostringstream diagnostics;

    auto store = OpenRegistryStoreFile(file, diagnostics);

    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Snapshot().empty());
    // Comparing with the damaged bytes shows that finding the damage did not alter the file before
    // it was moved.
    EXPECT_EQ(ReadFile(directory.Path() / "registry.sqlite3.corrupt-1"), bytes);
    EXPECT_NE(diagnostics.str().find("registry.sqlite3.corrupt-1"), std::string::npos);
}

TEST(OpenRegistryStoreFileTest, DamagedStoreMovesAsideWithTheLogThatHoldsItsLatestGames) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    {
        std::ostringstream diagnostics;
        // The returned store is a temporary, closed again before the direct connection below opens
        // the file; what remains is an empty store with its tables.
        ASSERT_TRUE(OpenRegistryStoreFile(file, diagnostics));
    }
    // Writes that are still only in the log, as a program killed before its checkpoint leaves
    // them.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Closing the last connection normally copies the log into the database. With that turned
        // off, the rows below stay in the log alone.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int persist = 1;
        // SQLite normally deletes the -wal file on the last close; this asks it to keep the file.
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        // Each insert is a transaction of its own. 29 small ones stay far below the 1000 pages at
        // which SQLite by default empties the log by itself.
        for (int game = 0; game < 29; ++game) {
            const std::string insert =
                "INSERT INTO keys (path) VALUES ('Game" + std::to_string(game) + "')";
            ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    const std::string log = ReadFile(WithName(file, "-wal"));
    // Guards the premise: with an empty log the rest of the test would prove nothing.
    ASSERT_GT(log.size(), 0u);
    std::string bytes = ReadFile(file);
    const std::string header = bytes.substr(0, 16);
    // SQLite knows its files by their first 16 bytes. Overwriting just those makes the file
    // unrecognisable while the pages behind them stay whole, and the saved header can undo it
    // later.
    bytes.replace(0, 16, std::string(16, '\x7f'));
    WriteFile(file, bytes);

    std::ostringstream diagnostics;
    auto store = OpenRegistryStoreFile(file, diagnostics);

    ASSERT_TRUE(store) << diagnostics.str();
    const auto aside = directory.Path() / "registry.sqlite3.corrupt-1";
    EXPECT_EQ(ReadFile(aside), bytes) << "the check left the damaged file as it was";
    EXPECT_EQ(ReadFile(WithName(aside, "-wal")), log) << "the log moved aside whole";
    // Mending the header of the copy recovers every game of the log.
    std::string mended = ReadFile(aside);
    // SQLite finds a log by the database's name plus "-wal", so the 29 rows come back only if both
    // files were moved under the same number.
    mended.replace(0, 16, header);
    WriteFile(aside, mended);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM keys WHERE path LIKE 'Game%'", -1,
                                 &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 29);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// Run as another user when the test runs as root, whom no file permission stops.
TEST(OpenRegistryStoreFileTest, StoreThatCannotBeWrittenIsRefusedAndLeftUntouched) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    {
        std::ostringstream diagnostics;
        auto store = OpenRegistryStoreFile(file, diagnostics);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->CreateKey("Game"));
    }
    const std::string bytes = ReadFile(file);
    // Lets the child's other user reach and write in the directory, so that the mode of the file
    // alone is what stands in the way.
    ASSERT_EQ(::chmod(directory.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    const std::vector<int> codes = RunTogether(1, [&](int) {
        // The group goes first, since a process that has given up root may no longer change it.
        // Without root nothing is switched, and mode 0444 already stops the owner.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 10;
        }
        // The exit code tells the parent what went wrong: 10 for a failed change of user, 11 for a
        // store that opened after all, 12 for the wrong message.
        std::ostringstream diagnostics;
        if (OpenRegistryStoreFile(file, diagnostics)) {
            return 11;
        }
        const std::string message = diagnostics.str();
        return message.find("cannot open the store " + file.string()) != std::string::npos &&
                       message.find("cannot be written") != std::string::npos
                   ? 0
                   : 12;
    });

    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(ReadFile(file), bytes);
    // A refused store must leave no log and no shared-memory file beside it either.
    EXPECT_FALSE(std::filesystem::exists(WithName(file, "-wal")));
    EXPECT_FALSE(std::filesystem::exists(WithName(file, "-shm")));
}

TEST(OpenRegistryStoreFileTest, ProgramsStartingTogetherOnAFreshStoreAllOpenIt) {
    // Each round uses a new directory, because the race is over creating the database and happens
    // just once per file; ten rounds give it more chances to show.
    for (int round = 0; round < 10; ++round) {
        TempDirectory directory;
        const auto file = directory.Path() / "registry.sqlite3";
        // Six children open the same path, and each creates a key from its own index, Program0 to
        // Program5, so no two write the same one.
        const std::vector<int> codes = RunTogether(6, [&](int index) {
            std::ostringstream diagnostics;
            auto store = OpenRegistryStoreFile(file, diagnostics);
            const std::string key = "Program" + std::to_string(index);
            // Silence is part of success: a program that took a half-created database for a
            // damaged one and moved it aside would say so here.
            const bool ok = store && store->CreateKey(key) && diagnostics.str().empty();
            if (!ok) {
                // Printed by the child, because nothing but its exit code reaches the parent.
                std::cerr << "program " << index << ": " << diagnostics.str()
                          << (store ? store->LastError() : std::string()) << '\n';
            }
            return ok ? 0 : 1;
        });
        ASSERT_EQ(codes, std::vector<int>(6, 0)) << "round " << round;
        std::ostringstream diagnostics;
        auto store = OpenRegistryStoreFile(file, diagnostics);
        ASSERT_TRUE(store);
        // All six keys must be in one file; a program that had replaced the store of another would
        // have lost some.
        EXPECT_EQ(store->Snapshot().size(), 6u);
    }
}

TEST(OpenRegistryStoreFileTest, StoreThatCannotBeOpenedIsReportedAndLeftAlone) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    // A directory in the file's place is a failure to open, not damage, so it must be neither
    // replaced nor renamed to a corrupt copy.
    std::filesystem::create_directory(file);
    std::ostringstream diagnostics;

    EXPECT_FALSE(OpenRegistryStoreFile(file, diagnostics));

    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "registry.sqlite3.corrupt-1"));
    EXPECT_NE(diagnostics.str().find("cannot open the store " + file.string()), std::string::npos)
        << diagnostics.str();
}

// Sorted, because a directory iterator promises no order and the result is compared with a fixed
// list.
std::vector<std::string> Names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A bound Unix socket stays as a file after its descriptor is closed.
bool MakeSocket(const std::filesystem::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = file.string();
    // An equal length is refused too, which keeps one byte for the terminating zero. The copy
    // below writes none and relies on the zeroed address.
    if (name.size() >= sizeof(address.sun_path)) {
        return false;
    }
    name.copy(address.sun_path, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The bind is tried only with a valid descriptor, and it is the bind that creates the file.
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

TEST(OpenRegistryStoreFileTest, StoreThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        // Serves both as the trace label and as the exact wording expected in the refusal.
        const char* kind;
        // Answers false when the file could not be made; the loop then decides whether that is
        // allowed.
        std::function<bool(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const auto& file) { return ::mkfifo(file.c_str(), 0600) == 0; }},
        {"a socket", MakeSocket},
        {"a directory", [](const auto& file) { return std::filesystem::create_directory(file); }},
        // The null device itself; only root may make one, so elsewhere the case is left out.
        {"a device",
         [](const auto& file) {
             return ::mknod(file.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDirectory directory;
        const auto file = directory.Path() / "store";
        if (!c.make(file)) {
            // A device may be missing for want of rights. Any other kind that cannot be made ends
            // the test with the system's reason.
            ASSERT_STREQ(c.kind, "a device") << std::strerror(errno);
            continue;
        }
        // Through a link the refusal names what the link leads to.
        const auto link = directory.Path() / "link";
        std::filesystem::create_symlink(file, link);
        // The message names the path as given but the kind of its target: for the FIFO, ".../link:
        // it is a FIFO, not a regular file".
        for (const auto& given : {file, link}) {
            std::ostringstream diagnostics;
            EXPECT_FALSE(OpenRegistryStoreFile(given, diagnostics));
            EXPECT_EQ(diagnostics.str(), "quinterra: cannot open the store " + given.string() +
                                             ": it is " + c.kind + ", not a regular file\n");
        }
        // The two prepared names are all there is: no log, no corrupt copy and no new database.
        EXPECT_EQ(Names(directory.Path()), (std::vector<std::string>{"link", "store"}));
    }
}

TEST(OpenRegistryStoreFileTest, LinkToARegularFileIsAStoreThatWritesThroughIt) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    const auto link = directory.Path() / "link";
    // The link dangles at first, so the first opening has to create the database where it points.
    std::filesystem::create_symlink(file, link);
    std::ostringstream diagnostics;
    {
        auto store = OpenRegistryStoreFile(link, diagnostics);
        ASSERT_TRUE(store) << diagnostics.str();
        ASSERT_TRUE(store->CreateKey("Game"));
        ASSERT_TRUE(store->SetValue("Game", "LastQuinterra", kSeven));
    }
    {
        auto store = OpenRegistryStoreFile(link, diagnostics);
        ASSERT_TRUE(store) << diagnostics.str();
        EXPECT_EQ(store->GetValue("Game", "LastQuinterra"), kSeven);
    }
    // The link must not have been replaced by a regular file. Opening the target directly then
    // shows that the data really went there.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    auto store = OpenRegistryStoreFile(file, diagnostics);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetValue("Game", "LastQuinterra"), kSeven);
    EXPECT_EQ(diagnostics.str(), "");
}

TEST(OpenRegistryStoreFileTest, EmptyPathIsRefused) {
    std::ostringstream diagnostics;
    EXPECT_FALSE(OpenRegistryStoreFile("", diagnostics));
    // Compared whole, since there is no file name to put into this message.
    EXPECT_EQ(diagnostics.str(), "quinterra: no store file was given\n");
}

}  // namespace
}  // namespace quinterra
