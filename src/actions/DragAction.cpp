#include "actions/DragAction.h"

#include "cards/Pile.h"
#include "platform/Geometry.h"

#include <algorithm>

namespace quinterra {

void DragAction::Init(Pile* from, Pile* via, int n, int offsetX, int offsetY) {
    source = from;
    carrier = via;
    count = n;
    grabX = offsetX;
    grabY = offsetY;
    destination = nullptr;
    done = false;
    if (source != nullptr && carrier != nullptr) {
        // The carrier starts where the lifted cards lay, so that a drop before the first step
        // is judged by where the cards are, not by where the carrier was last used.
        Point lifted;
        if (source->GetCardPos(std::max(source->Count() - count, 0), lifted)) {
            carrier->x = lifted.x;
            carrier->y = lifted.y;
        }
        carrier->Clear();
        source->MoveTopTo(count, carrier);
    }
}

void DragAction::Step() {
    if (carrier == nullptr) {
        done = true;
        return;
    }
    if (destination != nullptr) {
        carrier->MoveTopTo(carrier->Count(), destination);
        done = true;
    } else {
        carrier->x = grabX + stylusX;
        carrier->y = grabY + stylusY;
    }
}

}  // namespace quinterra
