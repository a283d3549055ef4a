#include "platform/registry/SqliteRegistryStore.h"

#include "platform/registry/RegistryNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quinterra {

namespace {

// Marks a database as ours, so that a database of another program is never taken over.
constexpr std::int64_t kApplicationId = 0x51545247;  // "QTRG"
constexpr std::int64_t kSchemaVersion = 1;
// Long enough for another program's update or import to finish, short enough to report a store
// that stays locked.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kWalRetryMs = 10;

constexpr const char* kSchema =
    "CREATE TABLE keys ("
    "  id INTEGER PRIMARY KEY,"
    "  path TEXT NOT NULL UNIQUE COLLATE NOCASE);"
    "CREATE TABLE reg_values ("
    "  key_id INTEGER NOT NULL REFERENCES keys(id),"
    "  name TEXT NOT NULL COLLATE NOCASE,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY (key_id, name)) WITHOUT ROWID;"
    "PRAGMA application_id = 1364480583;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1364480583);

// A store holds a handful of pages: the page cache takes each one as it is read instead of room
// for twenty, made and touched at the first read. SQLite takes this only before its first use,
// so it is asked once, before the first store opens.
void SizePageCacheForATinyStore() {
    static const int answer = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    (void)answer;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

bool BindBlob(sqlite3_stmt* statement, int index, const std::vector<std::uint8_t>& data) {
    // An empty blob bound from a null pointer would be NULL, which the schema refuses.
    if (data.empty()) {
        return sqlite3_bind_zeroblob(statement, index, 0) == SQLITE_OK;
    }
    return sqlite3_bind_blob(statement, index, data.data(), static_cast<int>(data.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

RegValue ColumnValue(sqlite3_stmt* statement, int typeColumn, int dataColumn) {
    RegValue value;
    value.type = static_cast<RegType>(
        static_cast<std::uint32_t>(sqlite3_column_int64(statement, typeColumn)));
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, dataColumn));
    const int size = sqlite3_column_bytes(statement, dataColumn);
    if (data != nullptr) {
        value.data.assign(data, data + size);
    }
    return value;
}

// Resets the statement when the caller is done with it, so that no read stays open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// What a file that is not a regular one is, for the refusal.
const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

void KeepFilesOnClose(sqlite3* db, bool keep) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    int persist = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// The nearest key of path that exists, the key itself included: its stored spelling, and where
// the rest of the path begins (nothing and 0 when no part exists). Sought from the path's end, so
// that a key whose parent exists, as each key of an exported file does, costs one lookup of its
// path instead of one per level, which grew with the square of a deep key's path.
bool FindNearestKey(sqlite3_stmt* findKey, std::string_view path, std::string& spelling,
                    std::size_t& rest) {
    std::size_t end = path.size();
    while (true) {
        StatementUse use(findKey);
        if (!BindText(findKey, 1, path.substr(0, end))) {
            return false;
        }
        const int rc = sqlite3_step(findKey);
        if (rc == SQLITE_ROW) {
            spelling = ColumnText(findKey, 1);
            rest = end + 1;
            return true;
        }
        if (rc != SQLITE_DONE) {
            return false;
        }
        end = end == 0 ? std::string_view::npos : path.rfind('\\', end - 1);
        if (end == std::string_view::npos) {
            spelling.clear();
            rest = 0;
            return true;
        }
    }
}

}  // namespace

void SqliteRegistryStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteRegistryStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteRegistryStore::~SqliteRegistryStore() = default;

SqliteRegistryStore::OpenResult SqliteRegistryStore::Open(const std::filesystem::path& file) {
    OpenResult result;
    std::unique_ptr<SqliteRegistryStore> store(new SqliteRegistryStore());
    // An absolute name is never taken for a "file:" URI.
    std::error_code ec;
    const std::string name = std::filesystem::absolute(file, ec).string();
    if (ec) {
        result.error = ec.message();
        return result;
    }
    // SQLite would take a device or a FIFO for an empty database and write its journal beside it
    // (/dev/null-journal) before failing. A link to a regular file is followed and kept.
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        result.error = std::string("it is ") + KindOfFile(info.st_mode) + ", not a regular file";
        return result;
    }
    // SQLite would open a write-protected file read-only, play on and drop every record, leaving
    // journal files behind: such a store is refused before it is touched.
    if (::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), R_OK | W_OK) != 0) {
        result.error = std::string("the file cannot be written (") + std::strerror(errno) + ")";
        return result;
    }
    SizePageCacheForATinyStore();
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db_.reset(db);
    if (rc != SQLITE_OK) {
        result.error = db == nullptr ? sqlite3_errstr(rc) : sqlite3_errmsg(db);
        result.status = IsDamage(rc) ? OpenStatus::NotADatabase : OpenStatus::Failed;
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        result.error = "the file cannot be written";
        return result;
    }
    // Until the file proves sound, closing the connection must neither checkpoint its log into
    // it nor delete the log: a damaged store moves aside whole, with the games its log holds.
    KeepFilesOnClose(db, true);

    // The first read of the file tells whether it is a database at all; the quick check finds
    // damage inside one.
    sqlite3_stmt* raw = nullptr;
    int checkRc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    bool intact = true;
    while (checkRc == SQLITE_OK || checkRc == SQLITE_ROW) {
        checkRc = sqlite3_step(check.get());
        if (checkRc == SQLITE_ROW && ColumnText(check.get(), 0) != "ok") {
            intact = false;
        }
    }
    check.reset();
    if (IsDamage(checkRc) || !intact) {
        result.error = intact ? sqlite3_errmsg(db) : "the database is damaged";
        result.status = OpenStatus::NotADatabase;
        return result;
    }
    if (checkRc != SQLITE_DONE) {
        result.error = sqlite3_errmsg(db);
        return result;
    }
    result.error = store->Prepare();
    if (!result.error.empty()) {
        return result;
    }
    KeepFilesOnClose(db, false);
    result.status = OpenStatus::Opened;
    result.store = std::move(store);
    return result;
}

