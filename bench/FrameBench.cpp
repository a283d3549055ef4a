#include "platform/RectList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/ScreenBlowUp.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace quinterra {
namespace {

// The main window's client area on the 240 x 320 screen.
constexpr int kFrameWidth = 240;
constexpr int kFrameHeight = 268;
constexpr auto kFrameBytes = static_cast<std::int64_t>(kFrameWidth) * kFrameHeight *
                             static_cast<std::int64_t>(sizeof(Color));

std::unique_ptr<Bitmap> Frame(Color fill) {
    std::unique_ptr<Bitmap> frame = Bitmap::Create(kFrameWidth, kFrameHeight);
    for (Color& pixel : frame->Pixels()) {
        pixel = fill;
    }
    return frame;
}

// Presenting the frame buffer: one opaque copy of the whole frame.
void FrameCopy(benchmark::State& state) {
    const std::unique_ptr<Bitmap> frame = Frame(Rgb(0, 128, 0));
    const std::unique_ptr<Bitmap> screen = Frame(kBlack);
    DrawingContext dc(screen.get());
    for (auto _ : state) {
        dc.BitBlt(0, 0, kFrameWidth, kFrameHeight, *frame, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(FrameCopy);

// The floor for FrameCopy: the same bytes moved by memcpy.
void FrameMemcpy(benchmark::State& state) {
    const std::unique_ptr<Bitmap> frame = Frame(Rgb(0, 128, 0));
    const std::unique_ptr<Bitmap> screen = Frame(kBlack);
    for (auto _ : state) {
        std::memcpy(screen->Pixels().data(), frame->Pixels().data(),
                    static_cast<std::size_t>(kFrameBytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(FrameMemcpy);

// A status line as the games draw it on every rendered frame: transparent yellow text at the
// bottom right of the table.
void StatusLine(benchmark::State& state) {
    const std::unique_ptr<Bitmap> table = Frame(Rgb(0, 128, 0));
    DrawingContext dc(table.get());
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(Rgb(255, 255, 0));
    Rect measured{0, 0, 0, 0};
    dc.DrawText("Scores: $99999", measured, DT_CALCRECT);
    const Rect line{kFrameWidth - measured.right, kFrameHeight - 2 - measured.bottom, kFrameWidth,
                    kFrameHeight - 2};
    for (auto _ : state) {
        Rect rect = line;
        benchmark::DoNotOptimize(dc.DrawText("Scores: $-52", rect, DT_LEFT));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StatusLine);

// A busy table, built the way the games build each frame: the background copied whole, then
// every card of a deck copied from the face strip, then the status line.
void TableFrame(benchmark::State& state) {
    constexpr int kCardWidth = 27;
    constexpr int kCardHeight = 41;
    constexpr int kCards = 52;
    const std::unique_ptr<Bitmap> background = Frame(Rgb(0, 128, 0));
    const std::unique_ptr<Bitmap> strip = Bitmap::Create(kCards * kCardWidth, kCardHeight);
    const std::unique_ptr<Bitmap> frame = Frame(kBlack);
    DrawingContext dc(frame.get());
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(Rgb(255, 255, 0));
    for (auto _ : state) {
        dc.BitBlt(0, 0, kFrameWidth, kFrameHeight, *background, 0, 0);
        for (int card = 0; card < kCards; ++card) {
            // Eight fanned columns, as in a FreeCell deal.
            dc.BitBlt(3 + (card % 8) * 30, 50 + (card / 8) * 13, kCardWidth, kCardHeight, *strip,
                      card * kCardWidth, 0);
        }
        Rect rect{0, kFrameHeight - 13, kFrameWidth, kFrameHeight - 2};
        dc.DrawText("Scores: $-52", rect, DT_RIGHT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(TableFrame);

// Presenting a change in a desktop window: the changed part of the 240 x 320 screen blown up by
// the window's whole factor (the first range argument) into its pixels. Both desktop back ends
// use the one scaler: the X11 one into a frame of the picture's own size (margin 0), which the
// server letterboxes; SDL into the window's surface with the letterbox around the picture (a
// margin of 100 pixels on each side). The whole screen, as a full redraw does, and a card in
// flight, as a tick of a deal does: the cost follows the pixels.
void BlowUp(benchmark::State& state, const Rect& changed) {
    const int scale = static_cast<int>(state.range(0));
    const int margin = static_cast<int>(state.range(1));
    const std::unique_ptr<Bitmap> screen = Bitmap::Create(240, 320);
    const Size window{240 * scale + 2 * margin, 320 * scale + 2 * margin};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window.width) *
                                      static_cast<std::size_t>(window.height));
    const ScreenBlowUp blowUp({240, 320}, window);
    const int pitch = window.width * static_cast<int>(sizeof(std::uint32_t));
    for (auto _ : state) {
        benchmark::DoNotOptimize(blowUp.Copy(*screen, changed, pixels.data(), pitch));
        benchmark::ClobberMemory();
    }
    const Rect shown = blowUp.WindowRect(changed);
    state.SetBytesProcessed(state.iterations() * shown.Width() * shown.Height() *
                            static_cast<std::int64_t>(sizeof(std::uint32_t)));
}

// Scales 1 to 6 (a 4K display), for the X11 frame and the SDL surface.
void Scales(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"scale", "margin"});
    for (const int margin : {0, 100}) {
        for (int scale = 1; scale <= 6; ++scale) {
            bench->Args({scale, margin});
        }
    }
}

void BlowUpScreen(benchmark::State& state) {
    BlowUp(state, {0, 0, 240, 320});
}
BENCHMARK(BlowUpScreen)->Apply(Scales);

// A card's old and new place one flight step apart.
void BlowUpCardInFlight(benchmark::State& state) {
    BlowUp(state, {40, 100, 74, 143});
}
BENCHMARK(BlowUpCardInFlight)->Apply(Scales);

// The change list of a tick with a card in flight: its old place, its new place and its picture
// there, the second range argument's pixels apart (a few in a drag, many in a deal's flight).
// The counters are the screen pixels in the list and in the one rectangle that held them before.
void ChangeListCardInFlight(benchmark::State& state) {
    const auto step = static_cast<int>(state.range(0));
    const Rect was{40, 100, 67, 141};
    Rect is = was;
    OffsetRect(is, step, step);
    RectList list;
    for (auto _ : state) {
        list.Clear();
        list.Add(was);
        list.Add(is);
        list.Add(is);
        benchmark::DoNotOptimize(list);
    }
    double pixels = 0;
    for (const Rect& rect : list) {
        pixels += static_cast<double>(rect.Width()) * rect.Height();
    }
    const Rect box = list.Bounds();
    state.counters["listPixels"] = pixels;
    state.counters["boxPixels"] = static_cast<double>(box.Width()) * box.Height();
}
BENCHMARK(ChangeListCardInFlight)->ArgName("step")->Arg(7)->Arg(70);

}  // namespace
}  // namespace quinterra
