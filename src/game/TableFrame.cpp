#include "game/TableFrame.h"

#include "cards/Pile.h"
#include "game/Game.h"
#include "platform/ui/Window.h"
#include "render/TableBackground.h"

#include <utility>

namespace quinterra {

TableFrame::TableFrame(Game& owner) : game(owner) {}

bool TableFrame::Render() {
    Rect client;
    GetClientRect(game.window, client);
    // The buffer keeps the client size of the first frame: the main window never resizes after
    // it has made room for its menu bar.
    if (!backBuffer.HasBitmap()) {
        backBuffer.CreateBitmap(client.Width(), client.Height());
    }
    if (DrawingContext* dc = backBuffer.Lock()) {
        const Bitmap& frame = *backBuffer.GetBitmap();
        unshownChange = RectList({0, 0, frame.Width(), frame.Height()});
        DrawFrame(*dc, unshownChange);
        backBuffer.Unlock();
    }
    return backBuffer.HasBitmap();
}

RectList TableFrame::RenderChanges() {
    DrawingContext* dc = backBuffer.Lock();
    if (dc == nullptr || !CanBeUpdated(*dc)) {
        backBuffer.Unlock();
        game.Render();
    } else {
        const Bitmap& frame = *backBuffer.GetBitmap();
        const RectList area = ChangedArea().Clipped({0, 0, frame.Width(), frame.Height()});
        if (!area.IsEmpty()) {
            DrawFrame(*dc, area);
            unshownChange.Add(area);
        }
        backBuffer.Unlock();
    }
    return std::exchange(unshownChange, RectList());
}

void TableFrame::DrawFrame(DrawingContext& dc, const RectList& area) {
    Rect client;
    GetClientRect(game.window, client);
    const Bitmap& frame = *backBuffer.GetBitmap();
    // Everything is drawn in its order, clipped: inside area the pixels are those of a whole
    // frame, and outside it nothing looks different from the latest one.
    dc.SetClipRects(area);
    PaintTable(dc, client);
    game.DrawPiles(dc);
    drawnPiles.clear();
    for (const Pile* pile : game.Piles()) {
        DrawnPile& drawn = drawnPiles.emplace_back();
        drawn.pile = pile;
        if (pile != nullptr) {
            drawn.picture = pile->PictureRect();
            drawn.place = {pile->x, pile->y};
            drawn.empty = pile->IsEmpty();
            drawn.drawEmpty = pile->drawEmpty;
        }
    }
    drawnStatusLine = VisibleStatusLine(dc);
    if (area == RectList({0, 0, frame.Width(), frame.Height()})) {
        SaveStatusBackdrop(dc);
    } else if (const RectList kept = area.Clipped(statusRect); !kept.IsEmpty()) {
        if (DrawingContext* backdrop = statusBackdrop.Lock()) {
            for (const Rect& part : kept) {
                backdrop->BitBlt(part.left - statusRect.left, part.top - statusRect.top,
                                 part.Width(), part.Height(), frame, part.left, part.top);
            }
            statusBackdrop.Unlock();
        }
    }
    game.DrawOverlay(dc);
    NoteShownStatus();
    dc.ResetClipRect();
}

bool TableFrame::CanBeUpdated(DrawingContext& dc) const {
    const std::vector<Pile*>& piles = game.Piles();
    if (drawnPiles.size() != piles.size()) {
        return false;
    }
    for (std::size_t i = 0; i < piles.size(); ++i) {
        if (drawnPiles[i].pile != piles[i]) {
            return false;
        }
    }
    const Rect line = VisibleStatusLine(dc);
    // SaveStatusBackdrop keeps the line's backdrop exactly when the line shows the time.
    return line == drawnStatusLine && (game.ShowsTime() ? line : Rect{}) == statusRect;
}

RectList TableFrame::ChangedArea() const {
    RectList changed;
    for (const DrawnPile& drawn : drawnPiles) {
        const Pile* pile = drawn.pile;
        if (pile == nullptr) {
            continue;
        }
        // The cards' picture is made anew only when the pile is dirty (which an empty pile,
        // showing its slot instead, stays), the slot's only until it has been made once.
        const bool pictureChanged =
            pile->IsEmpty() ? pile->drawEmpty && !pile->emptyImage.HasBitmap() : pile->dirty;
        if (!pictureChanged && pile->x == drawn.place.x && pile->y == drawn.place.y &&
            pile->IsEmpty() == drawn.empty && pile->drawEmpty == drawn.drawEmpty) {
            continue;
        }
        // A picture made anew covers the pile's rectangle; one kept covers what it did before.
        Rect now;
        pile->GetRect(now);
        changed.Add(drawn.picture);
        changed.Add(now);
        changed.Add(pile->PictureRect());
    }
    if (StatusChanged()) {
        changed.Add(drawnStatusLine);
    }
    return changed;
}

Rect TableFrame::VisibleStatusLine(DrawingContext& dc) const {
    const Bitmap& frame = *backBuffer.GetBitmap();
    Rect line;
    IntersectRect(line, game.StatusLineRect(dc), {0, 0, frame.Width(), frame.Height()});
    return line;
}

void TableFrame::RefreshStatusLine() {
    if (!StatusChanged()) {
        return;
    }
    DrawingContext* dc = backBuffer.Lock();
    if (dc == nullptr) {
        return;
    }
    if (IsRectEmpty(statusRect) || game.StatusLineRect(*dc) != statusRect) {
        // Nothing kept of what lies under the line as it is now: the whole table is drawn.
        backBuffer.Unlock();
        game.Render();
        InvalidateRect(game.window, nullptr, false);
    } else {
        statusBackdrop.Draw(*dc, statusRect.left, statusRect.top, -1, -1, 0, 0);
        game.DrawOverlay(*dc);
        NoteShownStatus();
        backBuffer.Unlock();
        InvalidateRect(game.window, &statusRect, false);
    }
    UpdateWindow(game.window);
}

void TableFrame::Paint(DrawingContext& dc) {
    backBuffer.Draw(dc, 0, 0, -1, -1, 0, 0);
}

void TableFrame::SaveStatusBackdrop(DrawingContext& dc) {
    statusRect = {};
    // Only a line that shows the time changes without a move.
    if (!game.ShowsTime()) {
        return;
    }
    const Bitmap& frame = *backBuffer.GetBitmap();
    const Rect line = VisibleStatusLine(dc);
    if (IsRectEmpty(line)) {
        return;
    }
    const Bitmap* kept = statusBackdrop.GetBitmap();
    if ((kept == nullptr || kept->Width() != line.Width() || kept->Height() != line.Height()) &&
        !statusBackdrop.CreateBitmap(line.Width(), line.Height())) {
        return;
    }
    if (DrawingContext* backdrop = statusBackdrop.Lock()) {
        backdrop->BitBlt(0, 0, line.Width(), line.Height(), frame, line.left, line.top);
        statusBackdrop.Unlock();
        statusRect = line;
    }
}

void TableFrame::NoteShownStatus() {
    shownSeconds = game.ElapsedSeconds();
    shownScore = game.CurrentScore();
}

bool TableFrame::StatusChanged() const {
    return game.ElapsedSeconds() != shownSeconds || game.CurrentScore() != shownScore;
}

}  // namespace quinterra
