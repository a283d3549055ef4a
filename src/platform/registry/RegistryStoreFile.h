#pragma once

#include "platform/registry/RegistryStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

namespace quinterra {

// Where the store lives: $XDG_DATA_HOME/quinterra/registry.sqlite3, else
// ~/.local/share/quinterra/registry.sqlite3. Nothing when no home directory is known.
std::optional<std::filesystem::path> DefaultRegistryStorePath();

// The file to use: the explicit path (--store FILE) when given, else $QUINTERRA_STORE when set
// and not empty, else the default path.
std::optional<std::filesystem::path> RegistryStorePath(
    std::optional<std::filesystem::path> explicitPath);

// Opens the SQLite store at file, creating its missing directories (mode 0700) and the file.
// A file that holds no valid database is never deleted or overwritten: it is renamed to
// <file>.corrupt-N with the first free N (its -wal and -shm files alongside), one line on
// diagnostics names both paths, and a fresh store is started at file, so that the next games are
// kept. Any other failure is reported on diagnostics and answers nothing.
std::unique_ptr<RegistryStore> OpenRegistryStoreFile(const std::filesystem::path& file,
                                                     std::ostream& diagnostics);

}  // namespace quinterra
