#pragma once

#include "platform/Geometry.h"
#include "platform/backend/desktop/DesktopBackend.h"

#include <functional>
#include <string>

namespace quinterra {

struct DesktopOptions {
    Size screen{240, 320};
    int scale = 0;                  // 0: the largest whole factor that fits the display
    std::string instanceDirectory;  // empty: the user's runtime directory
};

// The exit code of a start that found another Quinterra holding the lock without answering.
inline constexpr int kExitRunningInstanceDoesNotAnswer = 3;

// Runs program (which creates its windows and runs its message loop) in a desktop window and
// answers its exit code. The single-instance rule comes first: a second start while one runs
// brings the running window forward and answers 0, and when the running one does not answer it
// says so on stderr and answers kExitRunningInstanceDoesNotAnswer; neither runs prepare or
// program. Then prepare readies what program needs (the store); when it answers false,
// RunDesktop answers 1 without opening a window. With no display it says why on stderr and
// answers 1. The window's close button, SIGTERM, SIGINT and SIGHUP close the program through
// closeStep, as Ctrl+Q does, from its message loop. When the window is lost under the program
// (the display gone, the window destroyed by another program) the program is closed the same
// way, then RunDesktop says why on stderr and answers 1.
int RunDesktop(const DesktopOptions& options, const std::function<bool()>& prepare,
               const std::function<int()>& program, const CloseStep& closeStep);

}  // namespace quinterra
