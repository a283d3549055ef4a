#include "actions/DragAction.h"

#include "cards/Pile.h"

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
