#pragma once

#include "platform/ui/Dialog.h"

namespace quinterra {

class SpiderGame;

// Dialog 125: one tab per suit count, each with the stored win/loss record of that count beside
// the games of this session and the best score, and a "Clear" for the selected count.
class SpiderStatsDialog {
public:
    static constexpr int kDialogId = 125;
    static constexpr int kClearId = 1011;
    static constexpr int kBestScoreId = 1013;
    static constexpr int kTabsId = 1028;

    static DialogTemplate Template();
    // Runs the dialog modally over owner. It opens on "One Suit", whatever the game's suit count.
    static void Run(Window* owner, SpiderGame& game);
};

}  // namespace quinterra
