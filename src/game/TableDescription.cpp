/*
 * Turns a game's table into a snapshot of named places with their cards, renders that as text, and
 * words the difference between two snapshots. Of reads the piles, the front of the action queue
 * and the cursor. Piles that share a name merge into one place, and floating piles become the held
 * cards. Text and Changes then work from snapshots alone, so nothing after Of touches the game.
 * AtRest tells from the same queue whether cards are still under way, but Of does not check it, so
 * that call is up to the caller.
 */
#include "game/TableDescription.h"

#include "actions/DragAction.h"
#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "cards/WastePile.h"
#include "game/Game.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string_view>

namespace quinterra {
namespace {

// Indexed by Card::Rank(), so the ace must stay at index 0 and the king last.
constexpr std::array<std::string_view, kCardsPerSuit> kRankNames = {
    "ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
// Indexed by Card::Suit(); the order has to follow the suit numbers of the card codes, not any
// ranking of suits.
constexpr std::array<std::string_view, 4> kSuitNames = {"spades", "clubs", "hearts", "diamonds"};

std::string Counted(std::size_t count, std::string_view what) {
    return FormatDecimal(static_cast<long long>(count)) + " " + std::string(what) +
           (count == 1 ? "" : "s");
}

// Names the cards from index from up to the top, bottom first. A from at or past the end gives an
// empty string.
std::string Listed(const std::vector<Card>& cards, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < cards.size(); ++i) {
        text += (i == from ? "" : ", ") + TableDescription::CardName(cards[i]);
    }
    return text;
}

std::string Sentence(std::string text) {
    if (!text.empty()) {
        // toupper is undefined for negative values other than EOF, so the char goes through
        // unsigned char first.
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
        text += '.';
    }
    return text;
}

// A column that shows every card, not only its top.
bool Fanned(const Pile& pile) {
    const auto* column = dynamic_cast<const ColumnPile*>(&pile);
    // A column with no face-up offset hides all but its top card and is described like a plain
    // pile.
    return column != nullptr && column->faceUpOffset > 0;
}

// Cards lifted into a floating pile, with the place they were lifted from.
const DragAction* HeldDrag(const Game& game) {
    // Only the front action is looked at, and its type id is checked before the static_cast, which
    // checks nothing itself. A drag with a destination is already on its way to a pile, so it does
    // not count as held.
    const auto& queue = game.ActionQueue();
    if (queue.empty() || queue.front()->TypeId() != DragAction::kTypeId) {
        return nullptr;
    }
    const auto* drag = static_cast<const DragAction*>(queue.front().get());
    return drag->destination == nullptr ? drag : nullptr;
}

bool SameCodes(const std::vector<Card>& a, const std::vector<Card>& b) {
    // The four-iterator form of equal also compares the lengths, so a shorter run of the same
    // cards does not match. Whether the cards lie face up is ignored.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Card& x, const Card& y) { return x.code == y.code; });
}

}  // namespace

bool TableDescription::AtRest(const Game& game) {
    const auto& queue = game.ActionQueue();
    // A held drag counts as rest only when it is alone; with another action queued behind it the
    // table is still changing.
    return queue.empty() || (queue.size() == 1 && HeldDrag(game) != nullptr);
}

std::string TableDescription::CardName(const Card& card) {
    // Tested before the code is read, so that a hidden card's identity never gets into the text.
    if (card.faceDown != 0) {
        return "a face-down card";
    }
    // Keeps the rank and suit lookups below within their tables for a code that names no real
    // card.
    if (card.code < 0 || card.code >= kStandardDeckSize) {
        return "no card";
    }
    return std::string(kRankNames[static_cast<std::size_t>(card.Rank())]) + " of " +
           std::string(kSuitNames[card.Suit()]);
}

TableDescription TableDescription::Of(const Game& game,
                                      std::optional<KeyboardCursor::Place> cursor) {
    TableDescription description;
    description.game = game.Name();
    description.dealNumber = game.DealNumber();
    description.dealsStarted = game.DealsStarted();
    description.status = game.StatusText();

    std::vector<const Pile*> onTable;
    for (const Pile* pile : game.Piles()) {
        if (pile != nullptr && !pile->floating) {
            onTable.push_back(pile);
        } else if (pile != nullptr) {
            // Cards of every floating pile count as held, whatever the action queue says. heldFrom
            // is set further down only for a held drag, so it can be empty while held is not.
            description.held.insert(description.held.end(), pile->cards.begin(), pile->cards.end());
        }
    }
    // Reading order: row by row, left to right.
    std::stable_sort(onTable.begin(), onTable.end(), [](const Pile* a, const Pile* b) {
        // Equal positions compare as neither less, and the stable sort then leaves stacked piles
        // in the game's own order.
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    for (const Pile* pile : onTable) {
        const std::string name = game.PileName(*pile);
        if (std::none_of(description.places.begin(), description.places.end(),
                         [&](const Place& known) { return known.name == name; })) {
            // The first pile of a name in reading order fixes the place's position in the list and
            // whether it is fanned; later piles of that name only add their cards.
            description.places.push_back({name, {}, {}, Fanned(*pile), 1});
        }
    }
    // A place's cards in drawing order, so that the cards a stack of piles gives away last
    // (the stock's highest row) are its top ones.
    for (const Pile* pile : game.Piles()) {
        if (pile == nullptr || pile->floating) {
            continue;
        }
        const std::string name = game.PileName(*pile);
        // The search succeeds because the loop above made a place for every pile that gets this
        // far. Both loops must therefore skip the same piles, or place would be dereferenced at
        // the end.
        const auto place = std::find_if(description.places.begin(), description.places.end(),
                                        [&](const Place& known) { return known.name == name; });
        place->piles.push_back(pile->id);
        place->cards.insert(place->cards.end(), pile->cards.begin(), pile->cards.end());
        if (const auto* waste = dynamic_cast<const WastePile*>(pile)) {
            place->shownOnTop = waste->VisibleCount();
        }
    }

    // Maps a pile id to the index of its place. Several ids can lead to one place, as with stacked
    // piles.
    const auto placeOf = [&](std::uint32_t id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < description.places.size(); ++i) {
            const auto& ids = description.places[i].piles;
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
                return i;
            }
        }
        return std::nullopt;
    };
    if (cursor) {
        description.cursorPlace = placeOf(cursor->pile);
        description.cursorIndex = cursor->card;
        for (const Pile* pile : onTable) {
            // cursor->card counts within its own pile, not within the merged cards of the place,
            // so the card is taken from the pile. Out of range, cursorCard keeps kNoCard.
            if (pile->id == cursor->pile && cursor->card >= 0 && cursor->card < pile->Count()) {
                description.cursorCard = pile->cards[static_cast<std::size_t>(cursor->card)];
            }
        }
    }
    if (const DragAction* drag = HeldDrag(game); drag != nullptr && drag->source != nullptr) {
        description.heldFrom = placeOf(drag->source->id);
    }
    return description;
}

std::string TableDescription::PlaceText(const Place& place) const {
    const std::vector<Card>& cards = place.cards;
    std::string text = place.name + ": ";
    if (cards.empty()) {
        return text + "empty";
    }
    const auto faceDown = static_cast<std::size_t>(std::count_if(
        cards.begin(), cards.end(), [](const Card& card) { return card.faceDown != 0; }));
    // Comes before the fanned case, so a column with nothing face up gets a count instead of an
    // empty list.
    if (faceDown == cards.size()) {
        return text + Counted(faceDown, "face-down card");
    }
    if (place.fanned) {
        // Face-down cards lie under the face-up ones.
        if (faceDown > 0) {
            text += Counted(faceDown, "face-down card") + ", ";
        }
        return text + Listed(cards, faceDown);
    }
    // The lower bound of 1 also keeps a zero or negative count from becoming a huge size_t. With
    // 24 cards and shownOnTop 3, shown is 3 and the text is "24 cards, showing" followed by the
    // cards from index 21 up.
    const std::size_t shown =
        std::min(cards.size(), static_cast<std::size_t>(std::max(place.shownOnTop, 1)));
    if (shown == cards.size()) {
        return text + Listed(cards, 0);
    }
    text += Counted(cards.size(), "card") + ", ";
    if (shown == 1) {
        return text + CardName(cards.back()) + " on top";
    }
    return text + "showing " + Listed(cards, cards.size() - shown);
}

std::string TableDescription::CursorText() const {
    if (!cursorPlace) {
        return {};
    }
    const Place& place = places[*cursorPlace];
    return place.name + ", " + (cursorIndex < 0 ? std::string("empty") : CardName(cursorCard));
}

std::string TableDescription::Text() const {
    std::string text =
        game + (dealNumber < 0 ? ", no game dealt" : ", game " + FormatDecimal(dealNumber));
    if (!status.empty()) {
        text += "\n" + status;
    }
    for (const Place& place : places) {
        text += "\n" + PlaceText(place);
    }
    if (cursorPlace) {
        text += "\nCursor on " + CursorText();
    }
    if (!held.empty()) {
        text += "\nHolding: " + Listed(held, 0);
    }
    return text;
}

std::string TableDescription::Changes(const TableDescription& before,
                                      const TableDescription& after) {
    // Everything below pairs places by index, which holds only if both snapshots list the same
    // names in the same order.
    const bool samePlaces =
        before.places.size() == after.places.size() &&
        std::equal(before.places.begin(), before.places.end(), after.places.begin(),
                   [](const Place& a, const Place& b) { return a.name == b.name; });
    if (before.game != after.game || before.dealNumber != after.dealNumber ||
        before.dealsStarted != after.dealsStarted || !samePlaces) {
        // The first line of Text holds just the game and its deal; card by card, a new table would
        // read as a flood of moves.
        return Sentence(after.Text().substr(0, after.Text().find('\n')));
    }

    std::vector<std::string> said;
    // The codes of face-down cards that left their place: face up elsewhere now, they were dealt
    // or drawn rather than moved.
    std::vector<int> fromFaceDown;
    struct Arrival {
        std::size_t place;
        std::size_t below;  // the place's cards that stayed
    };
    std::vector<Arrival> arrivals;
    for (std::size_t i = 0; i < after.places.size(); ++i) {
        const std::vector<Card>& was = before.places[i].cards;
        const std::vector<Card>& is = after.places[i].cards;
        std::size_t kept = 0;
        // Finds the common bottom part by code alone, so a card that was merely turned over counts
        // as kept. If a place goes from 5 cards to 7 with the first 5 unchanged, kept is 5 and the
        // arrival starts at index 5. A place that only lost cards makes no arrival: the move is
        // told where the cards landed.
        while (kept < was.size() && kept < is.size() && was[kept].code == is[kept].code) {
            ++kept;
        }
        for (std::size_t k = kept; k < was.size(); ++k) {
            if (was[k].faceDown != 0) {
                fromFaceDown.push_back(was[k].code);
            }
        }
        if (kept < is.size()) {
            arrivals.push_back({i, kept});
        }
    }

    std::vector<std::string> dealt;
    std::string dealtTo;
    for (const Arrival& arrival : arrivals) {
        const Place& place = after.places[arrival.place];
        const std::vector<Card> added(
            place.cards.begin() + static_cast<std::ptrdiff_t>(arrival.below), place.cards.end());
        const bool allFaceDown = std::all_of(added.begin(), added.end(),
                                             [](const Card& card) { return card.faceDown != 0; });
        if (allFaceDown) {
            said.push_back(Counted(added.size(), "card") + " moved to " + place.name);
            continue;
        }
        // Matches against a copy, since a run that fails halfway must leave fromFaceDown whole for
        // later arrivals. Each match is erased, so two cards of the same code need two that left
        // face down.
        std::vector<int> pool = fromFaceDown;
        const bool wasFaceDown = std::all_of(added.begin(), added.end(), [&](const Card& card) {
            const auto found = std::find(pool.begin(), pool.end(), card.code);
            if (found == pool.end()) {
                return false;
            }
            pool.erase(found);
            return true;
        });
        if (wasFaceDown) {
            fromFaceDown = pool;
            dealt.push_back(Listed(added, 0));
            dealtTo = place.name;
            continue;
        }
        // The run is named by its bottom card, the one that touches the new place: three cards led
        // by the 8 of clubs read "8 of clubs and 2 more cards".
        std::string text = CardName(added.front());
        if (added.size() > 1) {
            text += " and " + Counted(added.size() - 1, "more card");
        }
        // Cards count as returned only if the hold ended and exactly those cards arrived at the
        // place they were lifted from. An empty heldFrom equals no index, so it never matches.
        const bool back = !before.held.empty() && after.held.empty() &&
                          before.heldFrom == arrival.place && SameCodes(added, before.held);
        text += back ? " went back" : " moved";
        if (arrival.below > 0) {
            text += " onto " + CardName(place.cards[arrival.below - 1]);
        } else {
            text += " to " + place.name;
        }
        said.push_back(text);
    }
    // dealt has one entry per place, not per card: three cards turned onto one pile are still a
    // draw, while cards landing on several places are a row.
    if (dealt.size() == 1) {
        said.push_back("drew " + dealt.front() + " to " + dealtTo);
    } else if (dealt.size() > 1) {
        std::string row = "dealt a row: ";
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            row += (i == 0 ? "" : ", ") + dealt[i];
        }
        said.push_back(row);
    }

    // Cards that stayed and were turned over where they lie.
    for (std::size_t i = 0; i < after.places.size(); ++i) {
        const std::vector<Card>& was = before.places[i].cards;
        const std::vector<Card>& is = after.places[i].cards;
        // Stops at the first differing code, so only cards that stayed are checked; newly arrived
        // ones were told above.
        for (std::size_t k = 0; k < std::min(was.size(), is.size()) && was[k].code == is[k].code;
             ++k) {
            if (was[k].faceDown != 0 && is[k].faceDown == 0) {
                said.push_back(CardName(is[k]) + " turned face up on " + after.places[i].name);
            }
        }
    }

    // Told only when a hold begins; how it ends shows in the arrivals.
    if (before.held.empty() && !after.held.empty()) {
        said.push_back("holding " + Listed(after.held, 0));
    }
    // A different card under an unmoved cursor is not announced here, only a new place or index.
    if (after.cursorPlace &&
        (after.cursorPlace != before.cursorPlace || after.cursorIndex != before.cursorIndex)) {
        said.push_back(after.CursorText());
    }

    std::string text;
    for (std::string& part : said) {
        text += (text.empty() ? "" : " ") + Sentence(std::move(part));
    }
    return text;
}

}  // namespace quinterra
