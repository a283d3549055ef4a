/*
 * Plays the game from the keyboard by turning keys into pen messages, which go through the same
 * StylusRouter as real strokes, so that the game's own rules decide every lift and drop. The
 * places the cursor can visit are worked out afresh from the game's piles, and the remembered
 * pile, card and stop are fitted to them each time, because the table may change between keys. A
 * press that starts a drag is kept held while arrow keys move the pen; the release waits for a
 * timer tick after the last move. Real pen presses hide the cursor and send held cards back.
 * Update records the frame and invalidates it, and Paint draws only what was recorded.
 */
#include "game/KeyboardCursor.h"

#include "actions/DragAction.h"
#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "game/Game.h"
#include "game/StylusRouter.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "render/CardGraphics.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quinterra {
namespace {

// Magenta round a black line: it stands out on the green table, on white faces, on red and
// black ink and on the blue backs alike.
constexpr Color kCursorColor = Rgb(255, 0, 255);
constexpr Color kCursorEdge = kBlack;
// FrameRect widens the card by this much and Paint fills the same width, so the two stay in step
// only through this constant.
constexpr int kCursorWidth = 2;
// The pile ids' low byte numbers the piles of one kind.
constexpr std::uint32_t kKindMask = ~std::uint32_t{0xFF};

// A pile that fails this test counts as squared up: only its top card can be marked, and Stops may
// join it with overlapping piles of its kind.
bool IsFanned(const Pile& pile) {
    const auto* column = dynamic_cast<const ColumnPile*>(&pile);
    return column != nullptr && column->direction == kFanDown && column->faceUpOffset > 0;
}

// The lowest card the cursor may mark: in a column its first face-up card of the run on top,
// elsewhere the top card.
int FirstMarkable(const Pile& pile) {
    // An empty pile gives -1, which CardRect and PenPoint accept as the bare pile.
    const int top = pile.Count() - 1;
    if (!IsFanned(pile)) {
        return top;
    }
    // With seven cards, of which 0 to 3 are face down, first runs from 7 down to 4, so cards 4 to
    // 6 can be marked.
    int first = pile.Count();
    while (first > 0 && pile.cards[static_cast<std::size_t>(first - 1)].faceDown == 0) {
        --first;
    }
    // When the top card is face down the loop stops at once with first equal to Count(), one past
    // the end; the minimum brings it back to the top card.
    return std::min(first, top);
}

// Falls back to the rectangle of the whole pile when the index is -1 or the pile has no position
// for that card.
Rect CardRect(const Pile& pile, int index) {
    Point at;
    if (index < 0 || !pile.GetCardPos(index, at)) {
        Rect rect;
        pile.GetRect(rect);
        return rect;
    }
    return {at.x, at.y, at.x + CardWidth, at.y + CardHeight};
}

// One card's size at the pile's origin, however far the pile is fanned, so a column that grows
// does not change its row or its horizontal centre.
Rect SlotOf(const Pile& pile) {
    return {pile.x, pile.y, pile.x + CardWidth, pile.y + CardHeight};
}

int CentreX(const Rect& rect) {
    return (rect.left + rect.right) / 2;
}

// A point that a pen would press to reach card index of pile (-1: the empty pile): one the
// table answers with that pile and card, as near the middle of what shows of the card as there
// is one.
Point PenPoint(const Game& game, const Pile& pile, int index) {
    const Rect area = CardRect(pile, index);
    // Both tests are needed: another pile may lie on top at this point, and within the right pile
    // a later card may cover the one wanted.
    const auto reaches = [&](int x, int y) {
        return game.PileAt(x, y) == &pile && pile.HitTest(x, y) == index;
    };
    // The first pass collects the bounds of all points that reach the card. A card covered by the
    // next one in a fan shows only a strip, so its middle is not the middle of the card.
    Rect shown;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (reaches(x, y)) {
                UnionRect(shown, shown, {x, y, x + 1, y + 1});
            }
        }
    }
    // No point answers with this card; a point just inside its corner is used, and what the press
    // then does is up to the game.
    if (IsRectEmpty(shown)) {
        return {area.left + 1, area.top + 1};
    }
    // The bounds can hold points that do not reach the card, for instance where a neighbour covers
    // a corner, so the second pass tests again and takes the nearest that does. For bounds from
    // (0, 0) to (70, 20) it aims at (35, 10).
    const Point middle{CentreX(shown), (shown.top + shown.bottom) / 2};
    Point best{shown.left, shown.top};
    int bestDistance = std::numeric_limits<int>::max();
    for (int y = shown.top; y < shown.bottom; ++y) {
        for (int x = shown.left; x < shown.right; ++x) {
            const int distance = std::abs(x - middle.x) + std::abs(y - middle.y);
            // The distance is compared first, which spares the hit tests for points that could not
            // improve the result.
            if (distance < bestDistance && reaches(x, y)) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    }
    return best;
}