std::string SqliteRegistryStore::Prepare() {
    sqlite3* db = db_.get();
    const auto readInt = [db](const char* sql, std::int64_t& value) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
            return false;
        }
        Statement statement(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) {
            return false;
        }
        value = sqlite3_column_int64(raw, 0);
        return true;
    };
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t tables = 0;
    // Read under the write lock, so that of two programs starting on a fresh file only one
    // creates the schema and the other finds it made.
    if (!Execute("BEGIN IMMEDIATE")) {
        return sqlite3_errmsg(db);
    }
    if (!readInt("PRAGMA application_id", applicationId) ||
        !readInt("PRAGMA user_version", version) ||
        !readInt("SELECT count(*) FROM sqlite_schema", tables)) {
        std::string error = sqlite3_errmsg(db);
        Execute("ROLLBACK");
        return error;
    }
    std::string refusal;
    if (applicationId == 0 && tables == 0) {
        if (!Execute(kSchema)) {
            refusal = sqlite3_errmsg(db);
        }
    } else if (applicationId != kApplicationId) {
        refusal = "the file is a database of another program";
    } else if (version != kSchemaVersion) {
        refusal = "the store was written by another version of the program";
    }
    if (!refusal.empty()) {
        Execute("ROLLBACK");
        return refusal;
    }
    if (!Execute("COMMIT")) {
        std::string error = sqlite3_errmsg(db);
        Execute("ROLLBACK");
        return error;
    }
    // WAL keeps a reader (an export from another process) from blocking the game; FULL syncs the
    // log at every commit.
    if (!SwitchToWriteAheadLog() || !Execute("PRAGMA synchronous = FULL") ||
        !Execute("PRAGMA foreign_keys = ON")) {
        return sqlite3_errmsg(db);
    }
    const auto prepare = [db](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const bool ok =
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    };
    if (!prepare("SELECT id, path FROM keys WHERE path = ?1", findKey_) ||
        !prepare("INSERT INTO keys (path) VALUES (?1)", insertKey_) ||
        !prepare("SELECT v.type, v.data FROM reg_values v JOIN keys k ON k.id = v.key_id "
                 "WHERE k.path = ?1 AND v.name = ?2",
                 getValue_) ||
        !prepare("INSERT INTO reg_values (key_id, name, type, data) "
                 "SELECT id, ?2, ?3, ?4 FROM keys WHERE path = ?1 "
                 "ON CONFLICT (key_id, name) DO UPDATE SET type = excluded.type, "
                 "data = excluded.data",
                 setValue_) ||
        !prepare("SELECT path FROM keys", allKeys_) ||
        !prepare("SELECT k.path, v.name, v.type, v.data FROM reg_values v "
                 "JOIN keys k ON k.id = v.key_id",
                 allValues_) ||
        !prepare("PRAGMA data_version", readDataVersion_)) {
        return sqlite3_errmsg(db);
    }
    return {};
}

