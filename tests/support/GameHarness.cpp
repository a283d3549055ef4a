/*
 * Runs a game inside a simulated handheld so that tests can play it as a user would. Stylus calls
 * go to the device, which delivers them as window messages to Procedure; that offers them to the
 * router first and then handles painting, timer ticks and the end of a game. Time passes only
 * through Tick, and RunUntilIdle repeats it until the game's queued actions are done. The geometry
 * helpers turn a card of a pile into stylus points, which the drag helpers use. A game has to be
 * started before dealing or clearing the table.
 */
#include "GameHarness.h"

#include "actions/ActionTiming.h"
#include "cards/Pile.h"
#include "game/GameMessages.h"
#include "game/GameName.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDevice.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Messages.h"
#include "records/RegistryValues.h"
#include "render/CardGraphics.h"

#include <algorithm>

namespace quinterra {

namespace {

constexpr std::string_view kClassName = "QUINTERRA";

}  // namespace

// The device comes first, as the window and its timer live on it, and the registry store is
// installed before any game can load its settings. No game exists yet when the window is created,
// so Procedure has to cope with a null game_.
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
    // These timer messages drive the animations; without them the action queue would not move and
    // RunUntilIdle would run into its limit.
    SetTimer(window_, kAnimationTimerId, kTickMilliseconds);
}

