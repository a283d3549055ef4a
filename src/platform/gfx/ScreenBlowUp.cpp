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

// Each of count pixels written scale times side by side; a constant factor lets the compiler
// write the repeats out.
template <int kScale>
void Expand(const Color* in, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i, out += kScale) {
        for (int k = 0; k < kScale; ++k) {
            out[k] = in[i];
        }
    }
}

void ExpandRow(const Color* in, int count, int scale, std::uint32_t* out) {
    // The factors of the displays in use, up to a 4K one, written out.
    switch (scale) {
        case 1:
            std::copy_n(in, count, out);
            break;
        case 2:
            Expand<2>(in, count, out);
            break;
        case 3:
            Expand<3>(in, count, out);
            break;
        case 4:
            Expand<4>(in, count, out);
            break;
        case 5:
            Expand<5>(in, count, out);
            break;
        case 6:
            Expand<6>(in, count, out);
            break;
        default:
            for (int i = 0; i < count; ++i) {
                out = std::fill_n(out, scale, in[i]);
            }
            break;
    }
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
                        int pitch, Point first) const {
    const Rect shown = WindowRect(screenRect);
    if (IsRectEmpty(shown)) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(shown.Width()) * sizeof(std::uint32_t);
    // Only a window smaller than the screen crops it, and that one shows it at its own size:
    // every screen pixel in view is shown whole.
    assert((shown.left - origin_.x) % scale_ == 0 && (shown.top - origin_.y) % scale_ == 0 &&
           shown.Width() % scale_ == 0 && shown.Height() % scale_ == 0);
    const int firstX = (shown.left - origin_.x) / scale_;
    const int count = shown.Width() / scale_;
    // Each screen row is blown up once, into the first window row that shows it; the others
    // that show it are copies of that one.
    for (int y = shown.top; y < shown.bottom; y += scale_) {
        std::uint32_t* expanded = RowOf(pixels, pitch, y - first.y) + (shown.left - first.x);
        ExpandRow(screen.Row((y - origin_.y) / scale_) + firstX, count, scale_, expanded);
        for (int copy = 1; copy < scale_; ++copy) {
            std::memcpy(RowOf(pixels, pitch, y - first.y + copy) + (shown.left - first.x), expanded,
                        rowBytes);
        }
    }
    return shown;
}

}  // namespace quinterra
