#pragma once

#include "platform/Geometry.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DrawingContext.h"

#include <string_view>

namespace quinterra {

// How the shell, the dialogs and their controls are drawn: plain frames and the built-in font,
// the same pixels on every back end.
class ControlLook {
public:
    static constexpr Color kBack = kWhite;
    static constexpr Color kText = kBlack;
    static constexpr Color kFrame = Rgb(64, 64, 64);
    static constexpr Color kGrayed = Rgb(150, 150, 150);
    static constexpr Color kFace = Rgb(220, 220, 220);
    static constexpr Color kHighlight = Rgb(0, 0, 140);
    static constexpr Color kHighlightText = kWhite;
    static constexpr Color kTitleBack = Rgb(0, 0, 140);
    static constexpr Color kTitleText = kWhite;

    static void Fill(DrawingContext& dc, const Rect& rect, Color color);
    // A frame of the given width inside rect.
    static void Frame(DrawingContext& dc, const Rect& rect, Color color, int width = 1);
    // The focus rectangle: a dotted one-pixel frame inside rect.
    static void FocusFrame(DrawingContext& dc, const Rect& rect);
    // One line of text in rect, with DT_LEFT, DT_CENTER or DT_RIGHT, centred vertically and
    // drawn over what lies below.
    static void Text(DrawingContext& dc, std::string_view text, const Rect& rect, unsigned align,
                     Color color);
};

}  // namespace quinterra
