#pragma once

#include <utility>

namespace quinterra {

// Tells Alt pressed and let go on its own, which opens the menu as on a desktop, from Alt held
// for another key or a click. Inline, as DoubleClick is, for the back end modules.
class LoneAlt {
public:
    void AltPressed() { alone_ = true; }
    // Another key, or the stylus, while Alt is held.
    void OtherInput() { alone_ = false; }
    // Answers whether this release ends a press of Alt alone.
    bool AltReleased() { return std::exchange(alone_, false); }

private:
    bool alone_ = false;
};

}  // namespace quinterra