void Deliver(Window* window, Game* game, StylusRouter& router, std::uint32_t message, Point at) {
    // The key state tells which buttons are down after the event, so a release carries none, while
    // presses and moves carry the left button.
    const WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    router.HandleMessage(window, game, message, keys, MakePointLParam(at.x, at.y));
}

// Asked together with router.Dragging(): the router knows only that the pen is dragging, the queue
// whether the game still has a drag at its front.
bool HasFrontDrag(const Game& game) {
    const auto& queue = game.ActionQueue();
    return !queue.empty() && queue.front()->TypeId() == DragAction::kTypeId;
}

}  // namespace

std::vector<KeyboardCursor::Stop> KeyboardCursor::Stops(const Game& game) {
    std::vector<Stop> stops;
    for (Pile* pile : game.Piles()) {
        if (pile == nullptr || pile->floating) {
            continue;
        }
        const Rect slot = SlotOf(*pile);
        // Piles of one kind in the same row whose slots overlap become a single stop, such as a
        // stack laid out as several shifted piles. The test runs against the joined slot, which
        // grows with each pile, so a chain joins even when its last pile does not touch its first.
        const auto joined = std::find_if(stops.begin(), stops.end(), [&](const Stop& stop) {
            const Pile& first = *stop.piles.front();
            Rect overlap;
            return (first.id & kKindMask) == (pile->id & kKindMask) && first.y == pile->y &&
                   !IsFanned(first) && IntersectRect(overlap, stop.slot, slot);
        });
        if (joined != stops.end()) {
            joined->piles.push_back(pile);
            UnionRect(joined->slot, joined->slot, slot);
        } else {
            stops.push_back({{pile}, slot});
        }
    }
    // A place that shows nothing (a stack dealt out, no suit finished yet) is passed over.
    std::erase_if(stops, [](const Stop& stop) {
        return std::all_of(stop.piles.begin(), stop.piles.end(),
                           [](const Pile* pile) { return pile->IsEmpty() && !pile->drawEmpty; });
    });
    // Left and Right walk this order, and RowNeighbour takes equal tops as one row, so piles meant
    // as a row must share exactly the same y.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.slot.top != b.slot.top ? a.slot.top < b.slot.top : a.slot.left < b.slot.left;
    });
    return stops;
}

// Searches from the last pile in drawing order, so the uppermost pile with cards speaks for the
// stop; when all are empty it is the last one. A stop has at least the pile it was created with.
Pile& KeyboardCursor::Named(const Stop& stop) {
    for (auto it = stop.piles.rbegin(); it != stop.piles.rend(); ++it) {
        if (!(*it)->IsEmpty()) {
            return **it;
        }
    }
    return *stop.piles.back();
}

std::optional<std::size_t> KeyboardCursor::StopOf(const std::vector<Stop>& stops,
                                                  std::uint32_t pile) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        for (const Pile* member : stops[i].piles) {
            if (member->id == pile) {
                return i;
            }
        }
    }
    return std::nullopt;
}

std::optional<KeyboardCursor::Place> KeyboardCursor::Resolve(const std::vector<Stop>& stops,
                                                             std::size_t* stopIndex) const {
    if (stops.empty()) {
        return std::nullopt;
    }
    // When the remembered pile has no stop any more, the cursor stays near its old place: with
    // index 12 and only 12 stops left it goes to 11.
    const std::size_t index = StopOf(stops, pile_).value_or(std::min(stopIndex_, stops.size() - 1));
    if (stopIndex != nullptr) {
        *stopIndex = index;
    }
    // This may be another pile than pile_, even in the same stop, once cards have moved between
    // the joined piles; the cursor then goes to the top card.
    const Pile& pile = Named(stops[index]);
    const int top = pile.Count() - 1;
    // Held cards go onto the top; at rest the cursor keeps a face-up card of a column.
    const bool keepsCard =
        !holding_ && pile.id == pile_ && card_ >= FirstMarkable(pile) && card_ <= top;
    return Place{pile.id, keepsCard ? card_ : top};
}

