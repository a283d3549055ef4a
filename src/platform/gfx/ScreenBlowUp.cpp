#include "platform/gfx/ScreenBlowUp.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace quinterra {
namespace {

int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

std::uint32_t* RowOf(std::uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

ScreenBlowUp::ScreenBlowUp(Size screen, Size window)
    : screen_(screen),
      window_(window),
      scale_(std::max(1, std::min(window.width / screen.width, window.height / screen.height))),
      // Halves rounded toward zero.
      origin_{(window.width - screen.width * scale_) / 2,
              (window.height - screen.height * scale_) / 2} {}

Rect ScreenBlowUp::WindowRect(const Rect& screenRect) const {
    Rect onScreen;
    if (!IntersectRect(onScreen, screenRect, {0, 0, screen_.width, screen_.height})) {
        return {};
    }
    Rect blownUp{origin_.x + onScreen.left * scale_, origin_.y + onScreen.top * scale_,
                 origin_.x + onScreen.right * scale_, origin_.y + onScreen.bottom * scale_};
    Rect shown;
    IntersectRect(shown, blownUp, {0, 0, window_.width, window_.height});
    return shown;
}

Point ScreenBlowUp::ScreenPoint(Point at) const {
    return {FloorDiv(at.x - origin_.x, scale_), FloorDiv(at.y - origin_.y, scale_)};
}

Rect ScreenBlowUp::Copy(const Bitmap& screen, const Rect& screenRect, std::uint32_t* pixels,
                        int pitch) const {
    const Rect shown = WindowRect(screenRect);
    if (IsRectEmpty(shown)) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(shown.Width()) * sizeof(std::uint32_t);
    // Only a window smaller than the screen crops it, and that one shows it at its own size:
    // every screen pixel in view is shown whole.
    assert((shown.left - origin_.x) % scale_ == 0 && (shown.top - origin_.y) % scale_ == 0 &&
           shown.Width() % scale_ == 0);
    const int firstX = (shown.left - origin_.x) / scale_;
    const int count = shown.Width() / scale_;
    for (int y = shown.top; y < shown.bottom; ++y) {
        std::uint32_t* out = RowOf(pixels, pitch, y) + shown.left;
        if ((y - origin_.y) % scale_ != 0) {
            // The same screen row as the window row above.
            std::memcpy(out, RowOf(pixels, pitch, y - 1) + shown.left, rowBytes);
            continue;
        }
        const Color* in = screen.Row((y - origin_.y) / scale_) + firstX;
        // The scales a desktop mostly shows, written out.
        switch (scale_) {
            case 1:
                std::copy_n(in, count, out);
                break;
            case 2:
                for (int i = 0; i < count; ++i, out += 2) {
                    out[0] = out[1] = in[i];
                }
                break;
            case 3:
                for (int i = 0; i < count; ++i, out += 3) {
                    out[0] = out[1] = out[2] = in[i];
                }
                break;
            default:
                for (int i = 0; i < count; ++i) {
                    out = std::fill_n(out, scale_, in[i]);
                }
                break;
        }
    }
    return shown;
}

}  // namespace quinterra
