#include "platform/gfx/DrawingContext.h"

#include "platform/gfx/Font.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace quinterra {

namespace {

// Calls paint with each part of the target that may be painted: the whole bitmap, or its part
// in each clip rectangle. Every drawing writes its pixels whatever it wrote before, so drawing
// into each part in turn leaves the pixels that one drawing into all of them would.
template <typename Paint>
void ForEachPaintable(const Bitmap& target, bool hasClip, const RectList& clip, Paint paint) {
    const Rect whole{0, 0, target.Width(), target.Height()};
    if (!hasClip) {
        paint(whole);
        return;
    }
    for (const Rect& part : clip) {
        if (Rect area; IntersectRect(area, whole, part)) {
            paint(area);
        }
    }
}

// area is in device coordinates and already clipped.
void Fill(Bitmap& target, const Rect& area, const Brush& brush, Color textColor, Color bkColor) {
    if (brush.IsNull() || IsRectEmpty(area)) {
        return;
    }
    if (const MonoBitmap* pattern = brush.PatternBitmap(); brush.IsPattern() && pattern) {
        const int period = pattern->Width();
        for (int y = area.top; y < area.bottom; ++y) {
            Color* row = target.Row(y);
            const int patternY = y % pattern->Height();
            // One period of the row is looked up in the pattern; the rest repeats it.
            const int looked = std::min(area.right, area.left + period);
            for (int x = area.left; x < looked; ++x) {
                row[x] = pattern->Bit(x % period, patternY) ? bkColor : textColor;
            }
            for (int x = looked; x < area.right; ++x) {
                row[x] = row[x - period];
            }
        }
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill(target.Row(y) + area.left, target.Row(y) + area.right, brush.SolidColor());
    }
}

void FillClipped(Bitmap& target, const Rect& paintable, const Rect& rect, const Brush& brush,
                 Color textColor, Color bkColor) {
    Rect area;
    if (IntersectRect(area, paintable, rect)) {
        Fill(target, area, brush, textColor, bkColor);
    }
}

// A copy after clipping: the destination is in device coordinates, and width and height are at
// least 1, because ClipCopy answers nullopt for an empty one.
struct CopyArea {
    int dstX;
    int dstY;
    int srcX;
    int srcY;
    int width;
    int height;
};

// Clips a copy of width x height pixels from (srcX, srcY) of a source of sourceSize to (dstX,
// dstY) so that it reads only inside the source and writes only inside paintable.
std::optional<CopyArea> ClipCopy(int dstX, int dstY, int width, int height, int srcX, int srcY,
                                 Size sourceSize, const Rect& paintable) {
    // Pixels left of the source are skipped, and the destination moves along with them: srcX = -3,
    // dstX = 5, width = 10 becomes srcX = 0, dstX = 8, width = 7. srcX is reset last because the
    // two lines before it use it.
    if (srcX < 0) {
        dstX -= srcX;
        width += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        dstY -= srcY;
        height += srcY;
        srcY = 0;
    }
    // The same for the part left of the paintable area. srcX can only grow here, so it stays
    // non-negative; if it runs past the source, the width below comes out negative.
    if (dstX < paintable.left) {
        srcX += paintable.left - dstX;
        width -= paintable.left - dstX;
        dstX = paintable.left;
    }
    if (dstY < paintable.top) {
        srcY += paintable.top - dstY;
        height -= paintable.top - dstY;
        dstY = paintable.top;
    }
    width = std::min({width, sourceSize.width - srcX, paintable.right - dstX});
    height = std::min({height, sourceSize.height - srcY, paintable.bottom - dstY});
    // Catches every way to have nothing to copy: no overlap, a start beyond the source, or a
    // requested size of zero or less.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return CopyArea{dstX, dstY, srcX, srcY, width, height};
}

// Splits text into the lines DrawText shows: at '\n' unless the text is one line, and at spaces
// where a line would be wider than maxWidth when words are to be broken.
class LineCursor {
public:
    LineCursor(std::string_view text, unsigned format, int maxWidth)
        : text_(text), format_(format), maxWidth_(maxWidth), done_(text.empty()) {}

