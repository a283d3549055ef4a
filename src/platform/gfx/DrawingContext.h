#pragma once

#include "platform/Geometry.h"
#include "platform/RectList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/MonoBitmap.h"

#include <string_view>

namespace quinterra {

// DrawText format flags.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;

enum class BackgroundMode { Transparent, Opaque };

// Draws into one target bitmap (or nowhere, when it has none: every operation then does
// nothing). Coordinates are logical: the viewport origin is added to them, and everything is
// clipped to the target and to the clip rectangle (device coordinates).
//
// Defaults: a one-pixel black pen, a white brush, black text on a white opaque background.
class DrawingContext {
public:
    explicit DrawingContext(Bitmap* target = nullptr);

    // Selecting a bitmap answers the one selected before.
    Bitmap* SelectBitmap(Bitmap* target);
    Bitmap* Target() const { return target_; }

    Brush SelectBrush(Brush brush);
    Pen SelectPen(Pen pen);
    Color SetTextColor(Color color);
    Color SetBkColor(Color color);
    BackgroundMode SetBkMode(BackgroundMode mode);
    Color TextColor() const { return textColor_; }
    Color BkColor() const { return bkColor_; }

    // Logical (0, 0) maps to origin in the target; answers the previous origin.
    Point SetViewportOrigin(Point origin);
    Point ViewportOrigin() const { return origin_; }

    // Device-coordinate clip; by default the whole target.
    void SetClipRect(const Rect& clip);
    // Painting only inside these rectangles: what a drawing paints in each is what it would
    // paint clipped to that one alone.
    void SetClipRects(const RectList& clip);
    void ResetClipRect();

    // Outline with the pen inside (left, top)-(right, bottom), inside filled with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const Rect& rect, const Brush& brush);

    // Opaque copies of w x h pixels from (srcX, srcY) of source to (x, y).
    void BitBlt(int x, int y, int w, int h, const Bitmap& source, int srcX, int srcY);
    // From a context: (srcX, srcY) are logical there, so its viewport origin applies; a context
    // without a bitmap paints nothing.
    void BitBlt(int x, int y, int w, int h, const DrawingContext& source, int srcX, int srcY);
    // A monochrome source paints its 0 bits in the text colour and its 1 bits in the background
    // colour.
    void BitBlt(int x, int y, int w, int h, const MonoBitmap& source, int srcX, int srcY);

    // Draws text with the built-in font inside rect. With DT_CALCRECT nothing is drawn: rect's
    // right and bottom are set to fit the text (one line per '\n'); measuring needs no target.
    // Answers the text's height (0 when there is nothing to draw into).
    int DrawText(std::string_view text, Rect& rect, unsigned format);

private:
    Bitmap* target_ = nullptr;
    Brush brush_;
    Pen pen_;
    Color textColor_ = kBlack;
    Color bkColor_ = kWhite;
    BackgroundMode bkMode_ = BackgroundMode::Opaque;
    Point origin_;
    bool hasClip_ = false;
    RectList clip_;
};

}  // namespace quinterra
