#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"

#include <memory>
#include <optional>

namespace quinterra {

// Owns one off-screen bitmap and, between Lock and Unlock, a drawing context on it. A surface
// without a bitmap paints nothing and cannot be drawn into.
class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&&) = default;
    Surface& operator=(Surface&&) = default;
    virtual ~Surface();

    // Opaque copy of w x h pixels at (srcX, srcY) of the bitmap to (x, y) of dc; a negative w or
    // h stands for the bitmap's own width or height.
    virtual void Draw(DrawingContext& dc, int x, int y, int w, int h, int srcX, int srcY) const;

    // The context on the bitmap (the same one until Unlock), or null without a bitmap.
    DrawingContext* Lock();
    void Unlock();

    bool HasBitmap() const { return bitmap_ != nullptr; }
    const Bitmap* GetBitmap() const { return bitmap_.get(); }
    // Replaces (or, with null, deletes) the bitmap; a locked context is closed first.
    void SetBitmap(std::unique_ptr<Bitmap> bitmap);
    // Gives the surface a fresh bitmap of that size (see Bitmap::Contents); answers false
    // (leaving it without bitmap) when the bitmap cannot be made.
    bool CreateBitmap(int width, int height, Bitmap::Contents contents = Bitmap::Contents::Black);
    // A bitmap of that size for a picture that paints every pixel: the one the surface has,
    // reshaped in its own memory (Bitmap::Reshape), else a new black one. False (leaving it
    // without bitmap) when none can be had.
    bool ReshapeBitmap(int width, int height);

private:
    std::unique_ptr<Bitmap> bitmap_;
    std::optional<DrawingContext> locked_;
};

}  // namespace quinterra
