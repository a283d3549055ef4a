/*
 * Runs a program in an SDL window, at most one per instance directory when the lock can be had.
 * The claim comes first, then prepare, then the window, and program runs only once all three have
 * let it through. The listener thread's callback and the main path share the running pointer under
 * backendMutex.
 */
#include "platform/backend/sdl/DesktopRunner.h"

#include <iostream>
#include <mutex>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SingleInstance.h"
#include "platform/ui/Desktop.h"

namespace quinterra {
namespace {

constexpr int kExitCannotStart = 1;

}  // namespace

int RunDesktop(const DesktopOptions& options, const std::function<bool()>& prepare,
               const std::function<int()>& program) {
    // Both locals are declared before instance and so outlive it: its destructor joins the
    // listener thread, whose callback uses them.
    std::mutex backendMutex;
    SdlBackend* running = nullptr;
    SingleInstance instance(options.instanceDirectory, std::cerr);
    const auto claim = instance.Acquire([&] {
        std::lock_guard lock(backendMutex);
        // A request that arrives during prepare or window creation finds null here and is dropped.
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
    if (!prepare()) {
        return kExitCannotStart;
    }

    std::string error;
    auto backend = SdlBackend::Create(options.screen, options.scale, error);
    if (!backend) {
        std::cerr << "quinterra: cannot open a window (" << error
                  << "). Is a display available? Use --headless to run without one.\n";
        return kExitCannotStart;
    }
    {
        std::lock_guard lock(backendMutex);
        running = backend.get();
    }
    int exitCode = 0;
    {
        Desktop desktop(*backend, options.screen);
        exitCode = program();
    }
    {
        // The backend is destroyed before instance, while the listener may still run, so the
        // pointer is cleared first.
        std::lock_guard lock(backendMutex);
        running = nullptr;
    }
    return exitCode;
}

}  // namespace quinterra
