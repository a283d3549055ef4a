#include "platform/backend/web/WebRunner.h"

#include "platform/backend/web/PageImport.h"
#include "platform/backend/web/PageRecordsStore.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Desktop.h"

#include <cstdlib>
#include <memory>
#include <string>

// The page's side, in page_library.js.
extern "C" {
// The .reg text the page kept, allocated with malloc; null when it kept none.
char* quinterra_page_load_records();
void quinterra_page_save_records(const char* regText, int length);
// The kept text does not import: the page keeps it aside, and this run starts without it.
void quinterra_page_records_unreadable(const char* reason, int length);
void quinterra_page_ended(int exitCode);
}

namespace quinterra {
namespace {

std::string LoadPageRecords() {
    const std::unique_ptr<char, decltype(&std::free)> text(quinterra_page_load_records(),
                                                           &std::free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace

int RunWeb(const std::function<int()>& program) {
    PageRecordsStore store([](const std::string& regText) {
        quinterra_page_save_records(regText.data(), static_cast<int>(regText.size()));
    });
    const std::string kept = LoadPageRecords();
    if (!kept.empty()) {
        const auto loaded = store.Load(kept);
        if (!loaded.ok) {
            quinterra_page_records_unreadable(loaded.error.data(),
                                              static_cast<int>(loaded.error.size()));
        }
    }
    ApplyPageImport(store);
    SetCurrentRegistryStore(&store);
    int exitCode = 0;
    {
        WebBackend backend;
        Desktop desktop(backend);
        exitCode = program();
    }
    SetCurrentRegistryStore(nullptr);
    quinterra_page_ended(exitCode);
    return exitCode;
}

}  // namespace quinterra
