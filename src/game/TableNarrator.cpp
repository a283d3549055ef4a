/*
 * Tells the back end about the table only when the cards are at rest and the description differs
 * from the last one told.
 */
#include "game/TableNarrator.h"

#include "game/Game.h"
#include "platform/ui/Desktop.h"

#include <string>
#include <utility>

namespace quinterra {

void TableNarrator::Update(const Game* game, std::optional<KeyboardCursor::Place> cursor) {
    Desktop* desktop = Desktop::Current();
    if (desktop == nullptr || game == nullptr || !desktop->GetBackend().DescribesTable() ||
        !TableDescription::AtRest(*game)) {
        return;
    }
    TableDescription now = TableDescription::Of(*game, cursor);
    if (told_ == now) {
        return;
    }
    // Before the first telling there is no old description, so an empty one takes its place.
    const std::string changes = TableDescription::Changes(told_.value_or(TableDescription{}), now);
    desktop->GetBackend().TableDescribed(now.Text(), changes);
    told_ = std::move(now);
}

}  // namespace quinterra
