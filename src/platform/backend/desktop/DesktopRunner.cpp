#include "platform/backend/desktop/DesktopRunner.h"

#include "platform/backend/desktop/BackendModule.h"
#include "platform/backend/desktop/SignalWatch.h"
#include "platform/backend/desktop/SingleInstance.h"
#include "platform/ui/Desktop.h"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <vector>

namespace quinterra {
namespace {

constexpr int kExitCannotStart = 1;
constexpr int kExitWindowLost = 1;

// The first of the session's back ends that opens a window; null when none does, with the
// reason in error (each module's, by name, when more than one was tried).
std::unique_ptr<DesktopBackend> OpenWindow(const DesktopOptions& options, std::string& error) {
    const DesktopWindowRequest request{.screen = options.screen, .scale = options.scale};
    const std::vector<std::string> names = BackendModule::Choose(
        std::getenv("QUINTERRA_BACKEND"), std::getenv("DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
    for (const std::string& name : names) {
        std::string reason;
        if (auto backend = BackendModule::Open(name, request, reason)) {
            return backend;
        }
        // Two failures read "a: x; b: y"; a lone module's reason stands without its name.
        error += names.size() == 1 ? reason : (error.empty() ? "" : "; ") + name + ": " + reason;
    }
    return nullptr;
}

}  // namespace

int RunDesktop(const DesktopOptions& options, const std::function<bool()>& prepare,
               const std::function<int()>& program, const CloseStep& closeStep) {
    std::mutex backendMutex;
    DesktopBackend* running = nullptr;
    bool closeBeforeWindow = false;
    // Before the single-instance rule starts its thread, so that no thread but the watch's takes
    // the signals.
    SignalWatch signals;
    SingleInstance instance(options.instanceDirectory, std::cerr);
    const auto claim = instance.Acquire([&] {
        std::lock_guard lock(backendMutex);
        if (running != nullptr) {
            running->RequestBringToFront();
        }
    });
    if (claim == SingleInstance::Result::AnotherIsRunning) {
        std::cout << "Quinterra is already running; its window has been brought to the front.\n";
        return 0;
    }
    if (claim == SingleInstance::Result::AnotherDoesNotAnswer) {
        std::cerr << "quinterra: another Quinterra holds the lock in " << instance.Directory()
                  << " but does not answer\n";
        return kExitRunningInstanceDoesNotAnswer;
    }
    signals.Start([&] {
        std::lock_guard lock(backendMutex);
        if (running != nullptr) {
            running->RequestClose();
        } else {
            closeBeforeWindow = true;
        }
    });
    if (!prepare()) {
        return kExitCannotStart;
    }

    std::string error;
    auto backend = OpenWindow(options, error);
    if (!backend) {
        std::cerr << "quinterra: cannot open a window (" << error
                  << "). Is a display available? Use --headless to run without one.\n";
        return kExitCannotStart;
    }
    backend->SetCloseStep(closeStep);
    {
        std::lock_guard lock(backendMutex);
        running = backend.get();
        if (closeBeforeWindow) {
            backend->RequestClose();
        }
    }
    int exitCode = 0;
    {
        Desktop desktop(*backend, options.screen);
        exitCode = program();
    }
    {
        std::lock_guard lock(backendMutex);
        running = nullptr;
    }
    if (!backend->Failure().empty()) {
        // Said once the program has closed as at its close button, keeping what that keeps.
        std::cerr << "quinterra: " << backend->Failure() << "\n";
        return kExitWindowLost;
    }
    return exitCode;
}

}  // namespace quinterra
