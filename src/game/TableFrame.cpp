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
        unshownChange = {0, 0, frame.Width(), frame.Height()};
        DrawFrame(*dc, unshownChange);
        backBuffer.Unlock();
    }
    return backBuffer.HasBitmap();
}

Rect TableFrame::RenderChanges() {
    DrawingContext* dc = backBuffer.Lock();
    if (dc == nullptr || !CanBeUpdated(*dc)) {
        backBuffer.Unlock();
        game.Render();
    } else {
        const Rect changed = ChangedArea();
        Rect area;
        const Bitmap& frame = *backBuffer.GetBitmap();
        if (IntersectRect(area, changed, {0, 0, frame.Width(), frame.Height()})) {
            DrawFrame(*dc, area);
            UnionRect(unshownChange, unshownChange, area);
        }
        backBuffer.Unlock();
    }
    return std::exchange(unshownChange, Rect{});
}

void TableFrame::DrawFrame(DrawingContext& dc, const Rect& area) {
    Rect client;
    GetClientRect(game.window, client);
    const Bitmap& frame = *backBuffer.GetBitmap();
    // Everything is drawn in its order, clipped: inside area the pixels are those of a whole
    // frame, and outside it nothing looks different from the latest one.
    dc.SetClipRect(area);
    if (!TableImage().HasBitmap()) {
        PaintTable(dc, client);
    }
    TableImage().Draw(dc, 0, 0, -1, -1, 0, 0);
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
    if (area == Rect{0, 0, frame.Width(), frame.Height()}) {
        SaveStatusBackdrop(dc);
    } else if (Rect kept; IntersectRect(kept, area, statusRect)) {
        if (DrawingContext* backdrop = statusBackdrop.Lock()) {
            backdrop->BitBlt(kept.left - statusRect.left, kept.top - statusRect.top, kept.Width(),
                             kept.Height(), frame, kept.left, kept.top);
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

Rect TableFrame::ChangedArea() const {
    Rect changed;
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
        UnionRect(changed, changed, drawn.picture);
        UnionRect(changed, changed, now);
        UnionRect(changed, changed, pile->PictureRect());
    }
    if (StatusChanged()) {
        UnionRect(changed, changed, drawnStatusLine);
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
