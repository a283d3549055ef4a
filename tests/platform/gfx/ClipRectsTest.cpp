/*
 * Compares two renderings of the same drawing, one without a clip and one limited to a list of
 * rectangles. Inside the rectangles the two must agree pixel for pixel, and outside them the
 * marker colour must survive. A new kind of drawing is covered by adding a case with a function
 * that takes a context.
 */
#include "Picture.h"
#include "platform/RectList.h"
#include "platform/gfx/DrawingContext.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace quinterra {
namespace {

constexpr Color kMarker = Rgb(255, 0, 0);
constexpr Color kYellow = Rgb(255, 255, 0);

// Each drawing the contexts know, in a 40 x 30 target: what it paints inside several clip
// rectangles is what it paints unclipped there, and nothing else changes.
TEST(ClipRects, EachDrawingPaintsInsideTheRectanglesWhatItPaintsUnclipped) {
    // Every source pixel has its own colour, with 9 in blue where the marker has 0, so a copied
    // pixel never looks like an untouched one.
    std::unique_ptr<Bitmap> source = Bitmap::Create(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            source->SetPixel(x, y,
                             Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9));
        }
    }
    const std::string_view rows[] = {"#.#", ".#."};
    const MonoBitmap mono = *MonoBitmap::FromRows(rows);
    struct Case {
        const char* name;
        // Called twice per case, each time with a fresh context, so whatever pen, colours or
        // origin it sets must be set inside the function.
        std::function<void(DrawingContext&)> draw;
    };
    const Case cases[] = {
        {"a solid fill",
         [](DrawingContext& dc) {
             dc.FillRect({2, 3, 38, 27}, Brush::Solid(kYellow));
         }},
        {"a pattern fill",
         [&](DrawingContext& dc) {
             dc.FillRect({0, 0, 40, 30}, Brush::Pattern(mono));
         }},
        {"a rectangle with a wide pen",
         [](DrawingContext& dc) {
             dc.SelectPen(Pen::Solid(kYellow, 3));
             dc.Rectangle(1, 1, 35, 28);
         }},
        {"a copy", [&](DrawingContext& dc) { dc.BitBlt(-3, 2, 40, 30, *source, 1, 0); }},
        {"a monochrome copy", [&](DrawingContext& dc) { dc.BitBlt(10, 10, 3, 2, mono, 0, 0); }},
        {"opaque text",
         [](DrawingContext& dc) {
             Rect rect{0, 4, 40, 30};
             dc.DrawText("Score 42\nTime 7", rect, DT_LEFT);
         }},
        {"transparent text from the viewport origin",
         [](DrawingContext& dc) {
             dc.SetBkMode(BackgroundMode::Transparent);
             dc.SetTextColor(kYellow);
             // The check below tests clip rectangles against target pixels, so this case also
             // shows that they do not move with the origin.
             dc.SetViewportOrigin({5, 6});
             Rect rect{0, 0, 35, 24};
             dc.DrawText("Wq 9", rect, DT_RIGHT);
         }},
    };
    // Apart, overlapping, and reaching beyond the target.
    RectList clip;
    clip.Add({0, 0, 9, 8});
    // Runs past the target's right edge at 40. It shares columns 25 to 32 of rows 10 to 13 with
    // the next rectangle, which in turn runs past the bottom edge at 30.
    clip.Add({20, 5, 45, 14});
    clip.Add({25, 10, 33, 35});
    // Guards the setup: the overlapping rectangles must still be three separate ones for the
    // comparison to test what it is meant to.
    ASSERT_EQ(clip.Rects().size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Bitmap> whole = FilledBitmap(40, 30, kMarker);
        DrawingContext unclipped(whole.get());
        c.draw(unclipped);
        const std::unique_ptr<Bitmap> parts = FilledBitmap(40, 30, kMarker);
        DrawingContext clipped(parts.get());
        clipped.SetClipRects(clip);
        c.draw(clipped);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = std::any_of(clip.begin(), clip.end(), [&](const Rect& r) {
                    return PtInRect(r, {x, y});
                });
                // An assertion rather than an expectation, so a broken drawing stops at its first
                // wrong pixel instead of reporting up to 1200.
                ASSERT_EQ(parts->Pixel(x, y), inside ? whole->Pixel(x, y) : kMarker)
                    << x << ", " << y;
            }
        }
    }
    // No rectangle at all: nothing is painted.
    const std::unique_ptr<Bitmap> untouched = FilledBitmap(40, 30, kMarker);
    DrawingContext none(untouched.get());
    // An empty list clips everything away; it does not mean that clipping is off. The solid fill
    // would otherwise paint most of the target.
    none.SetClipRects(RectList());
    cases[0].draw(none);
    EXPECT_EQ(Picture(*untouched, {{kMarker, 'r'}}),
              std::vector<std::string>(30, std::string(40, 'r')));
}

}  // namespace
}  // namespace quinterra
