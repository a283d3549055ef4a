#include "GameHarness.h"

#include <algorithm>

#include "actions/ActionTiming.h"
#include "cards/Pile.h"
#include "game/GameMessages.h"
#include "game/GameName.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "render/CardGraphics.h"

namespace quinterra {

namespace {

constexpr std::string_view kClassName = "QUINTERRA";

}  // namespace

GameHarness::GameHarness() : device_(std::make_unique<HeadlessDevice>()) {
    SetCurrentRegistryStore(&store_);
    InitCardGraphics();
    RegisterClass(
        WindowClass{std::string(kClassName),
                    [this](Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
                        return Procedure(window, message, wParam, lParam);
                    },
                    CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS});
    // The real main window gives the bottom of the work area to its menu bar.
    const Rect work = GetWorkArea();
    window_ = CreateWindow(kClassName, kProductName, WS_VISIBLE, work.left, work.top, work.Width(),
                           work.Height() - kMenuBarHeight);
    SetTimer(window_, static_cast<std::uintptr_t>(kAnimationTimerId), kTickMilliseconds);
}

GameHarness::~GameHarness() {
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
    game_.reset();
    FreeCardGraphics();
    device_.reset();
    SetCurrentRegistryStore(nullptr);
}

HeadlessBackend& GameHarness::Backend() {
    return device_->Backend();
}

void GameHarness::Adopt(std::unique_ptr<Game> game) {
    game_ = std::move(game);
}

LRESULT GameHarness::Procedure(Window* window, std::uint32_t message, WPARAM wParam,
                               LPARAM lParam) {
    if (router_.HandleMessage(window, game_.get(), message, wParam, lParam)) {
        return 0;
    }
    switch (message) {
        case WM_PAINT: {
            std::unique_ptr<WindowDC> dc = BeginPaint(window);
            ++paintCount_;
            if (game_ != nullptr) {
                game_->Paint(*dc);
            }
            return 0;
        }
        case WM_TIMER:
            if (game_ != nullptr) {
                game_->OnTimerTick();
            }
            return 0;
        case WM_GAMEWON:
            if (game_ == nullptr || !game_->AnnounceWin()) {
                MessageBox(window, "You won!", kProductName, MB_OK);
            }
            return 0;
        case WM_GAMELOST:
            MessageBox(window, "You loose!", kProductName, MB_OK);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int GameHarness::Deal(int number) {
    EXPECT_NE(game_, nullptr) << "Start a game before dealing";
    if (game_ == nullptr) {
        return -1;
    }
    return game_->NewDeal(number);
}

void GameHarness::Tick(int count) {
    device_->Tick(count);
}

int GameHarness::RunUntilIdle(int maxTicks) {
    int ticks = 0;
    while (game_ != nullptr && game_->IsBusy()) {
        if (ticks == maxTicks) {
            ADD_FAILURE() << "the action queue is still busy after " << maxTicks << " ticks";
            break;
        }
        Tick();
        ++ticks;
    }
    return ticks;
}

void GameHarness::StylusDown(Point point) {
    device_->Down(window_, point);
}

void GameHarness::StylusMove(Point point) {
    device_->Move(window_, point);
}

void GameHarness::StylusUp(Point point) {
    device_->Up(window_, point);
}

void GameHarness::Press(Point point) {
    device_->Tap(window_, point);
}

void GameHarness::DoubleTap(Point point) {
    device_->DoubleTap(window_, point);
}

void GameHarness::Drag(Point from, Point to) {
    StylusDown(from);
    StylusMove(from);
    Tick();
    StylusMove(to);
    Tick();
    StylusUp(to);
    RunUntilIdle();
}

Point GameHarness::CardPoint(const Pile& pile, int index) {
    Point card;
    if (!pile.GetCardPos(index, card)) {
        ADD_FAILURE() << "no card " << index << " on the pile";
        return card;
    }
    int visibleWidth = CardWidth;
    int visibleHeight = CardHeight;
    Point next;
    if (pile.GetCardPos(index + 1, next)) {
        // A fanned card shows the strip up to the next card; a stacked one shows nothing, and
        // its own middle is the best that can be offered.
        if (next.x > card.x) {
            visibleWidth = std::min(visibleWidth, next.x - card.x);
        }
        if (next.y > card.y) {
            visibleHeight = std::min(visibleHeight, next.y - card.y);
        }
    }
    return {card.x + visibleWidth / 2, card.y + visibleHeight / 2};
}

const std::vector<std::string>& GameHarness::MessageBoxes() {
    return device_->Backend().MessageBoxes();
}

void GameHarness::ClearMessageBoxes() {
    device_->Backend().ClearMessageBoxes();
}

std::string GameHarness::Title() const {
    return GetWindowText(window_);
}

}  // namespace quinterra
