#pragma once

#include <functional>

namespace quinterra {

// Runs program (which creates its windows and runs its message loop) in the web page and
// answers its exit code. The records are the page's: loaded before program starts (a kept text
// that does not import is handed back to be kept aside, and the run starts without it), then the
// .reg file that the page has to import, if any, and handed back after every change. When
// program ends, however it ends, the page is told.
int RunWeb(const std::function<int()>& program);

}  // namespace quinterra
