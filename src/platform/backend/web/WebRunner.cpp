#include "platform/backend/web/WebRunner.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/backend/web/PageRecordsStore.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Desktop.h"

// The page's side, in page_library.js.
extern "C" {
// The .reg text the page kept, allocated with malloc; null when it kept none.
char* quinterra_page_load_records();
void quinterra_page_save_records(const char* regText, int length);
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
            // This run starts from a fresh store; its first change replaces what the page kept.
            std::cerr << "quinterra: the kept records cannot be read (" << loaded.error
                      << "); starting without them\n";
        }
    }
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
