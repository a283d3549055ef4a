#pragma once

#include "cards/Pile.h"

namespace quinterra {

// Klondike's waste: shows the cards of the latest draw that are still on it fanned side by side,
// at most maxVisible of them, and nothing of the cards below.
class WastePile : public Pile {
public:
    // visibleCount, but at least 1.
    int VisibleCount() const;

    int HitTest(int px, int py) const override;
    bool GetCardPos(int index, Point& point) const override;
    void MoveTopTo(int n, Pile* dest) override;
    void AddCard(const Card& card) override;
    // Starts a new draw: the fan restarts empty.
    void BeginBatch() override;
    void GetRect(Rect& rect) const override;
    void GetSize(Size& size) const override;
    // Paints the fan; dirty stays set so that a change of visibleCount alone shows.
    void UpdateImage(DrawingContext& dc) override;

    int fanOffset = 0;
    int maxVisible = 3;
    int visibleCount = 3;
    int direction = kFanDown;

private:
    // How many of the top cards are painted fanned.
    int FannedCount() const;
};

}  // namespace quinterra
