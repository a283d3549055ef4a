#pragma once

#include "game/KeyboardCursor.h"
#include "game/TableDescription.h"

#include <optional>

namespace quinterra {

class Game;

// Keeps the back end's description of the table (TableDescription) up to date, for a back end
// that shows one: once the cards have come to rest after an action, or the cursor moved, it
// hands over the new text with what changed since the text it handed over before.
class TableNarrator {
public:
    // After every message of the game window.
    void Update(const Game* game, std::optional<KeyboardCursor::Place> cursor);

private:
    std::optional<TableDescription> told_;
};

}  // namespace quinterra
