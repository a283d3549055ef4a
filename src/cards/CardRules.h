#pragma once

#include <span>

namespace quinterra {

class Card;

// The card rules the games share, each written once here so that the games and the solver call
// the same one.

// Whether card may lie on below in an alternating run: the other colour, one rank lower.
bool FollowsOtherColourDown(const Card& below, const Card& card);

// Whether card may go on top in a foundation: the same suit, one rank higher.
bool FollowsSameSuitUp(const Card& top, const Card& card);

// Whether the cards from first to the top each follow the card below them in the other colour,
// one rank lower. Face-down cards are not looked at.
bool IsAlternatingRun(std::span<const Card> cards, int first);

// Whether a face-down card lies on top of a pile that holds cards, waiting to be turned.
bool HasFaceDownTop(std::span<const Card> cards);

// A foundation's height and the colour of its suit, as the automatic play weighs them.
struct FoundationLevel {
    int count = 0;
    bool red = false;
};

// Whether the card after a foundation's top card (rank topRank, colour red) can go up by itself:
// a two always can; any other card once two foundations of the other colour hold every rank up
// to topRank, so that no card of theirs could still need it in a column.
bool IsSafeToPlayHome(int topRank, bool red, std::span<const FoundationLevel> others);

}  // namespace quinterra
