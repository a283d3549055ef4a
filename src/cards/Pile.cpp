/*
 * Keeps cards in a vector from bottom to top, the last being the top card, and draws them from a
 * cached picture. Operations that reorder, move or turn cards set dirty, and UpdateImage repaints
 * on the next Draw when it finds the flag set. SetCard, AddCard and AddCards leave the flag to
 * their caller. The empty slot has a picture of its own, independent of dirty.
 */
#include "cards/Pile.h"

#include "platform/Random.h"
#include "platform/TickCount.h"
#include "platform/gfx/MonoBitmap.h"
#include "render/CardGlyphs.h"
#include "render/CardGraphics.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace quinterra {
namespace {

// A deal number made from the clock stays below this, so that it fits the number dialog.
constexpr std::uint32_t kRandomDealLimit = 1000000;

}  // namespace

Pile::Pile() {
    cards.reserve(kStandardDeckSize);
}

Pile::~Pile() = default;

// Repeatable: the same seed on the same starting order gives the same deal. A negative seed takes
// one from the clock, so a tick count of 12345678 becomes deal 345678, and the number used is
// returned.
int Pile::Shuffle(int seed) {
    if (seed < 0) {
        seed = static_cast<int>(TickCount() % kRandomDealLimit);
    }
    Random random(static_cast<unsigned>(seed));
    for (int i = 1; i < Count(); ++i) {
        // j may equal i, which leaves the card where it is.
        const int j = random.Next() % (i + 1);
        std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(j)]);
    }
    dirty = true;
    return seed;
}

void Pile::Clear() {
    cards.clear();
    dirty = true;
}

void Pile::Draw(DrawingContext& dc) {
    if (!IsEmpty()) {
        UpdateImage(dc);
        imageCache.Draw(dc, x, y, -1, -1, 0, 0);
    } else if (drawEmpty) {
        UpdateEmptyImage(dc);
        emptyImage.Draw(dc, x, y, -1, -1, 0, 0);
    }
}

void Pile::GetNextCardPos(int& px, int& py) const {
    px = x;
    py = y;
}

int Pile::HitTest(int px, int py) const {
    // Every point of the pile means its top card; an empty pile gives -1 through Count() - 1.
    return ContainsPoint(px, py) ? Count() - 1 : -1;
}

bool Pile::GetCardPos(int index, Point& point) const {
    if (index < 0 || index >= Count()) {
        return false;
    }
    point = {x, y};
    return true;
}

Card& Pile::CardAt(int index) {
    assert(index >= 0 && index < Count());
    return cards[static_cast<std::size_t>(index)];
}

bool Pile::GetCard(int index, Card& card) const {
    // Cleared first, so a bad index leaves kNoCard in the code; faceDown keeps its old value then.
    card.code = kNoCard;
    if (index < 0 || index >= Count()) {
        return false;
    }
    const Card& source = cards[static_cast<std::size_t>(index)];
    card.code = source.code;
    card.faceDown = source.faceDown;
    return true;
}

bool Pile::SetCard(int index, const Card& card) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    Card& target = cards[static_cast<std::size_t>(index)];
    target.code = card.code;
    target.faceDown = card.faceDown;
    return true;
}

bool Pile::GetCardAtPoint(int px, int py, Card& card) const {
    const int index = HitTest(px, py);
    // On a miss card is left untouched, as GetCard is not reached.
    return index >= 0 && GetCard(index, card);
}

void Pile::MoveTopTo(int n, Pile* dest) {
    // Appending to the same pile could move the vector while its cards are being read.
    assert(dest != this);
    if (IsEmpty()) {
        return;
    }
    // A count below one moves nothing rather than growing the pile.
    const int kept = std::clamp(Count() - n, 0, Count());
    // With 5 cards and n = 2, kept is 3 and cards 3 and 4 go over in their order; n = 9 moves all
    // five. A null dest discards them.
    if (dest != nullptr) {
        dest->AddCards(Count() - kept, cards.data() + kept);
        dest->dirty = true;
    }
    cards.resize(static_cast<std::size_t>(kept));
    dirty = true;
}