    // Within rest, end is where the shown line stops and next is where the following one starts.
    // done_ is set first and cleared only when a break leaves more to come. A trailing newline
    // therefore yields one more, empty line: "A\n" gives "A" and then "", while an empty text
    // gives no line at all.
    bool Next(std::string_view& line) {
        if (done_) {
            return false;
        }
        const std::string_view rest = text_.substr(pos_);
        std::size_t end = rest.size();
        std::size_t next = rest.size();
        done_ = true;
        if ((format_ & DT_SINGLELINE) == 0) {
            if (const std::size_t newline = rest.find('\n'); newline != std::string_view::npos) {
                end = newline;
                next = newline + 1;
                done_ = false;
            }
            if ((format_ & DT_WORDBREAK) != 0) {
                BreakWords(rest, end, next);
            }
        }
        line = rest.substr(0, end);
        pos_ += next;
        return true;
    }

private:
    // Shortens [0, end) to the words that fit, and points next past the spaces after them.
    void BreakWords(std::string_view rest, std::size_t& end, std::size_t& next) {
        std::size_t fit = 0;
        int width = 0;
        // At the space after a word, width covers everything before that space, and fit remembers
        // the last such place within the limit. With characters 6 wide and maxWidth_ 30, "aa bb
        // cc" sets fit to 2 and then to 5, ends at 48, and is cut into "aa bb" with next at 6.
        for (std::size_t i = 0; i < end; ++i) {
            // Only the first space of a run ends a word, so the spaces before a break are not part
            // of the line; leading spaces are no break.
            if (rest[i] == ' ' && i > 0 && rest[i - 1] != ' ') {
                if (width > maxWidth_) {
                    break;
                }
                fit = i;
            }
            width += Font::CharWidth(rest[i]);
        }
        if (width <= maxWidth_) {
            return;
        }
        // The i > 0 test above keeps a real break from being 0, so 0 can mean that none was found.
        if (fit == 0) {
            // A word wider than the rectangle stands alone on its line.
            fit = std::min(rest.find(' ', rest.find_first_not_of(' ')), end);
            if (fit == end) {
                return;
            }
        }
        std::size_t resume = fit;
        while (resume < end && rest[resume] == ' ') {
            ++resume;
        }
        // Spaces up to the end of the line vanish with the break; the line break itself stays.
        if (resume < end) {
            next = resume;
            // Undoes the mark Next set for the last line, since words are left over. fit is at
            // least 1 here, so each break moves the cursor forward and the splitting ends.
            done_ = false;
        }
        end = fit;
    }

    std::string_view text_;
    unsigned format_;
    int maxWidth_;
    std::size_t pos_ = 0;
    bool done_;
};

}  // namespace

DrawingContext::DrawingContext(Bitmap* target)
    : target_(target), brush_(Brush::Solid(kWhite)), pen_(Pen::Solid(kBlack)) {}

Bitmap* DrawingContext::SelectBitmap(Bitmap* target) {
    return std::exchange(target_, target);
}

Brush DrawingContext::SelectBrush(Brush brush) {
    return std::exchange(brush_, std::move(brush));
}

Pen DrawingContext::SelectPen(Pen pen) {
    return std::exchange(pen_, pen);
}

Color DrawingContext::SetTextColor(Color color) {
    return std::exchange(textColor_, color);
}

Color DrawingContext::SetBkColor(Color color) {
    return std::exchange(bkColor_, color);
}

BackgroundMode DrawingContext::SetBkMode(BackgroundMode mode) {
    return std::exchange(bkMode_, mode);
}

Point DrawingContext::SetViewportOrigin(Point origin) {
    return std::exchange(origin_, origin);
}

