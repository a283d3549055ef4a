#pragma once

#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quinterra {

// The hive in one SQLite file. Every set is committed, and synced to disk, before it returns
// (WAL journal, synchronous=FULL), so that a crash loses no record. A commit that finds the disk
// full is written once more after the log has been emptied into the database and truncated,
// since a log that grew until the disk filled would otherwise refuse every later write. Names keep
// the case they were created with and compare with SQLite's NOCASE, which folds ASCII only, as the
// hive does.
class SqliteRegistryStore final : public RegistryStore {
public:
    enum class OpenStatus {
        Opened,
        // The file exists but holds no readable database: it may be moved aside and replaced.
        NotADatabase,
        // Any other failure (no access, a read-only file, a database of another program...):
        // leave the file alone.
        Failed,
    };
    struct OpenResult {
        std::unique_ptr<SqliteRegistryStore> store;
        OpenStatus status = OpenStatus::Failed;
        std::string error;
    };

    // Opens the file, creating it with an empty hive when it does not exist. The directory must
    // exist.
    static OpenResult Open(const std::filesystem::path& file);

    ~SqliteRegistryStore() override;
    SqliteRegistryStore(const SqliteRegistryStore&) = delete;
    SqliteRegistryStore& operator=(const SqliteRegistryStore&) = delete;

    bool KeyExists(std::string_view path) override;
    bool CreateKey(std::string_view path) override;
    std::optional<RegValue> GetValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const RegValue& value) override;
    std::vector<KeyContents> Snapshot() override;
    bool Apply(const std::vector<KeyContents>& contents) override;
    bool BeginUpdate() override;
    bool EndUpdate() override;
    std::string LastError() const override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteRegistryStore() = default;

    std::string Prepare();
    bool Execute(const char* sql);
    bool SwitchToWriteAheadLog();
    // A transaction that nests inside an update: begin (with sql) and commit only at depth 0.
    bool Begin(const char* sql);
    bool Commit();
    void Rollback();
    void RollbackIfOpen();
    std::int64_t DataVersion();
    // After a commit that found the disk full: empties the log into the database and writes the
    // transaction again, unless another program has written in between.
    bool CommitAgainWithRoom();
    // Without a transaction of its own: the caller holds one.
    bool CreateKeyLocked(std::string_view canonicalPath);
    bool SetValueLocked(std::string_view canonicalPath, std::string_view name,
                        const RegValue& value);

    // Declared after the connection, so that they are finalized before it closes.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    int transactionDepth_ = 0;
    // A failed statement inside a nested transaction rolls the whole of it back at its end.
    bool transactionFailed_ = false;
    // The open transaction's writes in order (a key path alone creates the key), kept so that
    // it can be written again.
    struct Write {
        std::string path;
        std::optional<std::pair<std::string, RegValue>> value;
    };
    std::vector<Write> writes_;
    // Tells at a second attempt whether another program has committed since the first began.
    std::int64_t dataVersion_ = 0;
    // Why the latest transaction failed to commit: the rollback after it would say something else.
    std::string commitError_;
    Statement findKey_;
    Statement insertKey_;
    Statement getValue_;
    Statement setValue_;
    Statement allKeys_;
    Statement allValues_;
    Statement readDataVersion_;
};

}  // namespace quinterra
