#pragma once

#include "platform/ui/Dialog.h"

namespace quinterra {

class Game;

// Dialog 120, "Statistic": the best scores, the best time and the Vegas total, each with a
// button that clears it at once.
class KlondikeStatisticsDialog {
public:
    static constexpr int kBestScoresId = 1023;
    static constexpr int kBestTimeId = 1027;
    static constexpr int kVegasScoresId = 1025;
    static constexpr int kBestVegasId = 1029;
    static constexpr int kClearScoresId = 1028;
    static constexpr int kClearTimeId = 1024;
    static constexpr int kClearVegasId = 1030;
    static constexpr int kClearBestVegasId = 1026;

    static DialogTemplate Template();

    // Runs the dialog modally over owner; game keeps the best time.
    static void Run(Game& game, Window* owner);
};

}  // namespace quinterra
