#pragma once

#include "cards/Pile.h"

namespace quinterra {

// A pile whose cards are fanned: each card lies one step further along direction than the card
// under it, the step depending on whether that card is face down. With zero steps it is a
// single stack.
class ColumnPile : public Pile {
public:
    // Layout only: does not set dirty.
    void SetFan(int fanDirection, int upOffset, int downOffset);

    void GetNextCardPos(int& px, int& py) const override;
    int HitTest(int px, int py) const override;
    bool GetCardPos(int index, Point& point) const override;
    void GetRect(Rect& rect) const override;
    void GetSize(Size& size) const override;
    // Repaints the whole fan into a bitmap of the fan's size, made anew for every change.
    void UpdateImage(DrawingContext& dc) override;

    int faceUpOffset = 0;
    int faceDownOffset = 4;
    int direction = kFanDown;

private:
    // The step after card index.
    int StepAfter(int index) const;
};

}  // namespace quinterra
