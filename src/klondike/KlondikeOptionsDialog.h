#pragma once

#include "klondike/KlondikeOptions.h"
#include "platform/ui/Dialog.h"

#include <optional>

namespace quinterra {

// Dialog 119: the five options of Klondike.
class KlondikeOptionsDialog {
public:
    static constexpr int kDrawOneId = 1016;
    static constexpr int kDrawThreeId = 1017;
    static constexpr int kStandardId = 1018;
    static constexpr int kVegasId = 1019;
    static constexpr int kNoneId = 1020;
    static constexpr int kTimingId = 1021;
    static constexpr int kCumulativeId = 1022;
    static constexpr int kAutocompleteId = 1023;

    static DialogTemplate Template();

    // Runs the dialog modally over owner, starting from current. Answers the options chosen with
    // "Ok", or nothing after Cancel. With no scoring button checked (a stored system the dialog
    // does not know), the score system stays as it was.
    static std::optional<KlondikeOptions> Run(const KlondikeOptions& current, Window* owner);
};

}  // namespace quinterra