bool SqliteRegistryStore::Execute(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteRegistryStore::SwitchToWriteAheadLog() {
    // The switch needs the file to itself and, unlike other statements, answers "busy" at once
    // instead of waiting: a program starting beside another retries it for the busy timeout.
    // Once one program has switched, the mode is kept in the file and the others find it set.
    for (int waited = 0;; waited += kWalRetryMs) {
        const int rc =
            sqlite3_exec(db_.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            return true;
        }
        if ((rc & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) {
            return false;
        }
        sqlite3_sleep(kWalRetryMs);
    }
}

bool SqliteRegistryStore::Begin(const char* sql) {
    if (transactionDepth_ == 0) {
        commitError_.clear();
        writes_.clear();
        if (!Execute(sql)) {
            return false;
        }
        dataVersion_ = DataVersion();
    }
    ++transactionDepth_;
    return true;
}

bool SqliteRegistryStore::Commit() {
    if (--transactionDepth_ > 0) {
        return true;
    }
    if (std::exchange(transactionFailed_, false)) {
        RollbackIfOpen();
        return false;
    }
    if (Execute("COMMIT")) {
        return true;
    }
    const int rc = sqlite3_extended_errcode(db_.get());
    commitError_ = sqlite3_errmsg(db_.get());
    RollbackIfOpen();
    return (rc & 0xff) == SQLITE_FULL && CommitAgainWithRoom();
}

bool SqliteRegistryStore::CommitAgainWithRoom() {
    sqlite3* db = db_.get();
    // The log only ever grows while it is not emptied; the database beside it is small.
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
            SQLITE_OK ||
        !Execute("BEGIN IMMEDIATE")) {
        return false;
    }
    // The values were worked out from what the first attempt read: written over another
    // program's update, they would lose it.
    bool ok = DataVersion() == dataVersion_;
    const std::vector<Write> writes = std::move(writes_);
    writes_.clear();
    for (auto write = writes.begin(); ok && write != writes.end(); ++write) {
        ok = write->value ? SetValueLocked(write->path, write->value->first, write->value->second)
                          : CreateKeyLocked(write->path);
    }
    if (ok && Execute("COMMIT")) {
        return true;
    }
    if (ok) {
        commitError_ = sqlite3_errmsg(db);
    }
    RollbackIfOpen();
    return false;
}

void SqliteRegistryStore::Rollback() {
    transactionFailed_ = true;
    Commit();
}

void SqliteRegistryStore::RollbackIfOpen() {
    // A commit that fails on a full disk has already rolled back, and ROLLBACK would only
    // complain that no transaction is active.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        Execute("ROLLBACK");
    }
}

std::int64_t SqliteRegistryStore::DataVersion() {
    StatementUse use(readDataVersion_.get());
    return sqlite3_step(readDataVersion_.get()) == SQLITE_ROW
               ? sqlite3_column_int64(readDataVersion_.get(), 0)
               : -1;
}

bool SqliteRegistryStore::BeginUpdate() {
    return Begin("BEGIN IMMEDIATE");
}

bool SqliteRegistryStore::EndUpdate() {
    return Commit();
}

std::string SqliteRegistryStore::LastError() const {
    return commitError_.empty() ? sqlite3_errmsg(db_.get()) : commitError_;
}

bool SqliteRegistryStore::KeyExists(std::string_view path) {
    const std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (!canonical) {
        return false;
    }
    StatementUse use(findKey_.get());
    return BindText(findKey_.get(), 1, *canonical) && sqlite3_step(findKey_.get()) == SQLITE_ROW;
}

bool SqliteRegistryStore::CreateKeyLocked(std::string_view canonicalPath) {
    writes_.push_back(Write{std::string(canonicalPath), std::nullopt});
    // A missing key takes the spelling of its existing parents, so that a path has one spelling.
    std::string display;
    std::size_t start = 0;
    if (!FindNearestKey(findKey_.get(), canonicalPath, display, start)) {
        return false;
    }
    while (start <= canonicalPath.size()) {
        const std::size_t separator = canonicalPath.find('\\', start);
        const std::size_t end =
            separator == std::string_view::npos ? canonicalPath.size() : separator;
        const std::string_view name = canonicalPath.substr(start, end - start);
        std::string path = display.empty() ? std::string(name) : display + '\\' + std::string(name);
        int rc = SQLITE_ERROR;
        {
            StatementUse use(findKey_.get());
            if (!BindText(findKey_.get(), 1, path)) {
                return false;
            }
            rc = sqlite3_step(findKey_.get());
            if (rc == SQLITE_ROW) {
                path = ColumnText(findKey_.get(), 1);
            } else if (rc != SQLITE_DONE) {
                return false;
            }
        }
        if (rc == SQLITE_DONE) {
            StatementUse use(insertKey_.get());
            if (!BindText(insertKey_.get(), 1, path) ||
                sqlite3_step(insertKey_.get()) != SQLITE_DONE) {
                return false;
            }
        }
        display = std::move(path);
        start = end + 1;
    }
    return true;
}

