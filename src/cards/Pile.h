#pragma once

#include "cards/Card.h"
#include "platform/Geometry.h"
#include "platform/gfx/DrawingContext.h"
#include "render/Surface.h"

#include <cstdint>
#include <vector>

namespace quinterra {

// Directions of a fan (ColumnPile, WastePile).
inline constexpr int kFanDown = 0;
inline constexpr int kFanRight = 1;

// A place on the table where cards lie, bottom card first. It knows where it lies, which card is
// under a point, how to move cards to another pile and how to paint itself from a cached
// picture; it knows no rules. A plain Pile shows its top card alone.
class Pile {
public:
    Pile();
    Pile(const Pile&) = delete;
    Pile& operator=(const Pile&) = delete;
    Pile(Pile&&) = default;
    Pile& operator=(Pile&&) = default;
    virtual ~Pile();

    // Seeds a generator of its own with seed (the tick count modulo 1000000 when seed is
    // negative), shuffles the cards and answers the seed used: the deal number.
    virtual int Shuffle(int seed);
    virtual void Clear();
    virtual void Draw(DrawingContext& dc);
    // Where a card put on top would lie.
    virtual void GetNextCardPos(int& px, int& py) const;
    // The index of the card under the point, or -1.
    virtual int HitTest(int px, int py) const;
    virtual bool GetCardPos(int index, Point& point) const;
    virtual Card& CardAt(int index);
    virtual bool GetCard(int index, Card& card) const;
    // Does not set dirty.
    virtual bool SetCard(int index, const Card& card);
    virtual bool GetCardAtPoint(int px, int py, Card& card) const;
    // Moves the top n cards, order kept, onto dest (null discards them); sets both dirty flags.
    virtual void MoveTopTo(int n, Pile* dest);
    // Moves every card onto dest, reversing their order unless keepOrder; always true.
    virtual bool MoveAllTo(Pile* dest, bool keepOrder);
    // Does not set dirty.
    virtual void AddCard(const Card& card);
    // AddCard for each of the n cards in turn, so that the last ends on top; does not set dirty.
    virtual void AddCards(int n, const Card* newCards);
    virtual bool GetTopCard(Card& card) const;
    virtual Card& TopCard();
    // Called on a destination before and after an action moves several cards onto it.
    virtual void BeginBatch();
    virtual void EndBatch();
    virtual void GetRect(Rect& rect) const;
    virtual void GetSize(Size& size) const;
    virtual bool IsEmpty() const;
    virtual void UpdateImage(DrawingContext& dc);
    virtual void UpdateEmptyImage(DrawingContext& dc);

    // Where Draw paints with the pictures as they are now: the cached picture (of the size it
    // was made at) or the empty slot's, at the pile's place; empty when it paints nothing.
    Rect PictureRect() const;
    bool ContainsPoint(int px, int py) const;
    int Count() const { return static_cast<int>(cards.size()); }
    // Sets faceDown of the cards first .. first + count - 1 (count -1: to the top); sets dirty.
    void SetFaceDown(int flag, int first, int count);
    // Clears the pile, then lays down codes 0..51 face up, the ace of spades at the bottom.
    void FillStandardDeck();

    std::vector<Card> cards;
    int x = 0;
    int y = 0;
    bool dirty = true;
    bool drawEmpty = true;
    std::uint32_t id = 0;
    bool floating = false;
    bool dropTarget = true;
    Surface imageCache;
    Surface emptyImage;
};

}  // namespace quinterra
