#include "game/Game.h"

#include "actions/DragAction.h"
#include "cards/Pile.h"
#include "game/GameMessages.h"
#include "game/GameName.h"
#include "game/KeptTable.h"
#include "game/TableReader.h"
#include "game/TableWriter.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/TickCount.h"
#include "platform/gfx/Color.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "records/BestTime.h"
#include "records/RegistryLayout.h"
#include "records/RegistryValues.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <memory>
#include <utility>

namespace quinterra {

namespace {

constexpr Color kStatusColor = Rgb(255, 255, 0);
constexpr std::uint32_t kMillisecondsPerSecond = 1000;
// The widest status text a game expects: it sets the height of the line.
constexpr std::string_view kStatusTemplate = "Scores: $99999";
// The layout of the kept table; another number is a table of another layout.
constexpr std::uint8_t kTableVersion = 1;
// Places as the stylus's position word carries them: signed 16-bit.
constexpr std::int32_t kLeastPlace = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kMostPlace = std::numeric_limits<std::int16_t>::max();

}  // namespace

Game::Game(Window* owner) : window(owner) {}

Game::~Game() = default;

bool Game::Render() {
    return tableFrame.Render();
}

void Game::DrawOverlay(DrawingContext& dc) {
    (void)dc;
}

bool Game::ShowsTime() const {
    return false;
}

Rect Game::StatusLineRect(DrawingContext& dc) const {
    (void)dc;
    return {};
}

void Game::ChargeForTime() {}

void Game::AutoPlay() {}

void Game::WriteTable(TableWriter& writer) const {
    (void)writer;
}

void Game::ReadTable(TableReader& reader) {
    (void)reader;
}

std::vector<std::uint8_t> Game::TableBytes() const {
    TableWriter writer;
    writer.Byte(kTableVersion);
    writer.Byte(static_cast<std::uint8_t>(type));
    writer.Number(dealNumber);
    writer.Number(startTick ? static_cast<std::int32_t>(lastTick - *startTick) : 0);
    for (const Pile* pile : piles) {
        if (pile == nullptr) {
            continue;
        }
        // A floating pile holds no card at rest; where the latest flight left it is kept so
        // that the table reads back as it was.
        if (pile->floating) {
            writer.Number(pile->x);
            writer.Number(pile->y);
        } else {
            writer.Cards(*pile);
        }
    }
    WriteTable(writer);
    return writer.Bytes();
}

void Game::KeepTable() {
    if (!KeptTable::Keeping() || !inProgress) {
        return;
    }
    std::string reason;
    if (!KeptTable::Store(Name(), type, TableBytes(), reason)) {
        if (!tableKeepFailed) {
            tableKeepFailed = true;
            tableKeepFailure = reason;
            PostMessage(window, WM_TABLENOTKEPT, 0, 0);
        }
    }
}

void Game::KeepTableAtClose() {
    if (actionQueue.empty()) {
        KeepTable();
    }
}

void Game::ForgetKeptTable() const {
    if (KeptTable::Keeping()) {
        KeptTable::Forget(Name());
    }
}

bool Game::RestoreKeptTable(std::string& problem, std::optional<std::string>& setAsideAs) {
    problem.clear();
    setAsideAs.reset();
    if (!KeptTable::Keeping()) {
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = KeptTable::Load(Name());
    if (!bytes) {
        return false;
    }
    TableReader reader(*bytes);
    const std::optional<std::uint8_t> version = reader.Byte();
    reader.Check(!version || *version == kTableVersion, "it is of another version");
    const std::optional<std::uint8_t> keptType = reader.Byte();
    reader.Check(!keptType || *keptType == type, "it is of another game");
    const std::optional<std::int32_t> number =
        reader.Number(0, std::numeric_limits<std::int32_t>::max(), "the deal number");
    // The clock's milliseconds are the tick counts' unsigned difference, kept in four bytes:
    // every value is a clock that play reaches (a game left open for more than 2^31 ms too).
    const std::optional<std::int32_t> elapsed = reader.Number();
    if (reader.Failed()) {
        problem = reader.Reason();
        setAsideAs = KeptTable::SetAside(Name(), *bytes);
        return false;
    }
    dealNumber = *number;
    // The clock goes on from where it stood; the time the program was closed is not counted.
    lastTick = TickCount();
    startTick = lastTick - static_cast<std::uint32_t>(*elapsed);
    for (Pile* pile : piles) {
        if (pile == nullptr) {
            continue;
        }
        if (pile->floating) {
            pile->x = reader.Number(kLeastPlace, kMostPlace, "a place").value_or(0);
            pile->y = reader.Number(kLeastPlace, kMostPlace, "a place").value_or(0);
        } else {
            reader.Cards(*pile, TableReader::kMostCardsInPile);
        }
    }
    if (!reader.Failed()) {
        ReadTable(reader);
    }
    reader.Finish();
    // A game whose end has come is no longer on the table: its result was recorded with it.
    reader.Check(!IsWon() && HasMoves(), "its game has ended");
    if (reader.Failed()) {
        problem = reader.Reason();
        setAsideAs = KeptTable::SetAside(Name(), *bytes);
        return false;
    }
    inProgress = true;
    ChargeForTime();
    UpdateTitle();
    for (Pile* pile : piles) {
        if (pile != nullptr) {
            pile->dirty = true;
        }
    }
    Render();
    // A table is kept between automatic moves too: the ones still due go on as they would have.
    AutoPlay();
    return true;
}

bool Game::Layout() {
    return Render();
}

std::string Game::Name() const {
    return GameName(type);
}

// Not the opposite of IsBusy: idle means that no game is in progress, busy that an action is
// queued. During an opening deal the game is neither idle nor free for a drag.
bool Game::IsIdle() const {
    return !inProgress;
}

bool Game::IsBusy() const {
    return !actionQueue.empty();
}

bool Game::NeedsTimer() const {
    return !actionQueue.empty();
}

bool Game::HasMoves() const {
    return true;
}

int Game::Type() const {
    return type;
}

void Game::ActionFinished(Action& action) {
    if (action.startsClock) {
        startTick = TickCount();
        // The tick count may have moved on since this tick began: read the clock as 0 rather
        // than as a wrapped negative until the next tick.
        lastTick = *startTick;
    }
}

int Game::Deal(int number) {
    dealNumber = number;
    inProgress = true;
    lastTick = 0;
    // The clock stands at 0 until an action with startsClock has finished, so time spent before
    // that is not counted.
    startTick.reset();
    UpdateTitle();
    return 0;
}

void Game::OnStylusDown(Pile& pile, int index) {
    (void)pile;
    (void)index;
}

void Game::OnDoubleTap(Pile& pile, int index) {
    (void)pile;
    (void)index;
}

bool Game::BeginDrag(Pile& pile, int index, int x, int y) {
    (void)pile;
    (void)index;
    (void)x;
    (void)y;
    return false;
}

void Game::SetDropTarget(Pile* pile) {
    (void)pile;
}

void Game::DragTo(int x, int y) {
    // Only a drag at the front of the queue follows the stylus; behind another action, or with no
    // drag at all, the point is ignored.
    if (DragAction* drag = FrontDrag()) {
        drag->stylusX = x;
        drag->stylusY = y;
    }
}

void Game::EndGame(bool noRecord) {
    (void)noRecord;
}

bool Game::HandleDragStart(int x, int y) {
    Pile* pile = PileAt(x, y);
    // The index may be -1, when the pile is hit but no card is, so BeginDrag has to check it.
    return pile != nullptr && BeginDrag(*pile, pile->HitTest(x, y), x, y);
}

void Game::HandleDrop(int x, int y) {
    (void)x;
    (void)y;
    const DragAction* drag = FrontDrag();
    if (drag == nullptr || drag->carrier == nullptr) {
        // Without carried cards there is no rectangle to compare; a null target sends whatever
        // drag there is back to its source.
        SetDropTarget(nullptr);
        return;
    }
    Rect carried;
    drag->carrier->GetRect(carried);
    SetDropTarget(DropTargetFor(carried));
}

Pile* Game::DropTargetFor(const Rect& carried) const {
    // Only the rectangle of the carried cards decides, not the stylus point: the piles under its
    // corners compete by their overlap with it, and an equal overlap keeps the earlier corner.
    const Point corners[] = {{carried.left, carried.top},
                             {carried.right, carried.top},
                             {carried.left, carried.bottom},
                             {carried.right, carried.bottom}};
    Pile* best = nullptr;
    int bestArea = 0;
    for (Point corner : corners) {
        Pile* candidate = PileAt(corner.x, corner.y);
        if (candidate == nullptr || !candidate->dropTarget) {
            continue;
        }
        Rect rect;
        candidate->GetRect(rect);
        Rect overlap;
        IntersectRect(overlap, rect, carried);
        const int area = overlap.Width() * overlap.Height();
        // Starting from 0 with a strict comparison, a pile that is merely touched at its edge
        // never wins. An overlap of 25 by 60 (1500) beats one of 15 by 90 (1350), though the
        // latter is taller.
        if (area > bestArea) {
            best = candidate;
            bestArea = area;
        }
    }
    return best;
}

void Game::HandleStylusDown(int x, int y) {
    if (Pile* pile = PileAt(x, y)) {
        OnStylusDown(*pile, pile->HitTest(x, y));
    }
}

void Game::HandleStylusUp(int x, int y) {
    (void)x;
    (void)y;
}

void Game::HandleDoubleTap(int x, int y) {
    if (Pile* pile = PileAt(x, y)) {
        OnDoubleTap(*pile, pile->HitTest(x, y));
    }
}

void Game::OnTimerTick() {
    lastTick = TickCount();
    // A quiet table costs nothing: no step, no frame.
    if (actionQueue.empty()) {
        return;
    }
    Action& action = *actionQueue.front();
    action.Step();
    if (action.IsDone()) {
        ActionFinished(action);
        assert(!actionQueue.empty() && actionQueue.front().get() == &action);
        actionQueue.pop_front();
        if (actionQueue.empty()) {
            CheckEnd();
            // An automatic move CheckEnd queued has moved no card yet: the table is still the
            // one after this action.
            KeepTable();
        }
    }
    for (const Rect& changed : tableFrame.RenderChanges()) {
        InvalidateRect(window, &changed, false);
    }
    UpdateWindow(window);
}

std::optional<std::uint32_t> Game::NextShownSecondTick() const {
    if (!ShowsTime() || !inProgress || !startTick) {
        return std::nullopt;
    }
    // From the latest reading, not from now: a second that has passed unread is still due.
    const auto shown = static_cast<std::uint32_t>(ElapsedSeconds());
    // With the start at tick 5000 and 3 seconds shown, the next change is due at 9000. The sum
    // wraps as the tick count does.
    return *startTick + (shown + 1) * kMillisecondsPerSecond;
}

void Game::OnClockTick() {
    lastTick = TickCount();
    ChargeForTime();
    tableFrame.RefreshStatusLine();
}

void Game::Paint(DrawingContext& dc) {
    tableFrame.Paint(dc);
}

void Game::CheckEnd() {
    if (IsIdle()) {
        return;
    }
    AutoPlay();
    // AutoPlay has found a card to move. Win and loss wait until that flight has ended and the
    // empty queue leads here again.
    if (!actionQueue.empty()) {
        return;
    }
    if (IsWon()) {
        // The result is settled before the message goes out. PostMessage does not wait for its
        // handler, so the current tick still finishes its drawing first.
        EndGame(false);
        PostMessage(window, WM_GAMEWON, 0, 0);
    } else if (!HasMoves()) {
        EndGame(false);
        PostMessage(window, WM_GAMELOST, 0, 0);
    }
}

void Game::DrawPiles(DrawingContext& dc) {
    for (Pile* pile : piles) {
        if (pile != nullptr) {
            pile->Draw(dc);
        }
    }
}

bool Game::ShowOptions(Window* owner) {
    (void)owner;
    return false;
}

bool Game::ShowStatistics(Window* owner) {
    (void)owner;
    return false;
}

void Game::LoadSettings() {}

void Game::SaveSettings() {}

bool Game::AnnounceWin() {
    // With timing off the best time is neither compared nor stored. The answer is true only when
    // the message was shown, so a caller can tell whether the win has been announced.
    if (!timing || !RecordBestTime()) {
        return false;
    }
    MessageBox(window, "You won!\nBest time!", kProductName, MB_OK);
    return true;
}

std::optional<int> Game::CurrentScore() const {
    return std::nullopt;
}

std::string Game::PileName(const Pile& pile) const {
    const auto at = std::find(piles.begin(), piles.end(), &pile);
    return "Pile " + FormatDecimal(static_cast<int>(at - piles.begin()) + 1);
}

std::string Game::StatusText() const {
    return {};
}

int Game::NewDeal(int number) {
    ++dealsStarted;
    actionQueue.clear();
    for (Pile* pile : piles) {
        if (pile != nullptr && pile->floating) {
            pile->Clear();
        }
    }
    return Deal(number);
}

void Game::QueueAction(std::unique_ptr<Action> action) {
    if (action != nullptr) {
        actionQueue.push_back(std::move(action));
    }
}

Pile* Game::PileAt(int x, int y) const {
    // Piles are drawn from first to last, so the search runs backwards to find the one seen on
    // top. Floating piles are skipped: carried cards must not hide the pile beneath them.
    for (auto it = piles.rbegin(); it != piles.rend(); ++it) {
        Pile* pile = *it;
        if (pile != nullptr && !pile->floating && pile->ContainsPoint(x, y)) {
            return pile;
        }
    }
    return nullptr;
}

void Game::UpdateTitle() {
    std::string title(kProductName);
    // A negative deal number leaves the product name alone in the title; deal 123 adds " (123)".
    if (dealNumber >= 0) {
        title += " (" + FormatDecimal(dealNumber) + ")";
    }
    SetWindowText(window, title);
}

int Game::ElapsedSeconds() const {
    if (!startTick) {
        return 0;
    }
    // Unsigned difference: right across the tick count's wrap after 49.7 days.
    return static_cast<int>((lastTick - *startTick) / 1000);
}

int Game::LoadBestTime() const {
    // A time the clock cannot measure, negative or beyond its 32-bit milliseconds, was stored by
    // no game: it counts as none, as a missing one does.
    constexpr std::uint32_t kLongestClockSeconds = std::numeric_limits<std::uint32_t>::max() / 1000;
    const std::uint32_t stored = ReadRegistryDword(Name(), kBestTimeValue).value_or(0);
    return stored <= kLongestClockSeconds ? static_cast<int>(stored) : 0;
}

void Game::SaveBestTime(int seconds) {
    WriteRegistryDword(Name(), kBestTimeValue, static_cast<std::uint32_t>(seconds));
}

void Game::AddPile(Pile* pile) {
    piles.push_back(pile);
}

bool Game::RecordBestTime() {
    const RegistryUpdate update;
    const int best = LoadBestTime();
    const int seconds = ElapsedSeconds();
    if (!IsNewBestTime(seconds, best)) {
        return false;
    }
    SaveBestTime(seconds);
    return ShouldAnnounceBestTime(seconds, best);
}

Rect Game::MeasureStatusLine(DrawingContext& dc) {
    Rect line;
    dc.DrawText(kStatusTemplate, line, DT_CALCRECT);
    return line;
}

void Game::DrawStatusText(DrawingContext& dc, std::string_view text, Rect& rect, unsigned format) {
    const BackgroundMode oldMode = dc.SetBkMode(BackgroundMode::Transparent);
    const Color oldColor = dc.SetTextColor(kStatusColor);
    dc.DrawText(text, rect, format);
    dc.SetTextColor(oldColor);
    // Mode and colour are put back, so later drawing on the same context is not affected.
    dc.SetBkMode(oldMode);
}

DragAction* Game::FrontDrag() const {
    if (actionQueue.empty() || actionQueue.front()->TypeId() != DragAction::kTypeId) {
        return nullptr;
    }
    return dynamic_cast<DragAction*>(actionQueue.front().get());
}

bool Game::QueueDrag(Pile& source, int index, Pile& carrier, int x, int y) {
    Point lifted;
    // An index without a card ends here, before anything is queued.
    if (!source.GetCardPos(index, lifted)) {
        return false;
    }
    auto drag = std::make_unique<DragAction>();
    // The offset from stylus to card is kept, so the card need not jump to the point: a card at
    // (50, 100) lifted at (60, 115) gives (-10, -15). In a pile of seven, index 5 lifts two cards.
    drag->Init(&source, &carrier, source.Count() - index, lifted.x - x, lifted.y - y);
    drag->stylusX = x;
    drag->stylusY = y;
    QueueAction(std::move(drag));
    return true;
}

void Game::LandFrontDrag(Pile* pile) {
    DragAction* drag = FrontDrag();
    if (drag == nullptr) {
        return;
    }
    if (pile != nullptr) {
        drag->destination = pile;
    } else {
        // A refused drop goes back where it came from and is not counted as a move.
        drag->destination = drag->source;
        drag->countsAsMove = false;
    }
}

void Game::FitColumnsInWindow(std::span<ColumnPile> columns, FanSteps own) const {
    Rect client;
    GetClientRect(window, client);
    for (ColumnPile& column : columns) {
        // The room reaches from the column's own top to the lower edge of the client area, read
        // afresh at each call.
        FitColumnInRoom(column, own, {column.y, column.y, client.bottom});
    }
}

}  // namespace quinterra
