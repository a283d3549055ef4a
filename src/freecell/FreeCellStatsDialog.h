#pragma once

#include "platform/ui/Dialog.h"

namespace quinterra {

class FreeCellGame;

// Dialog 117: FreeCell's stored win/loss record beside the games of this session, with "Clear".
class FreeCellStatsDialog {
public:
    static constexpr int kDialogId = 117;
    static constexpr int kClearId = 1011;

    static DialogTemplate Template();
    // Runs the dialog modally over owner; "Clear" also zeroes the game's session counters.
    static void Run(Window* owner, FreeCellGame& game);
};

}  // namespace quinterra