// Takes things down in dependency order. The window goes while game_ is still valid, because its
// last messages can pass through Procedure; the game goes before the card graphics and the device.
// The registry pointer is cleared at the end, since store_ is a member and dies with the harness.
GameHarness::~GameHarness() {
    // A test may already have closed the window itself.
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

// The assignment destroys the previous game, so references from an earlier Start end here.
void GameHarness::Adopt(std::unique_ptr<Game> game) {
    game_ = std::move(game);
}

LRESULT GameHarness::Procedure(Window* window, std::uint32_t message, WPARAM wParam,
                               LPARAM lParam) {
    // The router sees each message before the switch does; what it handles goes no further.
    if (router_.HandleMessage(window, game_.get(), message, wParam, lParam)) {
        return 0;
    }
    switch (message) {
        case WM_PAINT: {
            WindowDC dc = BeginPaint(window);
            // Counted even when there is no game to paint.
            ++paintCount_;
            if (game_ != nullptr) {
                game_->Paint(dc);
            }
            return 0;
        }
        case WM_TIMER:
            if (game_ != nullptr) {
                game_->OnTimerTick();
            }
            return 0;
        // Both endings share one call; the message passed on tells a win from a loss.
        case WM_GAMEWON:
        case WM_GAMELOST:
            AnnounceGameEnd(window, game_.get(), message);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int GameHarness::Deal(int number) {
    // EXPECT and a return of -1, because gtest's ASSERT macros work only in functions returning
    // void.
    EXPECT_NE(game_, nullptr) << "Start a game before dealing";
    if (game_ == nullptr) {
        return -1;
    }
    return game_->NewDeal(number);
}

void GameHarness::DealAndSettle(int number) {
    Deal(number);
    RunUntilIdle();
}

void GameHarness::ClearTable() {
    // A failed ASSERT leaves this function alone; the calling test runs on unless it checks for
    // the failure.
    ASSERT_NE(game_, nullptr) << "Start a game before clearing its table";
    for (Pile* pile : game_->Piles()) {
        pile->Clear();
    }
}

void GameHarness::Put(Pile& pile, std::initializer_list<Card> cards) {
    for (const Card& card : cards) {
        pile.AddCard(card);
    }
    pile.dirty = true;
}

void GameHarness::Tick(int count) {
    device_->Tick(count);
}

// Answers 0 when there is no game or nothing is queued. The limit is tested after the idle check,
// so a queue that empties on the very last tick still passes. The default limit of 100000 ticks is
// 50 minutes of virtual time.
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

void GameHarness::DragWithoutIdling(Point from, Point to) {
    StylusDown(from);
    // A move on the spot lifts the card before it travels. The ticks in between let the game run
    // with the card held at either end.
    StylusMove(from);
    Tick();
    StylusMove(to);
    Tick();
    StylusUp(to);
}

void GameHarness::Drag(Point from, Point to) {
    DragWithoutIdling(from, to);
    RunUntilIdle();
}

// Shifts the grab point by the way the card's corner has to go. With the corner at 10, 20, the
// grab at 25, 24 and the landing place at 100, 60, the stylus lets go at 115, 64.
Point GameHarness::DropPoint(const Pile& from, int index, const Pile& to) {
    const Point grab = CardPoint(from, index);
    Point lifted;
    from.GetCardPos(index, lifted);
    Point landing{to.x, to.y};
    // An empty pile takes the card at its own corner; otherwise the place after its last card
    // counts. Positions are read before anything is lifted, so from and to may be the same pile.
    if (!to.IsEmpty()) {
        to.GetNextCardPos(landing.x, landing.y);
    }
    return {grab.x + landing.x - lifted.x, grab.y + landing.y - lifted.y};
}

void GameHarness::DragOnto(const Pile& from, int index, const Pile& to) {
    Drag(CardPoint(from, index), DropPoint(from, index, to));
}

void GameHarness::CarryOffTheTableAndLetGo(const Pile& from, Point release) {
    ASSERT_NE(game_, nullptr) << "Start a game before carrying cards";
    ASSERT_FALSE(from.IsEmpty());
    const Pile& carrier = *game_->Piles().back();
    ASSERT_TRUE(carrier.floating) << "the carrier is the last pile";
    // A copy of every pile before the lift, to be compared as a whole at the end.
    std::vector<std::vector<Card>> table;
    for (const Pile* pile : game_->Piles()) {
        table.push_back(pile->cards);
    }
    // Copied, not referenced, because the card leaves this pile while it is carried.
    const Card carried = from.cards.back();
    const Point grab = TopPoint(from);
    Point lifted;
    from.GetCardPos(from.Count() - 1, lifted);
    // With the corner at 10, 20, the grab at 25, 44 and the release at -5, 44, the card must hang
    // at -20, 20, partly off the left edge.
    const Point held{lifted.x + release.x - grab.x, lifted.y + release.y - grab.y};

    StylusDown(grab);
    StylusMove(grab);
    ASSERT_TRUE(Dragging()) << "the top card is not lifted";
    Tick();
    StylusMove(release);
    Tick();
    // The card keeps its offset under the stylus.
    EXPECT_EQ(carrier.x, held.x);
    EXPECT_EQ(carrier.y, held.y);
    EXPECT_TRUE(ShowsCard(carried, held));

    StylusUp(release);
    EXPECT_FALSE(Dragging());
    // No tick has run since the stylus was lifted, so the card must still be on the carrier and
    // its way back not yet begun.
    ASSERT_EQ(carrier.Count(), 1) << "the card is held until the next tick";
    // The card starts back from where it was.
    EXPECT_EQ(carrier.x, held.x);
    EXPECT_EQ(carrier.y, held.y);
    RunUntilIdle();
    std::vector<std::vector<Card>> after;
    for (const Pile* pile : game_->Piles()) {
        after.push_back(pile->cards);
    }
    EXPECT_EQ(after, table) << "the card is back on its pile and no other card moved";
}

::testing::AssertionResult GameHarness::ShowsCard(const Card& card, Point at) const {
    // Paints the card alone on a bitmap of its own and compares that with the screen, leaving out
    // what the client area cuts off.
    const std::unique_ptr<Bitmap> painted = Bitmap::Create(CardWidth, CardHeight);
    DrawingContext dc(painted.get());
    DrawCard(card.code, card.faceDown, dc, 0, 0);
    Rect client;
    GetWindowRect(window_, client);
    const Rect covered{at.x, at.y, at.x + CardWidth, at.y + CardHeight};
    Rect inView;
    // Without this failure a card wholly outside would leave the loops nothing to compare and the
    // check would pass.
    if (!IntersectRect(inView, covered, {0, 0, client.Width(), client.Height()})) {
        return ::testing::AssertionFailure()
               << "the card at " << at.x << ", " << at.y << " lies wholly out of view";
    }
    const Bitmap& screen = device_->GetDesktop().Screen();
    for (int y = inView.top; y < inView.bottom; ++y) {
        for (int x = inView.left; x < inView.right; ++x) {
            // The window's corner turns client into screen coordinates, and subtracting at gives
            // the pixel within the card. For a card at x = -20 the comparison begins at the card's
            // own column 20.
            if (screen.Pixel(client.left + x, client.top + y) !=
                painted->Pixel(x - at.x, y - at.y)) {
                return ::testing::AssertionFailure()
                       << "client pixel " << x << ", " << y << " is not the card's pixel "
                       << x - at.x << ", " << y - at.y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// In a column whose cards lie 12 pixels apart, a covered card gives a point 6 pixels below its top
// edge. The top card has no successor, so its full size counts.
Point GameHarness::CardPoint(const Pile& pile, int index) {
    Point card;
    // A missing card fails the test but still answers a default point, as a value has to be
    // returned.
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
            // The minimum matters when the next card lies farther off than a card's width: the
            // card is then fully visible and its own middle is right.
            visibleWidth = std::min(visibleWidth, next.x - card.x);
        }
        if (next.y > card.y) {
            visibleHeight = std::min(visibleHeight, next.y - card.y);
        }
    }
    return {card.x + visibleWidth / 2, card.y + visibleHeight / 2};
}

Point GameHarness::TopPoint(const Pile& pile) {
    // An empty pile would otherwise ask for card -1.
    if (pile.IsEmpty()) {
        return {pile.x + CardWidth / 2, pile.y + CardHeight / 2};
    }
    return CardPoint(pile, pile.Count() - 1);
}

int GameHarness::Bottom(const Pile& pile) {
    Rect rect;
    pile.GetRect(rect);
    return rect.bottom;
}

void GameHarness::QueueClick(int id) {
    // The step runs later, inside the dialog's loop, so id is captured by value. The call that
    // opens the dialog blocks, which is why steps are queued ahead of it.
    Backend().QueueStep(
        [this, id] { EXPECT_TRUE(device_->ClickControl(id)) << "no control " << id; });
}

void GameHarness::QueueEscape() {
    Backend().QueueStep([this] { device_->Key(VK_ESCAPE); });
}

void GameHarness::QueueSelectTab(int id, int index) {
    Backend().QueueStep(
        [this, id, index] { EXPECT_TRUE(device_->SelectTab(id, index)) << "no tab " << index; });
}

void GameHarness::QueueLook(std::function<void(Window* dialog)> look) {
    // The dialog is looked up when the step runs, since it is not open yet at the time of
    // queueing.
    Backend().QueueStep([this, look = std::move(look)] { look(device_->Dialog()); });
}

std::optional<std::int32_t> GameHarness::StoredNumber(std::string_view key,
                                                      std::string_view value) {
    const std::optional<std::uint32_t> stored = ReadRegistryDword(key, value);
    if (!stored) {
        return std::nullopt;
    }
    // The registry holds unsigned numbers, so a score of -30 is stored as 4294967266 and the cast
    // brings back -30.
    return static_cast<std::int32_t>(*stored);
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
