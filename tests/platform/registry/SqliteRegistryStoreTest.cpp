/*
 * Tests the SQLite store by itself, below the registry calls: that content survives reopening,
 * that writes are committed at once, that a batch is applied whole or not at all, and that a
 * foreign database is refused. Most tests open a store in a temporary directory through OpenStore
 * and use it directly. Where the state on disk matters, QueryText reads the file over a second
 * connection, or the bytes are compared before and after.
 */
#include "platform/registry/SqliteRegistryStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "TempDirectory.h"

namespace quinterra {
namespace {

const RegValue kSeven{RegType::Dword, {7, 0, 0, 0}};

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. A failure therefore goes on to return the store as it is, and callers
// check the pointer themselves.
std::unique_ptr<SqliteRegistryStore> OpenStore(const std::filesystem::path& file) {
    SqliteRegistryStore::OpenResult result = SqliteRegistryStore::Open(file);
    EXPECT_EQ(result.status, SqliteRegistryStore::OpenStatus::Opened) << result.error;
    return std::move(result.store);
}

// A second connection, as another process would have.
std::string QueryText(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Stays empty when the file does not open, the statement does not compile or there is no row,
    // so a failed query shows up as a mismatch in the caller's comparison.
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied first.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Finalizing comes before closing, since sqlite3_close refuses to close a connection that
        // still has statements.
        sqlite3_finalize(statement);
    }
    // Called on the failure path too, because a failed sqlite3_open_v2 usually still hands out a
    // connection that has to be released.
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
    // Software, Brightmoor, Quinterra, Empty, Spider and 2 make six keys. Empty stands at index 3,
    // before Spider, although it was created later: the order follows the path, not the time of
    // creation.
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

    EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
    // The store is still open here, so a second connection can see the value just because SetValue
    // has committed it. The lower-case name also finds "LastQuinterra", which shows that the
    // column itself compares without regard to case.
    EXPECT_EQ(QueryText(file, "SELECT hex(data) FROM reg_values WHERE name = 'lastquinterra'"),
              "07000000");
}

TEST(SqliteRegistryStoreTest, ValueOfAMissingKeyIsRefused) {
    TempDirectory directory;
    auto store = OpenStore(directory.Path() / "registry.sqlite3");
    ASSERT_TRUE(store);
    // SetValue does not create a missing key; CreateKey has to come first.
    EXPECT_FALSE(store->SetValue("Software\\Missing", "Wins", kSeven));
    EXPECT_TRUE(store->Snapshot().empty());
}

TEST(SqliteRegistryStoreTest, ApplyIsAllOrNothing) {
    TempDirectory directory;
    auto store = OpenStore(directory.Path() / "registry.sqlite3");
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->CreateKey("Software\\Kept"));
    const auto before = store->Snapshot();

    // The first entry is valid and the second has an empty part in its path. The key and value of
    // the first must not remain when the second fails.
    EXPECT_FALSE(
        store->Apply({{"Software\\New", {{"Wins", kSeven}}}, {"Software\\Bad\\\\Path", {}}}));
    // The same within one key: the value with the empty name comes after a good one, and neither
    // may stay.
    EXPECT_FALSE(store->Apply({{"Software\\New", {{"Wins", kSeven}, {"", kSeven}}}}));
    EXPECT_EQ(store->Snapshot(), before);

    // Apply creates the key by itself, so no CreateKey is needed before it.
    EXPECT_TRUE(store->Apply({{"Software\\New\\Deep", {{"Wins", kSeven}}}}));
    EXPECT_EQ(store->GetValue("Software\\New\\Deep", "wins"), kSeven);
}

TEST(SqliteRegistryStoreTest, DatabaseOfAnotherProgramIsLeftAlone) {
    TempDirectory directory;
    const auto file = directory.Path() / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A table of its own makes this a sound database that is simply not a registry store. The
    // answer must be Failed with a reason, not a conversion.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = ReadFile(file);

    const SqliteRegistryStore::OpenResult result = SqliteRegistryStore::Open(file);

    EXPECT_EQ(result.status, SqliteRegistryStore::OpenStatus::Failed);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_EQ(result.error, "the file is a database of another program");
    EXPECT_EQ(ReadFile(file), bytes);
}

TEST(SqliteRegistryStoreTest, NamesReachTheDatabaseOnlyAsBoundParameters) {
    TempDirectory directory;
    const auto file = directory.Path() / "registry.sqlite3";
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    // Pasted into a statement's text, the quote and bracket would end the literal and the rest
    // would drop the table. Without a backslash the whole string is a single key name.
    const std::string hostile = "x'); DROP TABLE keys; --";
    ASSERT_TRUE(store->CreateKey("Software\\" + hostile));
    ASSERT_TRUE(store->SetValue("Software\\" + hostile, hostile, kSeven));
    // Closes the first store before the next opens; assigning directly would open the second while
    // the first still existed.
    store.reset();

    store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetValue("Software\\" + hostile, hostile), kSeven);
}

}  // namespace
}  // namespace quinterra
