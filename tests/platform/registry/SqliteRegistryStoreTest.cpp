/*
 * Tests the SQLite store directly, below the registry calls: what survives reopening, when writes
 * are committed, what is refused and how a full disk is handled. Results are checked through the
 * store, through a second connection or by the file's bytes. The disk tests run their bodies in a
 * child process on a small tmpfs and return a number for each way to fail, which the parent
 * compares with 0 or turns into a skip. Both of them record games through RecordLoss, whose count
 * grows by one per successful update, so the final number shows whether any was lost.
 */
#include "ChildProcesses.h"
#include "TempDirectory.h"
#include "platform/registry/SqliteRegistryStore.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sched.h>
#include <sqlite3.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace quinterra {
namespace {

const RegValue kSeven{RegType::Dword, {7, 0, 0, 0}};

// Reports a failed opening with its error text but does not stop the test, so callers still check
// the pointer before using it.
std::unique_ptr<SqliteRegistryStore> OpenStore(const std::filesystem::path& file) {
    SqliteRegistryStore::OpenResult result = SqliteRegistryStore::Open(file);
    EXPECT_EQ(result.status, SqliteRegistryStore::OpenStatus::Opened) << result.error;
    // The move is needed: a member of a local object is not moved from implicitly, and a
    // unique_ptr cannot be copied.
    return std::move(result.store);
}

// A second connection, as another process would have.
std::string QueryText(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string answer;
    // Read-only, so the check cannot create a missing file or alter the store it looks at.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Answers the first column of the first row. A failed opening, a bad statement or an empty
        // result all give "", which the callers' comparisons reject.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Comes before the close, which SQLite refuses while a statement is still open, and after
        // the text was copied, since its pointer dies with the statement.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

TEST(SqliteRegistryStoreTest, KeysValuesAndSpellingSurviveClosingAndReopening) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    {
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->CreateKey("Software\\Brightmoor\\Quinterra\\Spider\\2"));
        ASSERT_TRUE(store->CreateKey("Software\\Brightmoor\\Quinterra\\Empty"));
        ASSERT_TRUE(
            store->SetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Best Scores", kSeven));
    }
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->KeyExists("software\\brightmoor\\quinterra\\empty"));
    EXPECT_EQ(store->GetValue("Software\\Brightmoor\\Quinterra\\Spider\\2", "Best scores"), kSeven);
    const auto snapshot = store->Snapshot();
    // The two calls share three parents: Software, Brightmoor and Quinterra, then Empty, Spider
    // and 2. That puts Empty at index 3 and the key with the value at index 5.
    ASSERT_EQ(snapshot.size(), 6u);
    EXPECT_EQ(snapshot[3].path, "Software\\Brightmoor\\Quinterra\\Empty");
    EXPECT_EQ(snapshot[5].values.at(0).first, "Best Scores");
}

TEST(SqliteRegistryStoreTest, EverySetIsCommittedWhenItReturnsInAWriteAheadLog) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->CreateKey("Game"));
    ASSERT_TRUE(store->SetValue("Game", "LastQuinterra", kSeven));

    // The first store is still open here, so what the second connection sees was committed by
    // SetValue itself and not by closing.
    EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
    // The value was set as "LastQuinterra" and is found under the lower-case name; the dword 7
    // reads 07000000 in hex, lowest byte first.
    EXPECT_EQ(QueryText(file, "SELECT hex(data) FROM reg_values WHERE name = 'lastquinterra'"),
              "07000000");
}

TEST(SqliteRegistryStoreTest, ValueOfAMissingKeyIsRefused) {
    TempDirectory directory;
    auto store = OpenStore(directory.Path() / "registry.sqlite3");
    ASSERT_TRUE(store);
    // Setting a value does not create its key, and the empty snapshot shows that no parent was
    // made either.
    EXPECT_FALSE(store->SetValue("Software\\Missing", "Wins", kSeven));
    EXPECT_TRUE(store->Snapshot().empty());
}

TEST(SqliteRegistryStoreTest, ApplyIsAllOrNothing) {
    TempDirectory directory;
    auto store = OpenStore(directory.Path() / "registry.sqlite3");
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->CreateKey("Software\\Kept"));
    const auto before = store->Snapshot();

    // The first entry is valid and the second has an empty name in its path, so the failure comes
    // with good work in the same batch that must not remain.
    EXPECT_FALSE(
        store->Apply({{"Software\\New", {{"Wins", kSeven}}}, {"Software\\Bad\\\\Path", {}}}));
    // The same rule within one key: the valid "Wins" must not survive the empty value name that
    // follows it.
    EXPECT_FALSE(store->Apply({{"Software\\New", {{"Wins", kSeven}, {"", kSeven}}}}));
    EXPECT_EQ(store->Snapshot(), before);

    // Apply creates missing keys and their parents by itself; "Software\New" was not there before.
    EXPECT_TRUE(store->Apply({{"Software\\New\\Deep", {{"Wins", kSeven}}}}));
    EXPECT_EQ(store->GetValue("Software\\New\\Deep", "wins"), kSeven);
}

TEST(SqliteRegistryStoreTest, DatabaseOfAnotherProgramIsLeftAlone) {
    TempDirectory directory;
    const auto file = directory.Path() / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A sound SQLite file whose one table is not the store's.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = ReadFile(file);

    const SqliteRegistryStore::OpenResult result = SqliteRegistryStore::Open(file);

    EXPECT_EQ(result.status, SqliteRegistryStore::OpenStatus::Failed);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_EQ(result.error, "the file is a database of another program");
    // Equal bytes show that no table was added and that the file was not switched to a write-ahead
    // log, which would change its header.
    EXPECT_EQ(ReadFile(file), bytes);
}

