#pragma once

#include "platform/ui/Dialog.h"

namespace quinterra {

class SpiderGame;

// Dialog 124: the suit count and "Show scores". "Timing" and "Cumulative scores" are in the
// template but hidden, so that the player cannot change them here and "Ok" writes them back as
// they were read.
class SpiderOptionsDialog {
public:
    static constexpr int kDialogId = 124;
    static constexpr int kOneSuitId = 1025;
    static constexpr int kTwoSuitsId = 1026;
    static constexpr int kFourSuitsId = 1027;
    static constexpr int kTimingId = 1021;
    static constexpr int kCumulativeId = 1022;
    static constexpr int kShowScoresId = 1023;

    static DialogTemplate Template();
    // Runs the dialog modally over owner. "Ok" applies and stores the options; the answer is
    // whether a new deal is needed: the suit count or the timing changed. Cancel changes nothing
    // and answers false.
    static bool Run(SpiderGame& game, Window* owner);
};

}  // namespace quinterra
