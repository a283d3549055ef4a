#pragma once

#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace quinterra {

struct DesktopOptions {
    Size screen{240, 320};
    int scale = 0;                  // 0: the largest whole factor that fits the display
    std::string instanceDirectory;  // empty: the user's runtime directory
};

// Runs program (which creates its windows and runs its message loop) in a desktop window and
// answers its exit code. A second start while one runs brings the running window forward and
// answers 0 without running program; with no display it says why on stderr and answers 1.
int RunDesktop(const DesktopOptions& options, const std::function<int()>& program);

}  // namespace quinterra
