#pragma once

#include <functional>

namespace quinterra {

// Runs program (which creates its windows and runs its message loop) in the web page and
// answers its exit code. The records are the page's: loaded before program starts and handed
// back after every change. When program ends, however it ends, the page says so and offers to
// start it again.
int RunWeb(const std::function<int()>& program);

}  // namespace quinterra