std::optional<std::size_t> KeyboardCursor::RowNeighbour(const std::vector<Stop>& stops,
                                                        std::size_t from, int step) {
    // The rows' tops in reading order; the neighbour row is the next distinct one.
    const int rowTop = stops[from].slot.top;
    // Only the sign of step counts. With rows at 20, 140 and 260, going down from 20 finds 140,
    // the smallest top that is larger; going up from 20 finds nothing.
    std::optional<int> nextTop;
    for (const Stop& stop : stops) {
        const int top = stop.slot.top;
        if ((step > 0 && top > rowTop && (!nextTop || top < *nextTop)) ||
            (step < 0 && top < rowTop && (!nextTop || top > *nextTop))) {
            nextTop = top;
        }
    }
    if (!nextTop) {
        return std::nullopt;
    }
    const int x = CentreX(stops[from].slot);
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].slot.top != *nextTop) {
            continue;
        }
        // The strict comparison keeps the earlier stop on a tie, which is the left one in the
        // sorted order.
        if (!best || std::abs(CentreX(stops[i].slot) - x) < std::abs(CentreX(stops[*best].slot) - x)) {
            best = i;
        }
    }
    return best;
}

// Finds where the carried cards should lie so that the game would judge them dropped on target.
// The size comes from the first floating pile with cards, or is one card when nothing is carried.
Rect KeyboardCursor::Landing(const Game& game, const Pile& target) const {
    Size carried{CardWidth, CardHeight};
    for (const Pile* pile : game.Piles()) {
        if (pile != nullptr && pile->floating && !pile->IsEmpty()) {
            Rect rect;
            pile->GetRect(rect);
            carried = {rect.Width(), rect.Height()};
            break;
        }
    }
    int x = 0;
    int y = 0;
    target.GetNextCardPos(x, y);
    const Rect onTop{x, y, x + carried.width, y + carried.height};
    if (game.DropTargetFor(onTop) == &target) {
        return onTop;
    }
    // A long run over a short pile reaches the row below: raised to end where the pile ends,
    // it is judged onto the pile.
    Rect pileRect;
    target.GetRect(pileRect);
    // With a pile ending at 300 and cards 180 high, the raised rectangle runs from 120 to 300. It
    // is used only if the game then picks this pile; otherwise the normal place on top stands.
    const Rect raised{x, pileRect.bottom - carried.height, x + carried.width, pileRect.bottom};
    return game.DropTargetFor(raised) == &target ? raised : onTop;
}

// An empty rectangle means that there is no frame, which Update and Paint both check for.
Rect KeyboardCursor::FrameRect(const Game& game) const {
    const std::optional<Place> place = Shown(&game);
    if (!place) {
        return {};
    }
    const Pile* pile = nullptr;
    for (const Pile* candidate : game.Piles()) {
        if (candidate != nullptr && !candidate->floating && candidate->id == place->pile) {
            pile = candidate;
        }
    }
    if (pile == nullptr) {
        return {};
    }
    Rect frame = CardRect(*pile, place->card);
    // While cards are held the frame takes in the place where they will lie as well as the card
    // under them.
    if (holding_) {
        UnionRect(frame, frame, Landing(game, *pile));
    }
    // The frame lies round the card, over the gap beside it.
    return {frame.left - kCursorWidth, frame.top - kCursorWidth, frame.right + kCursorWidth,
            frame.bottom + kCursorWidth};
}

// Comparing the game with game_ keeps a cursor that belonged to one game object from being shown
// on another.
std::optional<KeyboardCursor::Place> KeyboardCursor::Shown(const Game* game) const {
    if (!visible_ || game == nullptr || game != game_) {
        return std::nullopt;
    }
    return Resolve(Stops(*game), nullptr);
}

// Leaves card_ at -1 for an empty pile. It does not touch stopIndex_, which callers moving to
// another stop set themselves.
void KeyboardCursor::MoveTo(const Pile& pile) {
    pile_ = pile.id;
    card_ = pile.Count() - 1;
}

