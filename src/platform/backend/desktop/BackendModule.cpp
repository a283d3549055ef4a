#include "platform/backend/desktop/BackendModule.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace quinterra {
namespace {

// Where the modules lie, relative to the program's own folder: the same in the build tree as
// under the install prefix, so that a built program and an installed one find theirs. Empty when
// the program cannot tell where it is: a module is never looked for relative to another folder.
std::filesystem::path ModuleFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute()) {
        return {};
    }
    return program.parent_path() / QUINTERRA_MODULE_DIR;
}

}  // namespace

std::vector<std::string> BackendModule::Choose(const char* backendVariable, const char* display,
                                               const char* sdlVideoDriver) {
    if (backendVariable != nullptr && *backendVariable != '\0') {
        return {backendVariable};
    }
    const bool x11Display = display != nullptr && *display != '\0';
    const bool sdlAskedForAnother = sdlVideoDriver != nullptr && *sdlVideoDriver != '\0' &&
                                    std::string_view(sdlVideoDriver) != "x11";
    if (x11Display && !sdlAskedForAnother) {
        return {"x11", "sdl"};
    }
    return {"sdl"};
}

std::unique_ptr<DesktopBackend> BackendModule::Open(std::string_view name,
                                                    const DesktopWindowRequest& request,
                                                    std::string& error) {
    const std::filesystem::path folder = ModuleFolder();
    if (folder.empty()) {
        error = "the program cannot find its own folder in /proc/self/exe";
        return nullptr;
    }
    const std::filesystem::path path = folder / ("quinterra-" + std::string(name) + ".so");
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        error = dlerror();
        return nullptr;
    }
    // POSIX lets a data pointer from dlsym name a function.
    const auto open =
        reinterpret_cast<OpenDesktopBackendFunction>(dlsym(module, kOpenDesktopBackendSymbol));
    if (open == nullptr) {
        error = path.string() + " is no back end of Quinterra";
        dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<DesktopBackend>(open(request, error));
}

}  // namespace quinterra
