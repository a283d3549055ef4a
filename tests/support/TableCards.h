#pragma once

#include "cards/Card.h"

namespace quinterra {

// Cards for positions laid out by hand: suit and rank as the deck numbers them.
Card Up(int suit, int rank);
Card Down(int suit, int rank);

}  // namespace quinterra
