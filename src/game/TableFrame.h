#pragma once

#include "platform/Geometry.h"
#include "platform/RectList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "render/Surface.h"

#include <optional>
#include <vector>

namespace quinterra {

class Game;
class Pile;

// The back buffer a game's table is rendered into, and what its latest frame showed: each pile's
// picture and place, and the seconds and the score on the status line. A tick then draws anew
// only the piles and the status line that look different, and the clock's wake-up only the line,
// over the pixels kept from under it. The game draws; the frame decides where.
class TableFrame {
public:
    explicit TableFrame(Game& owner);

    // Renders the whole table into the back buffer; answers whether there is one.
    bool Render();
    // Renders into the back buffer what looks different since the latest frame, clipped to the
    // piles and the status line that changed, or the whole table when there is no frame to start
    // from; answers the parts of the back buffer drawn anew since the latest call, full renders
    // included, so that the window shows all of them.
    RectList RenderChanges();
    // The status line drawn again over what lay under it at the latest Render, when its seconds
    // or score are no longer what it shows; the window repaints what changed.
    void RefreshStatusLine();
    // Copies the back buffer into dc.
    void Paint(DrawingContext& dc);
    // The latest frame; null before the first Render.
    const Bitmap* Picture() const { return backBuffer.GetBitmap(); }

private:
    // What the latest frame showed of one pile, to tell whether the pile looks different now.
    struct DrawnPile {
        const Pile* pile = nullptr;
        Rect picture;  // where its picture lay
        Point place;
        bool empty = false;
        bool drawEmpty = false;
    };

    // The table, its piles and the status line drawn into these parts of the back buffer, and
    // what they show noted for the next RenderChanges.
    void DrawFrame(DrawingContext& dc, const RectList& area);
    // Whether RenderChanges can start from the latest frame: the same piles, the status line in
    // the same place with its backdrop kept as the latest Render kept it.
    bool CanBeUpdated(DrawingContext& dc) const;
    // Where the table looks different from the latest frame: the old and the new place of each
    // pile whose picture or place changed, and the status line when its time or score did.
    RectList ChangedArea() const;
    // The part of the frame that the game draws the status line into.
    Rect VisibleStatusLine(DrawingContext& dc) const;
    // Keeps the pixels that the status line of a running clock is about to cover, so that the
    // line can be drawn again without rendering the piles.
    void SaveStatusBackdrop(DrawingContext& dc);
    void NoteShownStatus();
    bool StatusChanged() const;

    Game& game;
    Surface backBuffer;
    // What the status line covered at the latest Render (empty when it keeps no backdrop), and
    // the pixels that lay there under it.
    Rect statusRect;
    Surface statusBackdrop;
    // The seconds and the score that the status line shows.
    int shownSeconds = 0;
    std::optional<int> shownScore;
    // What the latest frame showed: each pile in drawing order, and the status line's place.
    std::vector<DrawnPile> drawnPiles;
    Rect drawnStatusLine;
    // The parts of the back buffer drawn anew that RenderChanges has not yet answered.
    RectList unshownChange;
};

}  // namespace quinterra
