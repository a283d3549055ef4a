#include "actions/ActionTiming.h"
#include "actions/DragAction.h"
#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "game/Game.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/ScreenBlowUp.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"
#include "render/CardGraphics.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quinterra {
namespace {

constexpr int kClientWidth = 240;
constexpr int kClientHeight = 320 - kTitleBarHeight - kMenuBarHeight;

// A FreeCell-like table: eight fanned columns holding all 52 cards, eight empty
// cells, and a carrier with one card dragged across the table.
class BenchGame : public Game {
public:
    explicit BenchGame(Window* owner) : Game(owner) {}

    bool Layout() override {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i].x = 5 + static_cast<int>(i) * (CardWidth + 1);
            cells[i].y = 5;
            AddPile(&cells[i]);
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            columns[i].SetFan(kFanDown, 10, 4);
            columns[i].x = 5 + static_cast<int>(i) * 29;
            columns[i].y = CardHeight + 10;
            AddPile(&columns[i]);
        }
        carrier.SetFan(kFanDown, 10, 4);
        carrier.drawEmpty = false;
        carrier.floating = true;
        carrier.dropTarget = false;
        AddPile(&carrier);
        return Game::Layout();
    }
    bool IsWon() const override { return false; }

    // Deals the deck and lifts the top card of column 0; answers the drag that
    // carries it.
    DragAction& LiftCard() {
        for (int code = 0; code < 52; ++code) {
            columns[static_cast<std::size_t>(code % 8)].AddCard(Card(code, 0));
        }
        auto drag = std::make_unique<DragAction>();
        DragAction& lifted = *drag;
        drag->Init(&columns[0], &carrier, 1, 0, 0);
        QueueAction(std::move(drag));
        return lifted;
    }

    std::array<Pile, 8> cells;
    std::array<ColumnPile, 8> columns;
    ColumnPile carrier;
};

Game* paintedGame = nullptr;

LRESULT BenchWindow(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        WindowDC dc = BeginPaint(window);
        if (paintedGame != nullptr) {
            paintedGame->Paint(dc);
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// A desktop window's picture without a display: each present blown up into a frame of the
// screen's size times the scale, as the X11 back end does before it puts the rectangles (scale 0
// blows nothing up). It counts the screen pixels presented, and those of the rectangle holding
// each present's parts, which is what one rectangle a present would cost.
class ScalingBackend : public HeadlessBackend {
public:
    explicit ScalingBackend(int scale)
        : blowUp_({240, 320}, {240 * std::max(scale, 1), 320 * std::max(scale, 1)}),
          scale_(scale),
          frame_(scale > 0 ? std::size_t{240} * 320 * static_cast<std::size_t>(scale * scale) : 0) {
    }

    void Present(const Bitmap& screen, std::span<const Rect> changed) override {
        HeadlessBackend::Present(screen, changed);
        Rect bounds;
        for (const Rect& part : changed) {
            presentedPixels += static_cast<std::int64_t>(part.Width()) * part.Height();
            UnionRect(bounds, bounds, part);
            if (scale_ > 0) {
                blowUp_.Copy(screen, part, frame_.data(),
                             240 * scale_ * static_cast<int>(sizeof(std::uint32_t)));
            }
        }
        boundingPixels += static_cast<std::int64_t>(bounds.Width()) * bounds.Height();
    }

    std::int64_t presentedPixels = 0;
    std::int64_t boundingPixels = 0;

private:
    ScreenBlowUp blowUp_;
    int scale_;
    std::vector<std::uint32_t> frame_;
};

// One timer tick with a card in flight: the drag step, what it changed rendered into the back
// buffer, painted to the window, composed into the screen and blown up at the window's scale
// (the first range argument; 0 for the headless screen alone). The card moves by the second
// argument's pixels a tick: a few as in a drag, many as in a deal's flight of two steps. The
// counters are the screen pixels a tick presents, as the rectangles of the change list and as
// the one rectangle holding them.
void TickWithCardInFlight(benchmark::State& state) {
    ScalingBackend backend(static_cast<int>(state.range(0)));
    const auto step = static_cast<int>(state.range(1));
    Desktop desktop(backend);
    InitCardGraphics();
    RegisterClass(WindowClass{"QUINTERRA", BenchWindow, CS_DBLCLKS});
    Window* window = CreateWindow("QUINTERRA", "Quinterra", WS_VISIBLE, 0, kTitleBarHeight,
                                  kClientWidth, kClientHeight);
    BenchGame game(window);
    paintedGame = &game;
    game.Layout();
    DragAction& drag = game.LiftCard();
    // The lift itself repaints the column: the ticks measured are those of the flight.
    game.OnTimerTick();
    backend.presentedPixels = 0;
    backend.boundingPixels = 0;
    int x = 0;
    for (auto _ : state) {
        x = (x + step) % (kClientWidth - CardWidth);
        drag.stylusX = x;
        drag.stylusY = 100 + x / 4;
        game.OnTimerTick();
    }
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["listPixels"] = static_cast<double>(backend.presentedPixels) / ticks;
    state.counters["boxPixels"] = static_cast<double>(backend.boundingPixels) / ticks;
    paintedGame = nullptr;
    DestroyWindow(window);
    FreeCardGraphics();
}
BENCHMARK(TickWithCardInFlight)->ArgNames({"scale", "step"})->ArgsProduct({{0, 3, 6}, {7, 70}});

// A whole frame rendered into the back buffer with the card in flight, without handing it to
// the window system: what a tick costs where there is no earlier frame to build on (the first
// frame of a deal, options that change the status line).
void WholeFrameWithCardInFlight(benchmark::State& state) {
    HeadlessDevice device;
    InitCardGraphics();
    RegisterClass(WindowClass{"QUINTERRA", BenchWindow, CS_DBLCLKS});
    Window* window = CreateWindow("QUINTERRA", "Quinterra", WS_VISIBLE, 0, kTitleBarHeight,
                                  kClientWidth, kClientHeight);
    BenchGame game(window);
    game.Layout();
    DragAction& drag = game.LiftCard();
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % (kClientWidth - CardWidth);
        drag.stylusX = x;
        drag.stylusY = 100 + x / 4;
        drag.Step();
        benchmark::DoNotOptimize(game.Render());
    }
    DestroyWindow(window);
    FreeCardGraphics();
}
BENCHMARK(WholeFrameWithCardInFlight);

// What a tick is measured against: one opaque copy of a frame of the client
// area's size.
void ClientFrameCopy(benchmark::State& state) {
    const std::unique_ptr<Bitmap> frame = Bitmap::Create(kClientWidth, kClientHeight);
    const std::unique_ptr<Bitmap> screen = Bitmap::Create(kClientWidth, kClientHeight);
    DrawingContext dc(screen.get());
    for (auto _ : state) {
        dc.BitBlt(0, 0, kClientWidth, kClientHeight, *frame, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ClientFrameCopy);

}  // namespace
}  // namespace quinterra