TEST(SqliteRegistryStoreTest, NamesReachTheDatabaseOnlyAsBoundParameters) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    // Pasted into the text of a statement, this would close the string literal and drop the table
    // of keys. As a bound parameter it is plain data and must read back unchanged.
    const std::string hostile = "x'); DROP TABLE keys; --";
    ASSERT_TRUE(store->CreateKey("Software\\" + hostile));
    ASSERT_TRUE(store->SetValue("Software\\" + hostile, hostile, kSeven));
    // Closes the first connection before the second one opens; assigning directly would keep both
    // open for a moment.
    store.reset();

    store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetValue("Software\\" + hostile, hostile), kSeven);
}

// Differs from the codes 0 to 4 that the test bodies return, so a system without the right to
// mount is not mistaken for a failure.
constexpr int kCannotMount = 77;

// Runs body(directory) in a child process that sees a small tmpfs mounted on directory, as a
// store on a nearly full disk sees it. The mount lives in the child's own mount namespace, so
// it is gone with the child however the child ends. Answers the child's exit code, kCannotMount
// where this system does not let the test mount (not root, or a container without the right).
int RunOnSmallDisk(const char* size, const std::function<int(const std::filesystem::path&)>& body) {
    // Belongs to the parent and outlives the child; the mount covers it only in the child's view.
    TempDirectory directory;
    return RunTogether(1, [&](int) {
        const std::string options = std::string("size=") + size;
        // The order matters. The child first gets its own mount namespace, then marks every mount
        // in it private so that nothing spreads back to the parent's, and only then mounts the
        // tmpfs.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", directory.Path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            std::cerr << "cannot mount a tmpfs: " << std::strerror(errno) << '\n';
            return kCannotMount;
        }
        // The body's own stores are destroyed when it returns, so they are closed before the mount
        // is taken away.
        const int code = body(directory.Path());
        ::umount2(directory.Path().c_str(), MNT_DETACH);
        return code;
    })[0];
}

// Writes until the file system has no byte left.
void FillDisk(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'x');
    // Halves the block from 4096 down to 1, moving on whenever a write fails or falls short, so
    // that the last gaps are filled byte by byte.
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(fd);
}

// A result recorded as the games record one: the six values of a statistics record in one
// update, each worked out from what the update read.
bool RecordLoss(RegistryStore& store, const std::string& key) {
    if (!store.BeginUpdate()) {
        return false;
    }
    // Stays 0 when no result is stored yet, so the first game writes 1.
    std::uint32_t losses = 0;
    if (const std::optional<RegValue> stored = store.GetValue(key, "Loses")) {
        std::memcpy(&losses, stored->data.data(), sizeof losses);
    }
    bool ok = true;
    for (const char* name :
         {"Wins", "Loses", "Current", "CurrentType", "StrikeWins", "StrikeLoses"}) {
        // SetValue stands before ok, so the remaining values are still tried after one has failed.
        ok = store.SetValue(key, name, DwordValue(losses + 1)) && ok;
    }
    // EndUpdate stands first so that the update is ended even when a value failed; ok then decides
    // the answer.
    return store.EndUpdate() && ok;
}

TEST(SqliteRegistryStoreTest, ResultsAreKeptAfterTheLogHasFilledASmallDisk) {
    // 512 KiB is 128 blocks of 4 KiB for database and log together. 1000 updates cannot fit if
    // each adds even one page to the log, so its space has to be used again.
    constexpr int kGames = 1000;
    const int code = RunOnSmallDisk("512k", [](const std::filesystem::path& disk) {
        auto store = OpenStore(disk / "registry.sqlite3");
        if (!store || !store->CreateKey("Freecell")) {
            return 1;
        }
        for (int game = 0; game < kGames; ++game) {
            if (!RecordLoss(*store, "Freecell")) {
                std::cerr << "game " << game << " was lost: " << store->LastError() << '\n';
                return 2;
            }
        }
        // Each update adds 1 to what it read, so 1000 at the end means that none was dropped.
        return store->GetValue("Freecell", "Loses") == DwordValue(kGames) ? 0 : 3;
    });
    // The skip is declared in the parent, because one declared in the child would not reach this
    // run's report.
    if (code == kCannotMount) {
        GTEST_SKIP() << "this system does not let the test mount a small tmpfs";
    }
    EXPECT_EQ(code, 0);
}

TEST(SqliteRegistryStoreTest, UpdateOnAFullDiskNamesTheFullDiskAndTheStoreRecoversWithRoom) {
    const int code = RunOnSmallDisk("256k", [](const std::filesystem::path& disk) {
        const auto file = disk / "registry.sqlite3";
        // Closed and opened again, so that the log is empty when the disk fills.
        if (auto first = OpenStore(file); !first || !first->CreateKey("Freecell")) {
            return 1;
        }
        auto store = OpenStore(file);
        if (!store) {
            return 1;
        }
        // Takes all the remaining space, so the log has no room to grow for the next update.
        FillDisk(disk / "filler");
        if (RecordLoss(*store, "Freecell")) {
            return 2;
        }
        // SQLite's own text for a full disk; an error from cleaning up after the failure must not
        // hide it.
        if (store->LastError() != "database or disk is full") {
            std::cerr << "the failure was reported as: " << store->LastError() << '\n';
            return 3;
        }
        // The same store object goes on once there is room, without being opened again.
        std::filesystem::remove(disk / "filler");
        // The count must be 1 and not 2: the failed update left nothing behind, so this one read 0
        // again.
        return RecordLoss(*store, "Freecell") &&
                       store->GetValue("Freecell", "Loses") == DwordValue(1)
                   ? 0
                   : 4;
    });
    if (code == kCannotMount) {
        GTEST_SKIP() << "this system does not let the test mount a small tmpfs";
    }
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace quinterra
