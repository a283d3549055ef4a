/*
 * Keeps a bitmap and the drawing context opened on it in step. SetBitmap, ReshapeBitmap and the
 * destructor close the context before they touch the bitmap, because the context draws into it.
 * Lock opens the context on demand.
 */
#include "render/Surface.h"

#include <utility>

namespace quinterra {

Surface::~Surface() {
    Unlock();
}

void Surface::Draw(DrawingContext& dc, int x, int y, int w, int h, int srcX, int srcY) const {
    if (!bitmap_) {
        return;
    }
    dc.BitBlt(x, y, w < 0 ? bitmap_->Width() : w, h < 0 ? bitmap_->Height() : h, *bitmap_, srcX,
              srcY);
}

DrawingContext* Surface::Lock() {
    if (!locked_ && bitmap_) {
        locked_.emplace(bitmap_.get());
    }
    return locked_ ? &*locked_ : nullptr;
}

void Surface::Unlock() {
    locked_.reset();
}

void Surface::SetBitmap(std::unique_ptr<Bitmap> bitmap) {
    Unlock();
    bitmap_ = std::move(bitmap);
}

bool Surface::CreateBitmap(int width, int height, Bitmap::Contents contents) {
    SetBitmap(Bitmap::Create(width, height, contents));
    return HasBitmap();
}

bool Surface::ReshapeBitmap(int width, int height) {
    if (!bitmap_) {
        return CreateBitmap(width, height);
    }
    if (bitmap_->Width() == width && bitmap_->Height() == height) {
        return true;
    }
    Unlock();
    if (!bitmap_->Reshape(width, height)) {
        // A failed reshape drops the bitmap, so that the surface does not keep a picture of the
        // wrong size.
        bitmap_.reset();
    }
    return HasBitmap();
}

}  // namespace quinterra
