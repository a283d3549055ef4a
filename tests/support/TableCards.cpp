/*
 * Turns suit and zero-based rank into a single card code.
 */
#include "TableCards.h"

namespace quinterra {

Card Up(int suit, int rank) {
    return Card(suit * kCardsPerSuit + rank, 0);
}

Card Down(int suit, int rank) {
    // The 1 lays it face down.
    return Card(suit * kCardsPerSuit + rank, 1);
}

}  // namespace quinterra
