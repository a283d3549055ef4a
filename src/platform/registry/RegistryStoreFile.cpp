/*
 * Decides where the registry store lives on disk and opens it there as an SQLite database. The
 * location comes from an explicit path, then the environment, then the user's data directory.
 * Opening makes the path absolute, creates its parent directories and, if the file turns out not
 * to be a database, renames it and its journal files out of the way and opens once more. Failures
 * end in a null store with a line on the diagnostics stream.
 */
#include "platform/registry/RegistryStoreFile.h"

#include "platform/registry/SqliteRegistryStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quinterra {

namespace {

// Bounds the search for a free ".corrupt-N" name, so that MoveAside ends with an error instead of
// looping on.
constexpr int kMaxCorruptCopies = 100000;

// A variable set to the empty string counts as unset, so callers fall through to their next
// choice.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::filesystem::path> HomeDirectory() {
    if (std::optional<std::string> home = Environment("HOME")) {
        return std::filesystem::path(*home);
    }
    // getpwuid_r puts the strings that entry points to into this buffer, so the path has to be
    // built from pw_dir before the function returns.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

// Like mkdir -p, but every directory made is private to the user.
bool CreateDirectories(const std::filesystem::path& directory, std::string& error) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : directory) {
        partial /= part;
        std::error_code ec;
        // mkdir may report something other than EEXIST for a directory that is already there, for
        // example on a read-only file system, so an existing directory is accepted whatever the
        // error was.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST &&
            !std::filesystem::is_directory(partial, ec)) {
            error = "cannot create the directory " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    // EEXIST is also what mkdir gives for a plain file of that name, so the last component is
    // checked here.
    if (!std::filesystem::is_directory(directory, ec)) {
        error = directory.string() + " is not a directory";
        return false;
    }
    return true;
}

// Looks at the link itself, not its target, so a dangling symbolic link still counts as a taken
// name.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames without ever replacing an existing file: false with errno EEXIST when target exists.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two errors mean that the flag or the call is unsupported. Any other, EEXIST
    // included, is the real answer and stays in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the flag: a hard link cannot replace a file either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    return ::unlink(from.c_str()) == 0;
}

// Appends to the file name without a separator: "registry.sqlite3" and "-wal" give
// "registry.sqlite3-wal", where operator/ would name a file inside a directory.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Moves file and its journal files aside; answers the new name of file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::filesystem::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        // All three names must be free, since the journals take the same number as the main file.
        // If only ".corrupt-1-wal" is left over, the number 1 is skipped and 2 is tried.
        if (Exists(target) || Exists(WithSuffix(target, "-wal")) ||
            Exists(WithSuffix(target, "-shm"))) {
            continue;
        }
        if (!RenameNoReplace(file, target)) {
            // Another process can take the name between the check above and the rename; the next
            // number is tried then.
            if (errno == EEXIST) {
                continue;
            }
            error = std::strerror(errno);
            return std::nullopt;
        }
        // A stale log must not be replayed into the fresh store.
        for (const char* journal : {"-wal", "-shm"}) {
            const std::filesystem::path from = WithSuffix(file, journal);
            if (Exists(from) && !RenameNoReplace(from, WithSuffix(target, journal))) {
                error = "cannot move " + from.string() + ": " + std::strerror(errno);
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name for a copy";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DefaultRegistryStorePath() {
    std::filesystem::path base;
    // Relative values are ignored, as the base directory rules require.
    if (std::optional<std::string> dataHome = Environment("XDG_DATA_HOME");
        dataHome && std::filesystem::path(*dataHome).is_absolute()) {
        base = *dataHome;
    } else if (std::optional<std::filesystem::path> home = HomeDirectory()) {
        base = *home / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / "quinterra" / "registry.sqlite3";
}

std::optional<std::filesystem::path> RegistryStorePath(
    std::optional<std::filesystem::path> explicitPath) {
    // An explicit path wins even when it is empty; OpenRegistryStoreFile then refuses it with a
    // message instead of quietly using another store.
    if (explicitPath) {
        return explicitPath;
    }
    if (std::optional<std::string> fromEnvironment = Environment("QUINTERRA_STORE")) {
        return std::filesystem::path(*fromEnvironment);
    }
    return DefaultRegistryStorePath();
}

std::unique_ptr<RegistryStore> OpenRegistryStoreFile(const std::filesystem::path& file,
                                                     std::ostream& diagnostics) {
    std::error_code ec;
    // Making the path absolute gives a bare name such as "store.db" a parent directory that can be
    // checked and created. Normalising removes "a/.." pairs, so that no directory is made just to
    // be stepped out of.
    const std::filesystem::path path =
        file.empty() ? file : std::filesystem::absolute(file, ec).lexically_normal();
    std::string error;
    if (file.empty()) {
        diagnostics << "quinterra: no store file was given\n";
        return nullptr;
    }
    if (ec) {
        diagnostics << "quinterra: cannot open the store " << file.string() << ": " << ec.message()
                    << '\n';
        return nullptr;
    }
    if (!CreateDirectories(path.parent_path(), error)) {
        diagnostics << "quinterra: cannot open the store " << path.string() << ": " << error
                    << '\n';
        return nullptr;
    }
    SqliteRegistryStore::OpenResult opened = SqliteRegistryStore::Open(path);
    // Only this status moves the file. After any other failure to open, it stays where it is and
    // the error is reported below.
    if (opened.status == SqliteRegistryStore::OpenStatus::NotADatabase) {
        const std::optional<std::filesystem::path> aside = MoveAside(path, error);
        if (!aside) {
            diagnostics << "quinterra: the store " << path.string()
                        << " is not a valid database and cannot be moved aside: " << error << '\n';
            return nullptr;
        }
        // Written before the second Open, which replaces opened and with it the reason for the
        // move.
        diagnostics << "quinterra: the store " << path.string() << " is not a valid database ("
                    << opened.error << "); moved it to " << aside->string()
                    << " and started a fresh store\n";
        opened = SqliteRegistryStore::Open(path);
    }
    // Covers the first attempt and the one after a move alike; there is no third.
    if (opened.status != SqliteRegistryStore::OpenStatus::Opened) {
        diagnostics << "quinterra: cannot open the store " << path.string() << ": " << opened.error
                    << '\n';
        return nullptr;
    }
    // store is a member of a local object, which a plain return would not move from, and a
    // unique_ptr cannot be copied.
    return std::move(opened.store);
}

}  // namespace quinterra