// Answers true when the key is used up, even if it had no effect, and false when the window may
// treat it as its own.
bool KeyboardCursor::HandleKey(Window* window, Game* game, StylusRouter& router, int virtualKey) {
    switch (virtualKey) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_SPACE:
        case VK_RETURN:
        case VK_ESCAPE:
        case 'F':
        case VK_HOME:
            break;
        case VK_F10:
        case VK_MENU:
            // The menu waits until the held cards are down.
            return holding_ && game != nullptr && game == game_;
        default:
            return false;
    }
    if (game == nullptr) {
        return false;
    }
    if (game != game_) {
        Forget(game);
    }
    // Has to come before the test below: it clears a hold or waiting drop whose drag is already
    // gone, which would otherwise make this key do nothing.
    ForgetLostHold(window, game, router);
    // The pen's own drag, or a drop of the keyboard's waiting for its cards, has the table.
    if ((router.Dragging() && !holding_) || dropPending_) {
        return true;
    }
    std::vector<Stop> stops = Stops(*game);
    std::size_t stopIndex = 0;
    const std::optional<Place> place = Resolve(stops, &stopIndex);
    if (!place) {
        // Without any stop, Escape is still left to the window.
        return virtualKey != VK_ESCAPE;
    }
    // The resolved place is written back before any key acts, since the arrow steps and Press work
    // from card_ and pile_ directly.
    pile_ = place->pile;
    card_ = place->card;
    stopIndex_ = stopIndex;
    if (!visible_) {
        // The first key shows where the cursor is; the next ones act.
        if (virtualKey == VK_ESCAPE) {
            return false;
        }
        visible_ = true;
        return true;
    }
    if (holding_) {
        return KeyWhileHolding(window, *game, router, virtualKey, stops, stopIndex);
    }
    const Pile& pile = Named(stops[stopIndex]);
    const std::size_t count = stops.size();
    switch (virtualKey) {
        case VK_LEFT:
        case VK_RIGHT: {
            // Adding count - 1 steps left without taking the unsigned index below zero: from stop
            // 0 of 13, (0 + 12) % 13 is 12, so the cursor wraps to the last stop.
            stopIndex_ = (stopIndex + (virtualKey == VK_RIGHT ? 1 : count - 1)) % count;
            MoveTo(Named(stops[stopIndex_]));
            return true;
        }
        case VK_UP:
        case VK_DOWN: {
            const int step = virtualKey == VK_DOWN ? 1 : -1;
            const int next = card_ + step;
            // Up and Down first walk the face-up cards of a fan and leave it only at its ends.
            // With cards 4 to 6 face up, Up from 5 marks 4 and Up from 4 goes to the row above;
            // Down from 6 goes to the row below.
            if (IsFanned(pile) && card_ >= 0 && next >= FirstMarkable(pile) &&
                next < pile.Count()) {
                card_ = next;
            } else if (const auto row = RowNeighbour(stops, stopIndex, step)) {
                stopIndex_ = *row;
                MoveTo(Named(stops[*row]));
            }
            return true;
        }
        case VK_SPACE:
        case VK_RETURN:
            Press(window, *game, router);
            return true;
        case 'F':
        case VK_HOME:
            DoubleTap(window, *game, router);
            return true;
        default:
            // Only Escape gets this far, and with nothing held it is the window's.
            return false;
    }
}

bool KeyboardCursor::KeyWhileHolding(Window* window, Game& game, StylusRouter& router,
                                     int virtualKey, std::vector<Stop>& stops,
                                     std::size_t stopIndex) {
    const std::size_t count = stops.size();
    std::optional<std::size_t> target;
    switch (virtualKey) {
        case VK_LEFT:
        case VK_RIGHT:
            target = (stopIndex + (virtualKey == VK_RIGHT ? 1 : count - 1)) % count;
            break;
        case VK_UP:
        case VK_DOWN:
            target = RowNeighbour(stops, stopIndex, virtualKey == VK_DOWN ? 1 : -1);
            break;
        case VK_SPACE:
        case VK_RETURN:
            Drop(window, &game, router);
            return true;
        case VK_ESCAPE:
            SendBack(window, game, router);
            return true;
        default:
            // A double tap needs a free pen.
            return true;
    }
    // Stays empty when there is no row in that direction; the cards then remain where they are.
    if (target) {
        stopIndex_ = *target;
        const Pile& pile = Named(stops[*target]);
        MoveTo(pile);
        Carry(window, game, router, pile);
    }
    return true;
}

