#include "platform/backend/web/PageImport.h"

#include "platform/registry/RegFile.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The page's side, in page_library.js.
extern "C" {
// The file's bytes, allocated with malloc, with their count in size; null when there is no file.
char* quinterra_page_import_bytes(int* size);
// Whether the file can be imported: an empty reason when it can.
void quinterra_page_import_checked(const char* reason, int length);
// How the import went: an empty reason when the records were imported.
void quinterra_page_imported(const char* reason, int length);
}

namespace quinterra {
namespace {

std::optional<std::string> PageFile() {
    int size = 0;
    const std::unique_ptr<char, decltype(&std::free)> bytes(quinterra_page_import_bytes(&size),
                                                            &std::free);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes.get(), static_cast<std::size_t>(size));
}

}  // namespace

bool CheckPageImport() {
    std::string reason = "no file was given";
    if (const std::optional<std::string> file = PageFile()) {
        const auto parsed = ParseRegFile(*file);
        const auto* error = std::get_if<RegFileError>(&parsed);
        reason = error != nullptr ? error->Message() : std::string();
    }
    quinterra_page_import_checked(reason.data(), static_cast<int>(reason.size()));
    return reason.empty();
}

void ApplyPageImport(RegistryStore& store) {
    const std::optional<std::string> file = PageFile();
    if (!file) {
        return;
    }
    const RegImportResult result = ImportRegistry(store, *file);
    const std::string reason = result.ok ? std::string() : result.error;
    quinterra_page_imported(reason.data(), static_cast<int>(reason.size()));
}

}  // namespace quinterra
