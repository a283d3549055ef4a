#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "render/CardGraphics.h"

#include <gtest/gtest.h>
#include <memory>

namespace quinterra {

// A colour no card picture contains, to see where nothing was painted.
inline constexpr Color kUntouched = Rgb(1, 2, 3);

inline std::unique_ptr<Bitmap> FilledBitmap(int width, int height, Color color = kUntouched) {
    std::unique_ptr<Bitmap> bitmap = Bitmap::Create(width, height);
    for (Color& pixel : bitmap->Pixels()) {
        pixel = color;
    }
    return bitmap;
}

// Whether the w x h pixels at (ax, ay) of a equal those at (bx, by) of b.
inline bool SameRegion(const Bitmap& a, int ax, int ay, const Bitmap& b, int bx, int by, int w,
                       int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (a.Pixel(ax + x, ay + y) != b.Pixel(bx + x, by + y)) {
                return false;
            }
        }
    }
    return true;
}

inline bool AllPixels(const Bitmap& bitmap, Color color) {
    for (Color pixel : bitmap.Pixels()) {
        if (pixel != color) {
            return false;
        }
    }
    return true;
}

// The card as DrawCard paints it on an untouched 27 x 41 bitmap.
inline std::unique_ptr<Bitmap> DrawnCard(int code, int faceDown) {
    std::unique_ptr<Bitmap> bitmap = FilledBitmap(CardWidth, CardHeight);
    DrawingContext dc(bitmap.get());
    DrawCard(code, faceDown, dc, 0, 0);
    return bitmap;
}

// Drops the process-wide card pictures, so that no test sees what another left in them.
inline void ResetCardGraphics() {
    Bitmap::FailNextCreations(0);
    FreeCardGraphics();
    FaceStrip().SetBitmap(nullptr);
    FaceStrip().cellWidth = 0;
    FaceStrip().cellHeight = 0;
    BackImage().SetBitmap(nullptr);
}

// Composes the card pictures afresh for each test.
class CardGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCardGraphics();
        InitCardGraphics();
    }
    void TearDown() override { ResetCardGraphics(); }
};

}  // namespace quinterra