// Looks the pile up by its id on each call; null when no pile that stands on the table has it.
const Pile* KeyboardCursor::CursorPile(const Game& game) const {
    const Pile* pile = nullptr;
    for (const Pile* candidate : game.Piles()) {
        if (candidate != nullptr && !candidate->floating && candidate->id == pile_) {
            pile = candidate;
        }
    }
    return pile;
}

void KeyboardCursor::Press(Window* window, Game& game, StylusRouter& router) {
    const Pile* pile = CursorPile(game);
    if (pile == nullptr) {
        return;
    }
    const Point point = PenPoint(game, *pile, card_);
    // Taken before the messages are sent, because lifting moves the cards out of the pile and the
    // rectangle could no longer be read from it.
    const Rect lifted = CardRect(*pile, card_);
    Deliver(window, &game, router, WM_LBUTTONDOWN, point);
    // Held a moment: the pen moves on the spot, and the game lifts what it lets be dragged.
    Deliver(window, &game, router, WM_MOUSEMOVE, point);
    // The button is left down on purpose: the hold lasts until Drop sends the release, and until
    // then the router sees one long stroke.
    if (router.Dragging() && HasFrontDrag(game)) {
        holding_ = true;
        source_ = pile_;
        pressPoint_ = point;
        pen_ = point;
        // The grip is where the pen holds the lifted card. For a card at (100, 200) pressed at
        // (135, 210) it is (35, 10), and Carry to a landing at (300, 50) puts the pen at (335,
        // 60).
        grip_ = {point.x - lifted.left, point.y - lifted.top};
        following_ = false;
        return;
    }
    // Nothing was lifted, so the release ends the stroke as a plain tap on the card.
    Deliver(window, &game, router, WM_LBUTTONUP, point);
}

void KeyboardCursor::DoubleTap(Window* window, Game& game, StylusRouter& router) {
    const Pile* pile = CursorPile(game);
    if (pile == nullptr) {
        return;
    }
    const Point point = PenPoint(game, *pile, card_);
    // This is the order in which Windows reports a double click: down, up, double click in place
    // of the second down, and up again.
    Deliver(window, &game, router, WM_LBUTTONDOWN, point);
    Deliver(window, &game, router, WM_LBUTTONUP, point);
    Deliver(window, &game, router, WM_LBUTTONDBLCLK, point);
    Deliver(window, &game, router, WM_LBUTTONUP, point);
}

void KeyboardCursor::Carry(Window* window, Game& game, StylusRouter& router, const Pile& target) {
    const Rect landing = Landing(game, target);
    const Point pen{landing.left + grip_.x, landing.top + grip_.y};
    // An unmoved pen sends nothing and leaves following_ as it is, so that a drop after it does
    // not have to wait for another tick.
    if (pen.x == pen_.x && pen.y == pen_.y) {
        return;
    }
    pen_ = pen;
    following_ = true;
    Deliver(window, &game, router, WM_MOUSEMOVE, pen);
}

void KeyboardCursor::Drop(Window* window, Game* game, StylusRouter& router) {
    // The drop is judged by where the cards lie: they must have followed the pen first.
    if (following_) {
        // Only noted here; TimerTicked clears following_ and calls Drop again, which then sends
        // the release.
        dropPending_ = true;
        return;
    }
    // The hold is cleared before the message goes out, so that whatever asks the cursor during the
    // release finds it already ended.
    dropPending_ = false;
    holding_ = false;
    Deliver(window, game, router, WM_LBUTTONUP, pen_);
}

void KeyboardCursor::SendBack(Window* window, Game& game, StylusRouter& router) {
    // The pen goes back to where it picked the cards up and lets go there.
    pile_ = source_;
    // If the pen never left its starting point, no move is sent and Drop can let go at once.
    if (pen_.x != pressPoint_.x || pen_.y != pressPoint_.y) {
        pen_ = pressPoint_;
        following_ = true;
        Deliver(window, &game, router, WM_MOUSEMOVE, pen_);
    }
    Drop(window, &game, router);
}