bool SqliteRegistryStore::CreateKey(std::string_view path) {
    const std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (!canonical) {
        return false;
    }
    // Most calls find the key there already and need no write at all.
    if (KeyExists(*canonical)) {
        return true;
    }
    if (!Begin("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!CreateKeyLocked(*canonical)) {
        Rollback();
        return false;
    }
    return Commit();
}

std::optional<RegValue> SqliteRegistryStore::GetValue(std::string_view path,
                                                      std::string_view name) {
    const std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (!canonical) {
        return std::nullopt;
    }
    StatementUse use(getValue_.get());
    if (!BindText(getValue_.get(), 1, *canonical) || !BindText(getValue_.get(), 2, name) ||
        sqlite3_step(getValue_.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return ColumnValue(getValue_.get(), 0, 1);
}

bool SqliteRegistryStore::SetValueLocked(std::string_view canonicalPath, std::string_view name,
                                         const RegValue& value) {
    writes_.push_back(Write{std::string(canonicalPath), std::pair(std::string(name), value)});
    StatementUse use(setValue_.get());
    sqlite3_stmt* statement = setValue_.get();
    // Without its key the insert selects no row and changes nothing.
    return BindText(statement, 1, canonicalPath) && BindText(statement, 2, name) &&
           sqlite3_bind_int64(statement, 3, static_cast<std::uint32_t>(value.type)) == SQLITE_OK &&
           BindBlob(statement, 4, value.data) && sqlite3_step(statement) == SQLITE_DONE &&
           sqlite3_changes(db_.get()) == 1;
}

bool SqliteRegistryStore::SetValue(std::string_view path, std::string_view name,
                                   const RegValue& value) {
    const std::optional<std::string> canonical = CanonicalKeyPath(path);
    if (!canonical || !IsValidValueName(name)) {
        return false;
    }
    if (!Begin("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!SetValueLocked(*canonical, name, value)) {
        // Within an update the record is stored whole or not at all.
        Rollback();
        return false;
    }
    return Commit();
}

std::vector<RegistryStore::KeyContents> SqliteRegistryStore::Snapshot() {
    // Read in one transaction, so that a writer in another process cannot tear the picture.
    if (!Begin("BEGIN")) {
        return {};
    }
    std::vector<KeyContents> snapshot;
    {
        StatementUse use(allKeys_.get());
        while (sqlite3_step(allKeys_.get()) == SQLITE_ROW) {
            snapshot.push_back(KeyContents{ColumnText(allKeys_.get(), 0), {}});
        }
    }
    std::sort(snapshot.begin(), snapshot.end(), [](const KeyContents& a, const KeyContents& b) {
        return FoldedPathLess(a.path, b.path);
    });
    {
        StatementUse use(allValues_.get());
        while (sqlite3_step(allValues_.get()) == SQLITE_ROW) {
            const std::string path = ColumnText(allValues_.get(), 0);
            const auto key = std::lower_bound(snapshot.begin(), snapshot.end(), path,
                                              [](const KeyContents& a, const std::string& b) {
                                                  return FoldedPathLess(a.path, b);
                                              });
            if (key != snapshot.end() && !FoldedPathLess(path, key->path)) {
                key->values.emplace_back(ColumnText(allValues_.get(), 1),
                                         ColumnValue(allValues_.get(), 2, 3));
            }
        }
    }
    Commit();
    for (KeyContents& key : snapshot) {
        std::sort(key.values.begin(), key.values.end(),
                  [](const auto& a, const auto& b) { return FoldedNameLess(a.first, b.first); });
    }
    return snapshot;
}

bool SqliteRegistryStore::Apply(const std::vector<KeyContents>& contents) {
    if (!Begin("BEGIN IMMEDIATE")) {
        return false;
    }
    for (const KeyContents& key : contents) {
        const std::optional<std::string> canonical = CanonicalKeyPath(key.path);
        bool ok = canonical && CreateKeyLocked(*canonical);
        for (auto it = key.values.begin(); ok && it != key.values.end(); ++it) {
            ok = IsValidValueName(it->first) && SetValueLocked(*canonical, it->first, it->second);
        }
        if (!ok) {
            Rollback();
            return false;
        }
    }
    return Commit();
}

}  // namespace quinterra
