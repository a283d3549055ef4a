#pragma once

#include "platform/ui/Messages.h"

#include <vector>

namespace quinterra {

struct Accelerator {
    int virtualKey = 0;  // 'A', 'Q', ...
    bool control = false;
    int commandId = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

// When message is the key press of an accelerator, sends WM_COMMAND with its command id to target
// and answers true.
bool TranslateAccelerator(Window* target, const AcceleratorTable& table, const Message& message);

}  // namespace quinterra
