#include "RegFileTarget.h"

#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/SqliteRegistryStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace quinterra {
namespace {

// A store with a record, an option under the legacy key name and a value of each other type.
constexpr std::string_view kStoredBefore =
    "REGEDIT4\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Freecell]\n"
    "\"Wins\"=dword:00000003\n"
    "\"Loses\"=dword:00000001\n"
    "[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Solitair]\n"
    "\"Draws\"=dword:00000001\n"
    "\"Note\"=\"kept\"\n"
    "\"Blob\"=hex:00,ff\n"
    "\"Other\"=hex(7):41,00,00\n";

[[noreturn]] void Fail(const std::string& what, std::string_view file) {
    std::fprintf(stderr, "store text broken: %s\n--- file ---\n%.*s\n--- end ---\n", what.c_str(),
                 static_cast<int>(file.size()), file.data());
    std::abort();
}

// The lines of the file as the reader counts them: those of the decoded text, or of UTF-16
// that cannot be decoded to the end; 0 for a file in an encoding that is refused.
long LineCount(std::string_view bytes) {
    const auto text = DecodeRegFile(bytes);
    if (const std::string* decoded = std::get_if<std::string>(&text)) {
        return static_cast<long>(std::count(decoded->begin(), decoded->end(), '\n')) + 1;
    }
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (!bigEndian && !bytes.starts_with("\xFF\xFE")) {
        // 8-bit text that does not decode (a NUL byte in it): its lines as they stand.
        return static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    }
    long lines = 1;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const char high = bigEndian ? bytes[i] : bytes[i + 1];
        const char low = bigEndian ? bytes[i + 1] : bytes[i];
        lines += high == 0 && low == '\n' ? 1 : 0;
    }
    return lines;
}

// A store file of this process's own, in memory where the system offers it: the program's
// import writes into its SQLite store, whose names and types must come out as the memory store's.
std::filesystem::path ScratchStore() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    return folder / ("quinterra-regfile-fuzz-" + std::to_string(getpid()) + ".sqlite3");
}

void RemoveStore(const std::filesystem::path& file) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix, error);
    }
}

}  // namespace

int RegFileTarget::Run(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    MemoryRegistryStore store;
    if (!ImportRegistry(store, kStoredBefore).ok) {
        Fail("the store to start from was refused", kStoredBefore);
    }
    const std::string before = ExportRegistry(store);
    const RegImportResult result = ImportRegistry(store, file);
    const std::string after = ExportRegistry(store);

    const std::filesystem::path scratch = ScratchStore();
    RemoveStore(scratch);
    auto opened = SqliteRegistryStore::Open(scratch);
    if (!opened.store || !ImportRegistry(*opened.store, kStoredBefore).ok) {
        Fail("no SQLite store to compare with: " + opened.error, kStoredBefore);
    }
    const RegImportResult stored = ImportRegistry(*opened.store, file);
    const std::string storedAfter = ExportRegistry(*opened.store);
    opened.store.reset();
    RemoveStore(scratch);
    if (stored.ok != result.ok || storedAfter != after) {
        Fail("the SQLite store " +
                 std::string(stored.ok ? "took" : "refused (" + stored.error + ")") +
                 " what the memory store " + (result.ok ? "took" : "refused") + ":\n" +
                 storedAfter + "\ninstead of\n" + after,
             file);
    }
    if (!result.ok) {
        if (after != before) {
            Fail("a refused file (" + result.error + ") changed the store", file);
        }
        constexpr std::string_view kLine = "line ";
        constexpr std::string_view kEncoding = "the file is in ";
        if (result.error.compare(0, kEncoding.size(), kEncoding) == 0) {
            return 0;
        }
        std::size_t end = 0;
        if (result.error.compare(0, kLine.size(), kLine) != 0) {
            Fail("the reason \"" + result.error + "\" names no line", file);
        }
        const long line = std::stol(result.error.substr(kLine.size()), &end);
        if (line < 1 || line > LineCount(file) ||
            result.error.compare(kLine.size() + end, 2, ": ") != 0) {
            Fail("the reason \"" + result.error + "\" names no line of the file", file);
        }
        return 0;
    }
    // What was accepted exports to a file that reads back to itself.
    MemoryRegistryStore copy;
    const RegImportResult again = ImportRegistry(copy, after);
    if (!again.ok) {
        Fail("the export of an accepted file is refused: " + again.error + "\n" + after, file);
    }
    if (ExportRegistry(copy) != after) {
        Fail("export, import, export is no fixed point:\n" + after + "\nbecame\n" +
                 ExportRegistry(copy),
             file);
    }
    if (!ImportRegistry(store, after).ok || ExportRegistry(store) != after) {
        Fail("importing the store's own export changed it", file);
    }
    return 0;
}

}  // namespace quinterra