bool Pile::MoveAllTo(Pile* dest, bool keepOrder) {
    assert(dest != this);
    if (dest != nullptr) {
        if (keepOrder) {
            for (const Card& card : cards) {
                dest->AddCard(card);
            }
        } else {
            // The top card goes first and ends up lowest, as when a pile is turned over; the faces
            // stay as they are.
            for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
                dest->AddCard(*card);
            }
        }
        dest->dirty = true;
    }
    Clear();
    dirty = true;
    return true;
}

void Pile::AddCard(const Card& card) {
    cards.push_back(card);
}

// newCards must not point into this pile, since growing the vector can invalidate it.
void Pile::AddCards(int n, const Card* newCards) {
    for (int i = 0; i < n; ++i) {
        AddCard(newCards[i]);
    }
}

bool Pile::GetTopCard(Card& card) const {
    return GetCard(Count() - 1, card);
}

Card& Pile::TopCard() {
    assert(!IsEmpty());
    return cards.back();
}

void Pile::BeginBatch() {}

void Pile::EndBatch() {}

void Pile::GetRect(Rect& rect) const {
    Size size;
    GetSize(size);
    rect = {x, y, x + size.width, y + size.height};
}

void Pile::GetSize(Size& size) const {
    size = {CardWidth, CardHeight};
}

bool Pile::IsEmpty() const {
    return cards.empty();
}

void Pile::UpdateImage(DrawingContext& /*dc*/) {
    if (!dirty || IsEmpty()) {
        return;
    }
    if (!imageCache.HasBitmap()) {
        imageCache.CreateBitmap(CardWidth, CardHeight);
    }
    // dirty is cleared after painting, so when no bitmap can be locked the next Draw tries again.
    if (DrawingContext* picture = imageCache.Lock()) {
        DrawCard(TopCard(), *picture, 0, 0);
        imageCache.Unlock();
        dirty = false;
    }
}

void Pile::UpdateEmptyImage(DrawingContext& /*dc*/) {
    // Painted once and then kept, as the empty slot never changes.
    if (emptyImage.HasBitmap()) {
        return;
    }
    const std::optional<MonoBitmap> dots = LoadDotPattern();
    if (!dots || !emptyImage.CreateBitmap(CardWidth, CardHeight, Bitmap::Contents::Unset)) {
        return;
    }
    PaintDottedCard(*emptyImage.Lock(), kEmptySlotColor, *dots);
    emptyImage.Unlock();
}

Rect Pile::PictureRect() const {
    if (IsEmpty() && !drawEmpty) {
        return {};
    }
    // Measures the bitmap last made rather than the present cards, so after a change it still
    // gives the old area until the pile is redrawn.
    const Bitmap* picture = (IsEmpty() ? emptyImage : imageCache).GetBitmap();
    if (picture == nullptr) {
        return {};
    }
    return {x, y, x + picture->Width(), y + picture->Height()};
}

bool Pile::ContainsPoint(int px, int py) const {
    Rect rect;
    GetRect(rect);
    return PtInRect(rect, {px, py});
}

void Pile::SetFaceDown(int flag, int first, int count) {
    // The end is worked out before first is raised to 0: first -2 with count 5 ends at 3 and sets
    // cards 0 to 2.
    const int end = count == -1 ? Count() : std::min(first + count, Count());
    for (int i = std::max(first, 0); i < end; ++i) {
        cards[static_cast<std::size_t>(i)].faceDown = flag;
    }
    dirty = true;
}

void Pile::FillStandardDeck() {
    Clear();
    for (int code = 0; code < kStandardDeckSize; ++code) {
        cards.emplace_back(code, 0);
    }
}

}  // namespace quinterra