void DrawingContext::SetClipRect(const Rect& clip) {
    SetClipRects(RectList(clip));
}

void DrawingContext::SetClipRects(const RectList& clip) {
    hasClip_ = true;
    clip_ = clip;
}

void DrawingContext::ResetClipRect() {
    hasClip_ = false;
    clip_.Clear();
}

void DrawingContext::Rectangle(int left, int top, int right, int bottom) {
    if (target_ == nullptr) {
        return;
    }
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    Rect outer{left, top, right, bottom};
    OffsetRect(outer, origin_.x, origin_.y);
    const int w = pen_.IsNull() ? 0 : pen_.Width();
    const Rect inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    const Brush ink = Brush::Solid(pen_.IsNull() ? kBlack : pen_.LineColor());
    ForEachPaintable(*target_, hasClip_, clip_, [&](const Rect& paintable) {
        if (pen_.IsNull()) {
            // No one-pixel shrink: the table background fills its whole bitmap this way.
            FillClipped(*target_, paintable, outer, brush_, textColor_, bkColor_);
            return;
        }
        if (IsRectEmpty(inner)) {
            FillClipped(*target_, paintable, outer, ink, textColor_, bkColor_);
            return;
        }
        FillClipped(*target_, paintable, {outer.left, outer.top, outer.right, inner.top}, ink,
                    textColor_, bkColor_);
        FillClipped(*target_, paintable, {outer.left, inner.bottom, outer.right, outer.bottom}, ink,
                    textColor_, bkColor_);
        FillClipped(*target_, paintable, {outer.left, inner.top, inner.left, inner.bottom}, ink,
                    textColor_, bkColor_);
        FillClipped(*target_, paintable, {inner.right, inner.top, outer.right, inner.bottom}, ink,
                    textColor_, bkColor_);
        FillClipped(*target_, paintable, inner, brush_, textColor_, bkColor_);
    });
}

void DrawingContext::FillRect(const Rect& rect, const Brush& brush) {
    if (target_ == nullptr) {
        return;
    }
    Rect device = rect;
    OffsetRect(device, origin_.x, origin_.y);
    ForEachPaintable(*target_, hasClip_, clip_, [&](const Rect& paintable) {
        FillClipped(*target_, paintable, device, brush, textColor_, bkColor_);
    });
}