void KeyboardCursor::ForgetLostHold(Window* window, Game* game, StylusRouter& router) {
    // A hold is real only while the router drags and a drag is at the front of the queue. Starting
    // a new deal, for example, empties the queue under the held cards.
    if (!holding_ || (router.Dragging() && game != nullptr && HasFrontDrag(*game))) {
        return;
    }
    holding_ = false;
    dropPending_ = false;
    following_ = false;
    if (router.Dragging()) {
        // The pen of the lost drag lets go, so that the next stroke starts afresh.
        Deliver(window, game, router, WM_LBUTTONUP, pen_);
    }
}

// Leaves drawn_ alone, so that Update can still repaint the area of the old frame, and
// swallowingPen_ too, so that a stroke being swallowed is swallowed to its end.
void KeyboardCursor::Forget(const Game* game) {
    // Another game object: nothing of the old table is held or marked.
    game_ = game;
    visible_ = false;
    holding_ = false;
    dropPending_ = false;
    following_ = false;
    stopIndex_ = 0;
    pile_ = 0;
}

// Answers true when the message must not go on to the router. The cursor's own messages go
// straight to the router through Deliver and do not pass here.
bool KeyboardCursor::TakePenMessage(Window* window, Game* game, StylusRouter& router,
                                    std::uint32_t message) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        visible_ = false;
        if (game != game_) {
            return false;
        }
        ForgetLostHold(window, game, router);
        if (!holding_) {
            return false;
        }
        // A drop already waiting keeps its target; only cards still held are sent back.
        if (!dropPending_) {
            SendBack(window, *game, router);
        }
        // The rest of this stroke is held back up to its release, since the router would otherwise
        // receive moves and a release in the middle of the keyboard's drag.
        swallowingPen_ = true;
        return true;
    }
    if (swallowingPen_) {
        if (message == WM_LBUTTONUP) {
            swallowingPen_ = false;
        }
        return true;
    }
    return false;
}

void KeyboardCursor::TimerTicked(Window* window, Game* game, StylusRouter& router) {
    // A tick counts as the cards having caught up with the pen, so this relies on the game having
    // stepped its drag before the call.
    following_ = false;
    if (game != game_) {
        return;
    }
    ForgetLostHold(window, game, router);
    // The waiting drop goes out now that nothing is following; ForgetLostHold above has already
    // cancelled it if its drag was gone.
    if (dropPending_) {
        Drop(window, game, router);
    }
}

// Has to run after anything that may move the cursor or the cards, since this is where a changed
// frame gets repainted.
void KeyboardCursor::Update(Window* window, Game* game, StylusRouter& router) {
    if (game != game_) {
        Forget(game);
    } else {
        ForgetLostHold(window, game, router);
    }
    const Rect frame = game != nullptr ? FrameRect(*game) : Rect{};
    if (frame == drawn_) {
        return;
    }
    // Both areas are invalidated: the old one so that the table covers the former frame, the new
    // one so that Paint is asked to draw there.
    if (!IsRectEmpty(drawn_)) {
        InvalidateRect(window, &drawn_, false);
    }
    if (!IsRectEmpty(frame)) {
        InvalidateRect(window, &frame, false);
    }
    drawn_ = frame;
}

// Draws from drawn_ rather than working the frame out again, so that what is painted lies within
// what Update invalidated.
void KeyboardCursor::Paint(DrawingContext& dc) const {
    if (IsRectEmpty(drawn_)) {
        return;
    }
    const Rect& r = drawn_;
    const auto ring = [&dc](const Rect& rect, int width, Color color) {
        const Brush brush = Brush::Solid(color);
        dc.FillRect({rect.left, rect.top, rect.right, rect.top + width}, brush);
        dc.FillRect({rect.left, rect.bottom - width, rect.right, rect.bottom}, brush);
        dc.FillRect({rect.left, rect.top, rect.left + width, rect.bottom}, brush);
        dc.FillRect({rect.right - width, rect.top, rect.right, rect.bottom}, brush);
    };
    ring(r, kCursorWidth, kCursorColor);
    // The black line lies directly inside the magenta one. For a card whose left edge is 100 the
    // frame starts at 98: magenta fills 98 and 99, and black covers 100, the card's own outermost
    // column.
    ring({r.left + kCursorWidth, r.top + kCursorWidth, r.right - kCursorWidth,
          r.bottom - kCursorWidth},
         1, kCursorEdge);
}

}  // namespace quinterra
