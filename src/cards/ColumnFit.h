#pragma once

#include "cards/ColumnPile.h"

#include <span>

namespace quinterra {

class Card;

// The steps of a fan: after a face-up card and after a face-down card.
struct FanSteps {
    int faceUp = 0;
    int faceDown = 0;
    friend bool operator==(const FanSteps&, const FanSteps&) = default;
};

// The tightest fan that still tells every covered card: a face-up card keeps its edge, its
// margin and the six rows of its rank and suit that tell them apart; a face-down card, which
// shows nothing to read, keeps only its edge.
inline constexpr FanSteps kTightestFan{9, 1};

// Where a column may lie: it slides between highestY and homeY (the same for a column that
// never moves), and its top card must end above bottom.
struct ColumnRoom {
    int highestY = 0;
    int homeY = 0;
    int bottom = 0;
};

struct ColumnPlace {
    int y = 0;
    FanSteps steps;
};

// The new y of a column at y whose bottom edge lies space pixels above the bottom of its room
// (negative: below it). It rises by its overflow, never above highestY, and sinks back by the
// free space, never below homeY.
int FittedColumnY(int y, int space, int highestY, int homeY);

// Where a column of these cards lies and how its fan steps: with the game's own steps it slides
// as FittedColumnY says; when its top card would still end below the room at its highest
// position, the face-down step tightens just enough, then the face-up step, never below
// kTightestFan (a column too long even for that overflows at the tightest fan).
ColumnPlace PlaceColumn(std::span<const Card> cards, int y, FanSteps own, const ColumnRoom& room);

// Places the column in its room; a change of its steps repaints it.
void FitColumnInRoom(ColumnPile& column, FanSteps own, const ColumnRoom& room);

}  // namespace quinterra