void DrawingContext::BitBlt(int x, int y, int w, int h, const Bitmap& source, int srcX, int srcY) {
    if (target_ == nullptr) {
        return;
    }
    // A copy within the target, clipped in parts, would read what an earlier part wrote.
    assert(&source != target_ || !hasClip_ || clip_.Rects().size() <= 1);
    ForEachPaintable(*target_, hasClip_, clip_, [&](const Rect& paintable) {
        const std::optional<CopyArea> area =
            ClipCopy(x + origin_.x, y + origin_.y, w, h, srcX, srcY,
                     {source.Width(), source.Height()}, paintable);
        if (!area) {
            return;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(area->width) * sizeof(Color);
        if (area->width == target_->Width() && area->width == source.Width()) {
            // Whole rows on both sides lie back to back: the frame is one block.
            std::memmove(target_->Row(area->dstY), source.Row(area->srcY),
                         rowBytes * static_cast<std::size_t>(area->height));
            return;
        }
        // A copy within one bitmap downwards must start at the bottom not to read what it wrote.
        const bool bottomUp = &source == target_ && area->dstY > area->srcY;
        for (int i = 0; i < area->height; ++i) {
            const int row = bottomUp ? area->height - 1 - i : i;
            std::memmove(target_->Row(area->dstY + row) + area->dstX,
                         source.Row(area->srcY + row) + area->srcX, rowBytes);
        }
    });
}

void DrawingContext::BitBlt(int x, int y, int w, int h, const DrawingContext& source, int srcX,
                            int srcY) {
    if (source.target_ == nullptr) {
        return;
    }
    // Source coordinates are logical in the source context, as destination ones are here.
    BitBlt(x, y, w, h, *source.target_, srcX + source.origin_.x, srcY + source.origin_.y);
}

void DrawingContext::BitBlt(int x, int y, int w, int h, const MonoBitmap& source, int srcX,
                            int srcY) {
    if (target_ == nullptr) {
        return;
    }
    ForEachPaintable(*target_, hasClip_, clip_, [&](const Rect& paintable) {
        const std::optional<CopyArea> area =
            ClipCopy(x + origin_.x, y + origin_.y, w, h, srcX, srcY,
                     {source.Width(), source.Height()}, paintable);
        if (!area) {
            return;
        }
        for (int row = 0; row < area->height; ++row) {
            Color* out = target_->Row(area->dstY + row) + area->dstX;
            for (int column = 0; column < area->width; ++column) {
                out[column] =
                    source.Bit(area->srcX + column, area->srcY + row) ? bkColor_ : textColor_;
            }
        }
    });
}

int DrawingContext::DrawText(std::string_view text, Rect& rect, unsigned format) {
    int lines = 0;
    int widest = 0;
    {
        LineCursor cursor(text, format, rect.Width());
        for (std::string_view line; cursor.Next(line); ++lines) {
            widest = std::max(widest, Font::TextWidth(line));
        }
    }
    const int height = lines * Font::kLineHeight;
    if ((format & DT_CALCRECT) != 0) {
        // Measuring needs no target: the font is built in.
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    if (target_ == nullptr) {
        return 0;
    }
    Rect bounds = rect;
    OffsetRect(bounds, origin_.x, origin_.y);
    int firstTop = bounds.top;
    if ((format & DT_SINGLELINE) != 0) {
        if ((format & DT_VCENTER) != 0) {
            firstTop = bounds.top + (bounds.Height() - Font::kLineHeight) / 2;
        } else if ((format & DT_BOTTOM) != 0) {
            firstTop = bounds.bottom - Font::kLineHeight;
        }
    }
    const Brush cellBrush = Brush::Solid(bkColor_);
    ForEachPaintable(*target_, hasClip_, clip_, [&](Rect paintable) {
        if ((format & DT_NOCLIP) == 0 && !IntersectRect(paintable, paintable, bounds)) {
            return;
        }
        int top = firstTop;
        LineCursor cursor(text, format, rect.Width());
        for (std::string_view line; cursor.Next(line); top += Font::kLineHeight) {
            if (top >= paintable.bottom || top + Font::kLineHeight <= paintable.top) {
                continue;
            }
            int left = bounds.left;
            if ((format & DT_CENTER) != 0) {
                left += (bounds.Width() - Font::TextWidth(line)) / 2;
            } else if ((format & DT_RIGHT) != 0) {
                left = bounds.right - Font::TextWidth(line);
            }
            for (char c : line) {
                const Rect cell{left, top, left + Font::CharWidth(c), top + Font::kLineHeight};
                left = cell.right;
                Rect visible;
                if (!IntersectRect(visible, paintable, cell)) {
                    continue;
                }
                if (bkMode_ == BackgroundMode::Opaque) {
                    Fill(*target_, visible, cellBrush, textColor_, bkColor_);
                }
                for (int y = visible.top; y < visible.bottom; ++y) {
                    // Only the columns of the row inside the visible part of the cell.
                    std::uint32_t ink = Font::InkRow(c, y - cell.top) >> (visible.left - cell.left);
                    ink &= (std::uint32_t{1} << (visible.right - visible.left)) - 1;
                    Color* row = target_->Row(y) + visible.left;
                    for (int x = 0; ink != 0; ++x, ink >>= 1) {
                        if ((ink & 1u) != 0) {
                            row[x] = textColor_;
                        }
                    }
                }
            }
        }
    });
    return height;
}

}  // namespace quinterra
