#pragma once

#include "platform/TickCount.h"

#include <cstdint>

namespace quinterra {

// Every animation timing of the table, in one place: the timer that steps the actions and the
// number of ticks each kind of card movement takes.

// The main window's animation timer: every tick (kTickMilliseconds) steps the front action once.
inline constexpr std::uintptr_t kAnimationTimerId = 1;

// A flight of one card when nothing else is asked: it jumps in one tick.
inline constexpr int kDefaultFlightSteps = 1;

// The flights inside the round-robin and triangle deals are made with this many steps and then
// retimed by SetStepTiming, whose values default to a flat base.
inline constexpr int kDealFlightSteps = 2;
inline constexpr int kDefaultDealStepBase = 3;

// FreeCell's and Klondike's opening deals: 2 ticks per card to the first four piles, one more
// for every further group of four.
inline constexpr int kOpeningDealStepBase = 2;
inline constexpr int kOpeningDealStepIncrement = 1;
inline constexpr int kOpeningDealStepGroup = 4;

// A single card sent to a foundation by a double tap or by automatic play.
inline constexpr int kFoundationFlightSteps = 3;
// Klondike's draw from the stock, per card.
inline constexpr int kDrawFlightSteps = 2;
// Spider's opening deal, per card.
inline constexpr int kDealTenFlightSteps = 2;
// Spider's new row, per card.
inline constexpr int kDealRowFlightSteps = 3;
// Spider's completed suit leaving its column, per card.
inline constexpr int kSuitClearFlightSteps = 3;

}  // namespace quinterra
