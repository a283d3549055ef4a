/*
 * Fits a column of cards into a limited height by first sliding it and then tightening its fan.
 * FitColumnInRoom applies to the pile what PlaceColumn works out from the cards alone. Heights are
 * measured downwards, so the columns must fan down.
 */
#include "cards/ColumnFit.h"

#include "cards/Card.h"
#include "render/CardGraphics.h"

#include <algorithm>

namespace quinterra {

namespace {

// How far a step shared by count cards must shrink to win back overflow pixels, never below
// floor: the smallest whole shrink that suffices.
int TightenedStep(int step, int floor, int count, int overflow) {
    // A count of zero must leave here, before the division below.
    if (count == 0 || overflow <= 0 || step <= floor) {
        return step;
    }
    // Rounds up: 10 pixels over 4 cards give (10 + 3) / 4 = 3, winning back 12.
    const int shrink = (overflow + count - 1) / count;
    return std::max(step - shrink, floor);
}

}  // namespace

int FittedColumnY(int y, int space, int highestY, int homeY) {
    if (space < 0) {
        return std::max(y + space, highestY);
    }
    if (space >= 1 && y < homeY) {
        return std::min(y + space, homeY);
    }
    return y;
}

ColumnPlace PlaceColumn(std::span<const Card> cards, int y, FanSteps own, const ColumnRoom& room) {
    // The step after the top card adds nothing to the column's height.
    int faceDown = 0;
    int faceUp = 0;
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
        ++(cards[i].faceDown == 1 ? faceDown : faceUp);
    }
    const auto height = [&](FanSteps steps) {
        return CardHeight + faceDown * steps.faceDown + faceUp * steps.faceUp;
    };
    ColumnPlace place{FittedColumnY(y, room.bottom - (y + height(own)), room.highestY, room.homeY),
                      own};
    int overflow = place.y + height(own) - room.bottom;
    // The min keeps a game whose own step is already below kTightestFan from being widened.
    place.steps.faceDown = TightenedStep(
        own.faceDown, std::min(own.faceDown, kTightestFan.faceDown), faceDown, overflow);
    // Only the remainder goes to the face-up cards. With 5 face-down cards at step 4 and 20 pixels
    // too many, the step stops at 1, wins back 15 and leaves 5.
    overflow -= (own.faceDown - place.steps.faceDown) * faceDown;
    place.steps.faceUp =
        TightenedStep(own.faceUp, std::min(own.faceUp, kTightestFan.faceUp), faceUp, overflow);
    return place;
}

// own must be the game's full steps, not the column's current ones, or a tightened column could
// never open up again.
void FitColumnInRoom(ColumnPile& column, FanSteps own, const ColumnRoom& room) {
    const ColumnPlace place = PlaceColumn(column.cards, column.y, own, room);
    column.y = place.y;
    if (column.faceUpOffset != place.steps.faceUp ||
        column.faceDownOffset != place.steps.faceDown) {
        column.SetFan(column.direction, place.steps.faceUp, place.steps.faceDown);
        column.dirty = true;
    }
}

}  // namespace quinterra
