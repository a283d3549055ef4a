/*
 * Runs a game of Spider: lays out the piles, deals, takes the player's presses and drags, clears
 * completed suits and keeps score and records. Moves are not made on the spot: Deal, DealRow,
 * BeginDrag and AutoPlay queue actions that carry the cards, and ActionFinished then charges the
 * move and refits the columns it changed. LayoutPiles sets the row heights that column fitting
 * relies on, so it must run before a deal or a restored table. Results, carried scores and best
 * scores are kept apart by suit count.
 */
#include "spider/SpiderGame.h"

#include "actions/ActionTiming.h"
#include "actions/DealTenAction.h"
#include "actions/DistributeAction.h"
#include "actions/DragAction.h"
#include "actions/RepeatMoveAction.h"
#include "actions/TurnCardsAction.h"
#include "cards/Card.h"
#include "cards/CardRules.h"
#include "cards/ColumnFit.h"
#include "cards/Decks.h"
#include "game/GameName.h"
#include "game/TableReader.h"
#include "game/TableWriter.h"
#include "platform/Format.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "records/RegistryLayout.h"
#include "records/RegistryPaths.h"
#include "records/RegistryValues.h"
#include "records/StatsRecord.h"
#include "render/CardGraphics.h"
#include "spider/SpiderOptionsDialog.h"
#include "spider/SpiderRules.h"
#include "spider/SpiderStatsDialog.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

namespace quinterra {

using namespace spider;

namespace {

constexpr int kMargin = 5;
constexpr int kStackStep = 10;
constexpr FanSteps kColumnFan{9, 2};
constexpr int kCarrierFaceUpStep = 10;
constexpr int kCarrierFaceDownStep = 4;
// The lower row's home lies this far above the middle of the window's height.
constexpr int kBottomRowRaise = 10;
// Cards the opening deal leaves in the stock: five rows of ten.
constexpr int kRowCards = 10;
constexpr int kStockRows = 5;

constexpr std::string_view kEmptySlotMessage =
    "You are not allowed to deal a new row while there are any empty slots!";

// An id joins a kind bit with the pile's index, as Layout sets it, so the kind is tested with a
// mask and not by comparing whole ids.
bool IsColumn(const Pile& pile) {
    return (pile.id & kColumnKind) != 0;
}

}  // namespace

SpiderGame::SpiderGame(Window* owner) : Game(owner) {
    type = kSpiderType;
}

// Maps the suit counts 1, 2 and 4 to the indexes 0, 1 and 2 of the session counters. Any other
// count falls to 0, so the index stays in range.
int SpiderGame::SuitLevel(int suitCount) {
    switch (suitCount) {
        case 2:
            return 1;
        case 4:
            return 2;
        default:
            return 0;
    }
}

// The methods here pass a suit count as the level, not the index that SuitLevel gives.
std::string SpiderGame::LevelKey(int level) const {
    return LevelSubKey(Name(), level);
}

// Gives each pile its fan, id and flags before adding it to the game. Only the columns accept
// drops: suits reach the foundations through AutoPlay alone, and rows leave the stock through
// DealRow.
bool SpiderGame::Layout() {
    for (std::size_t k = 0; k < foundations.size(); ++k) {
        ColumnPile& foundation = foundations[k];
        // Steps of 0 put the cards of a foundation exactly on top of each other; the stock piles
        // do the same.
        foundation.SetFan(kFanRight, 0, 0);
        foundation.id = kFoundationKind | static_cast<std::uint32_t>(k);
        foundation.drawEmpty = false;
        foundation.dropTarget = false;
        foundation.floating = false;
        AddPile(&foundation);
    }
    for (std::size_t k = 0; k < stockPiles.size(); ++k) {
        ColumnPile& stock = stockPiles[k];
        stock.SetFan(kFanRight, 0, 0);
        stock.id = kStockKind | static_cast<std::uint32_t>(k);
        stock.drawEmpty = false;
        stock.dropTarget = false;
        stock.floating = false;
        AddPile(&stock);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ColumnPile& column = columns[i];
        column.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
        column.id = kColumnKind | static_cast<std::uint32_t>(i);
        column.drawEmpty = true;
        column.dropTarget = true;
        column.floating = false;
        AddPile(&column);
    }
    carrier.SetFan(kFanDown, kCarrierFaceUpStep, kCarrierFaceDownStep);
    carrier.id = kCarrierId;
    carrier.drawEmpty = false;
    carrier.dropTarget = false;
    carrier.floating = true;
    AddPile(&carrier);
    LayoutPiles();
    return Game::Layout();
}

void SpiderGame::LayoutPiles() {
    Rect client;
    GetClientRect(window, client);
    const int width = client.Width();
    const int height = client.Height();
    // Five cards and their margins share the width; what is left is the gap between the columns.
    const int gap = (width - (CardWidth + 1) * kColumnsPerRow) / kColumnsPerRow;
    // With a height of 600 and a card height of 100, the lower row would start at (600 - 100) / 2
    // - 10 = 240.
    bottomRowY = (height - CardHeight) / 2 - kBottomRowRaise;
    topRowY = kMargin;
    for (int i = 0; i < kColumnsPerRow; ++i) {
        ColumnPile& upper = columns[static_cast<std::size_t>(i)];
        upper.x = kMargin + i * (CardWidth + gap);
        upper.y = topRowY;
        ColumnPile& lower = columns[static_cast<std::size_t>(kColumnsPerRow + i)];
        // The lower row starts at the gap and the upper one at the margin, so the two rows line up
        // only when the gap happens to equal the margin.
        lower.x = gap + i * (CardWidth + gap);
        lower.y = bottomRowY;
    }
    const int stackY = height - CardHeight - kMargin;
    for (int k = 0; k < kStockPileCount; ++k) {
        ColumnPile& stock = stockPiles[static_cast<std::size_t>(k)];
        // Each higher pile lies 10 further left, so pile 0 is the rightmost. As rows are dealt
        // from the highest pile down, the stock shrinks from its left end.
        stock.x = width - CardWidth - kMargin - kStackStep * k;
        stock.y = stackY;
    }
    for (int k = 0; k < kFoundationCount; ++k) {
        ColumnPile& foundation = foundations[static_cast<std::size_t>(k)];
        foundation.x = kMargin + kStackStep * k;
        foundation.y = stackY;
    }
    carrier.SetFan(kFanDown, kCarrierFaceUpStep, kCarrierFaceDownStep);
}

// Undoes what FitColumn may have changed, the height and the fan steps, so that a new table does
// not start with the squeezed columns of the last one.
void SpiderGame::ResetColumnPositions() {
    for (int i = 0; i < kColumnCount; ++i) {
        ColumnPile& column = columns[static_cast<std::size_t>(i)];
        column.y = i < kColumnsPerRow ? topRowY : bottomRowY;
        column.SetFan(kFanDown, kColumnFan.faceUp, kColumnFan.faceDown);
    }
}

// Finds the lowest y the column may reach: the window's bottom edge, or the top of the stock when
// a filled stock pile lies under the column.
int SpiderGame::ColumnBottomLimit(const Pile& column) const {
    Rect client;
    GetClientRect(window, client);
    int bottom = client.bottom;
    // A column must leave the stock in view and pressable while a row is left to deal.
    for (const ColumnPile& stock : stockPiles) {
        // Two spans of one card's width overlap when each starts before the other ends; piles that
        // only touch do not count. Empty stock piles are passed over, so the limit can drop back
        // to the window's edge as rows are dealt.
        if (!stock.IsEmpty() && stock.x < column.x + CardWidth && column.x < stock.x + CardWidth) {
            bottom = std::min(bottom, stock.y);
        }
    }
    return bottom;
}

// Other piles are ignored, so ActionFinished can pass an action's source or destination without
// checking its kind. The column is looked up again by the index in its id because the fitting
// works on the ColumnPile.
void SpiderGame::FitColumn(Pile& column) {
    if (!IsColumn(column)) {
        return;
    }
    const auto index = static_cast<std::size_t>(column.id & kIndexMask);
    ColumnPile& fitted = columns[index];
    // Upper-row columns never move; lower-row ones may slide up as far as the upper row.
    const int homeY = index < kColumnsPerRow ? topRowY : bottomRowY;
    FitColumnInRoom(fitted, kColumnFan, {topRowY, homeY, ColumnBottomLimit(fitted)});
}

// The namespace must be written out: inside the class the bare name finds this method and not the
// free function.
int SpiderGame::FindRunStart(const Pile& column) const {
    return quinterra::FindRunStart(column.cards);
}

// Sets up the stock at once but only queues the opening deal, so the columns are still empty when
// this returns. The number returned is the one FillSpiderDeck reports, which replaces the one
// asked for.
int SpiderGame::Deal(int number) {
    ResetColumnPositions();
    number = FillSpiderDeck(deck, suitCount, number);
    for (ColumnPile& foundation : foundations) {
        foundation.Clear();
    }
    for (ColumnPile& column : columns) {
        column.Clear();
    }
    ColumnPile& opening = stockPiles[kOpeningStockPile];
    opening.Clear();
    // Takes five rows of ten off the deck before the rest goes to the opening pile. That leaves 54
    // cards: six for each of the first four columns and five for each of the others.
    for (int k = 0; k < kStockRows; ++k) {
        ColumnPile& stock = stockPiles[static_cast<std::size_t>(k)];
        stock.Clear();
        deck.MoveTopTo(kRowCards, &stock);
    }
    deck.MoveAllTo(&opening, false);

    std::array<Pile*, kColumnCount> targets{};
    std::transform(columns.begin(), columns.end(), targets.begin(),
                   [](ColumnPile& column) { return &column; });
    auto deal = std::make_unique<DealTenAction>();
    deal->Init(&opening, targets, &carrier, kDealTenFlightSteps);
    QueueAction(std::move(deal));
    // Queued behind the deal, so the top cards are turned only once they have landed.
    QueueTurnTops();

    Game::Deal(number);
    // The carried score is capped when loaded, so adding the start score cannot overflow.
    score = cumulateScores ? LoadCarriedScore(suitCount) : 0;
    score += kStartScore;
    // From here on the game is played and recorded under the current suitCount, so a count
    // remembered from before the options changed must not linger.
    pendingSuitCount = 0;
    return number;
}

void SpiderGame::QueueTurn(Pile& pile) {
    Pile* target = &pile;
    auto turn = std::make_unique<TurnCardsAction>();
    turn->Init(std::span<Pile* const>(&target, 1), 1);
    QueueAction(std::move(turn));
}

void SpiderGame::QueueTurnTops() {
    std::array<Pile*, kColumnCount> targets{};
    std::transform(columns.begin(), columns.end(), targets.begin(),
                   [](ColumnPile& column) { return &column; });
    auto turn = std::make_unique<TurnCardsAction>();
    turn->Init(targets, 1);
    QueueAction(std::move(turn));
}

// Queues the next row, one card to each column, followed by the turn of the new top cards. With
// the stock used up it does nothing; with a column empty it shows a message and queues nothing.
void SpiderGame::DealRow() {
    // The rows go from the highest stock pile down; during the opening deal that is its own
    // pile, which will have run empty by the time this row's turn comes.
    auto source = std::find_if(stockPiles.rbegin(), stockPiles.rend(),
                               [](const ColumnPile& stock) { return !stock.IsEmpty(); });
    // Checked before the columns are, so that an exhausted stock never brings up the message about
    // empty slots.
    if (source == stockPiles.rend()) {
        return;
    }
    std::array<int, kColumnCount> counts{};
    std::transform(columns.begin(), columns.end(), counts.begin(),
                   [](const ColumnPile& column) { return column.Count(); });
    if (!MayDealRow(counts)) {
        MessageBox(window, kEmptySlotMessage, kProductName, MB_OK);
        return;
    }
    std::array<Pile*, kColumnCount> targets{};
    std::transform(columns.begin(), columns.end(), targets.begin(),
                   [](ColumnPile& column) { return &column; });
    auto row = std::make_unique<DistributeAction>();
    row->Init(&*source, targets, &carrier, kDealRowFlightSteps);
    QueueAction(std::move(row));
    QueueTurnTops();
}

// A press on any stock pile deals the next row, whichever pile was hit, because DealRow finds the
// source itself. A press on a column acts only when its top card lies face down, and turns it.
void SpiderGame::OnStylusDown(Pile& pile, int index) {
    (void)index;
    if ((pile.id & kStockKind) != 0) {
        DealRow();
    } else if (IsColumn(pile) && !pile.IsEmpty() && pile.cards.back().faceDown != 0) {
        QueueTurn(pile);
    }
}

void SpiderGame::OnDoubleTap(Pile& pile, int index) {
    (void)pile;
    (void)index;
}

// Starts a drag of the card at index and all cards above it. It refuses while other actions run or
// the carrier still holds cards, since the drag needs the carrier for itself.
bool SpiderGame::BeginDrag(Pile& pile, int index, int x, int y) {
    if (IsBusy() || !carrier.IsEmpty() || index < 0 || index >= pile.Count()) {
        return false;
    }
    // The run at the end of the column must start at or below the pressed card. If FindRunStart
    // gives 6 in a column of ten, the indexes 6 to 9 can be dragged and 5 cannot. The range check
    // above has to come first, as this line reads the card.
    if (!IsColumn(pile) || pile.cards[static_cast<std::size_t>(index)].faceDown != 0 ||
        FindRunStart(pile) > index) {
        return false;
    }
    return QueueDrag(pile, index, carrier, x, y);
}

// Tests the lowest card of the dragged run against the column, since that is the card that would
// lie on it. The carrier is checked for cards first because front() needs one. A refused target is
// passed on as null.
void SpiderGame::SetDropTarget(Pile* pile) {
    const bool accepted = pile != nullptr && IsColumn(*pile) && !carrier.IsEmpty() &&
                          AcceptsRun(pile->cards, carrier.cards.front());
    LandFrontDrag(accepted ? pile : nullptr);
}

// Queues at most one automatic move per call and returns, as the move changes the table only when
// its action runs. Turning a face-down top card goes before clearing a suit.
void SpiderGame::AutoPlay() {
    for (ColumnPile& column : columns) {
        if (HasFaceDownTop(column.cards)) {
            QueueTurn(column);
            return;
        }
    }
    for (ColumnPile& column : columns) {
        if (!EndsWithCompletedSuit(column.cards)) {
            continue;
        }
        // Taking the first empty foundation fills them from the front without gaps, an order that
        // ReadTable insists on.
        auto foundation = std::find_if(foundations.begin(), foundations.end(),
                                       [](const ColumnPile& pile) { return pile.IsEmpty(); });
        if (foundation == foundations.end()) {
            continue;
        }
        auto clear = std::make_unique<RepeatMoveAction>();
        // All thirteen cards of the suit go from the column to the foundation by way of the
        // carrier.
        clear->Init(&column, &*foundation, &carrier, kCardsPerSuit, kSuitClearFlightSteps);
        QueueAction(std::move(clear));
        return;
    }
}

// Charges a drag and refits columns once the cards lie where they belong. The base class is told
// last, about counted and uncounted actions alike, and so sees the updated score.
void SpiderGame::ActionFinished(Action& action) {
    if (action.CountsAsMove()) {
        switch (action.TypeId()) {
            case DragAction::kTypeId:
                if (auto* drag = dynamic_cast<DragAction*>(&action)) {
                    // A score carried over from earlier games may lie near the lowest 32-bit
                    // number: it stops there rather than wrapping.
                    if (drag->destination != drag->source &&
                        score > std::numeric_limits<std::int32_t>::min()) {
                        // A drag costs one point however many cards it moves; dropping the run
                        // back on its own column is free. Deals and cleared suits leave the score
                        // alone.
                        --score;
                    }
                    // The destination has grown and may need tighter steps, while the source has
                    // shrunk and may open up again.
                    if (drag->destination != nullptr) {
                        FitColumn(*drag->destination);
                    }
                    if (drag->source != nullptr) {
                        FitColumn(*drag->source);
                    }
                }
                break;
            case RepeatMoveAction::kTypeId:
                if (auto* clear = dynamic_cast<RepeatMoveAction*>(&action)) {
                    // The column lost thirteen cards, so its remaining ones can be spread out
                    // again.
                    if (clear->flight.source != nullptr) {
                        FitColumn(*clear->flight.source);
                    }
                }
                break;
            case DistributeAction::kTypeId:
                // Every column has grown, and the stock may have gone from under the right ones.
                for (ColumnPile& column : columns) {
                    FitColumn(column);
                }
                break;
            default:
                break;
        }
    }
    Game::ActionFinished(action);
}

// Looks at what is left in play and not at the foundations: with columns, stock and carrier all
// empty, the cards can only be home.
bool SpiderGame::IsWon() const {
    // The carrier counts too: a suit still flying home has not reached its foundation.
    return std::all_of(columns.begin(), columns.end(),
                       [](const ColumnPile& column) { return column.IsEmpty(); }) &&
           std::all_of(stockPiles.begin(), stockPiles.end(),
                       [](const ColumnPile& stock) { return stock.IsEmpty(); }) &&
           carrier.IsEmpty();
}

// Closes the game once: inProgress is cleared at the end, so a second call returns early and
// cannot count the result twice. With noRecord the kept table is still forgotten, but no score or
// result is written.
void SpiderGame::EndGame(bool noRecord) {
    if (!inProgress) {
        return;
    }
    // The result and the table leaving it: one update.
    const RegistryUpdate update;
    ForgetKeptTable();
    if (!noRecord) {
        // A game ended by a new suit count in the options counts under the count it was played
        // with.
        const int level = pendingSuitCount != 0 ? pendingSuitCount : suitCount;
        // Cleared only after level has taken its value from it.
        pendingSuitCount = 0;
        // Written even when scores are not cumulated; Deal alone decides whether the carried score
        // is used.
        SaveCarriedScore(level);
        const bool won = IsWon();
        auto& counters = won ? sessionWins : sessionLosses;
        // The session counters need the index from SuitLevel, while the registry key below is
        // built from the suit count itself.
        ++counters[static_cast<std::size_t>(SuitLevel(level))];
        RecordResult(won, LevelKey(level));
    }
    inProgress = false;
}

// ReadTable takes these numbers back in the same order, so the two must change together.
void SpiderGame::WriteTable(TableWriter& writer) const {
    writer.Number(suitCount);
    writer.Number(score);
}

// Checks the restored piles and numbers before taking any of them over: after a failed check
// suitCount and score keep their old values. The cards must already lie in the piles when this is
// called.
void SpiderGame::ReadTable(TableReader& reader) {
    const auto suits = reader.Number(1, 4, "the suit count");
    const auto kept = reader.Number();
    // The range 1 to 4 lets 3 through, so it is refused separately.
    if (!reader.Check(!suits || *suits != 3, "the suit count is out of range") || reader.Failed()) {
        return;
    }
    std::vector<Card> inPlay;
    for (const Pile* pile : Piles()) {
        inPlay.insert(inPlay.end(), pile->cards.begin(), pile->cards.end());
    }
    // The deck serves only as the full set of cards for this suit count, to compare with those in
    // play, and is emptied again.
    FillSpiderDeck(deck, *suits, 0);
    reader.Check(SameCards(std::move(inPlay), deck), "a card is missing or there twice");
    deck.Clear();
    // Suits are cleared onto the foundations, and rows dealt from the stock, in their order.
    bool filled = true;
    for (const ColumnPile& foundation : foundations) {
        reader.Check(foundation.IsEmpty() || (filled && foundation.Count() == kCardsPerSuit &&
                                              IsFoundationFromAce(foundation.cards)),
                     "a foundation holds no completed suit");
        // Once an empty foundation is met, each later one must be empty too: full, empty, full
        // fails at the third.
        filled = !foundation.IsEmpty();
    }
    filled = true;
    // Rows leave from the highest pile, so the filled ones must come first: after two rows are
    // dealt, piles 0 to 2 hold ten cards each and 3 and 4 none. Piles from kStockRows on, the
    // opening pile among them, must be empty.
    for (int k = 0; k < kStockPileCount; ++k) {
        const ColumnPile& stock = stockPiles[static_cast<std::size_t>(k)];
        const bool row = k < kStockRows && filled && stock.Count() == kRowCards;
        reader.Check(stock.IsEmpty() || (row && AllFaceDown(stock.cards)),
                     "the stock holds no rows of face-down cards");
        filled = !stock.IsEmpty();
    }
    for (int i = 0; i < kColumnCount; ++i) {
        // The opening deal leaves five cards face down on the first four columns, four on the
        // others, and none is ever added.
        reader.Check(FaceDownBelowFaceUp(columns[static_cast<std::size_t>(i)].cards, i < 4 ? 5 : 4),
                     "a card lies face down where none can");
    }
    if (reader.Failed()) {
        return;
    }
    suitCount = *suits;
    score = *kept;
    pendingSuitCount = 0;
    // Fitting starts from the home positions, so these are restored before the columns are fitted
    // to their cards.
    ResetColumnPositions();
    for (ColumnPile& column : columns) {
        FitColumn(column);
    }
}

// The records are written while the text is put together, before the message box opens. With
// timing off, the best time is neither checked nor stored.
bool SpiderGame::AnnounceWin() {
    std::string text = "You won!";
    if (timing && RecordBestTime()) {
        text += "\nBest time!";
    }
    if (RecordBestScore()) {
        text += "\nBest scores!";
    }
    MessageBox(window, text, kProductName, MB_OK);
    return true;
}

bool SpiderGame::ShowsTime() const {
    return showScores && timing;
}

// Gives the strip along the window's bottom that the status takes, or an empty one when scores are
// hidden. With timing on, a line height of 16 and a bottom of 400, it starts at 400 - 2 * 16 =
// 368.
Rect SpiderGame::StatusLineRect(DrawingContext& dc) const {
    if (!showScores) {
        return {};
    }
    Rect client;
    GetClientRect(window, client);
    const int lineHeight = MeasureStatusLine(dc).Height();
    // The time, when shown, takes the line above the score.
    const int lines = timing ? 2 : 1;
    return {client.left, client.bottom - lines * lineHeight, client.right, client.bottom};
}

void SpiderGame::DrawOverlay(DrawingContext& dc) {
    if (!showScores) {
        return;
    }
    const Rect area = StatusLineRect(dc);
    const int lineHeight = MeasureStatusLine(dc).Height();
    Rect line{area.left, area.bottom - lineHeight, area.right, area.bottom};
    DrawStatusText(dc, ScoreText(), line, DT_CENTER);
    if (timing) {
        // The score has taken the bottom line; the same rectangle moved up by one line holds the
        // time.
        OffsetRect(line, 0, -lineHeight);
        DrawStatusText(dc, TimeText(), line, DT_CENTER);
    }
}

std::string SpiderGame::ScoreText() const {
    return "Scores: " + FormatDecimal(score);
}

std::string SpiderGame::TimeText() const {
    return "Time: " + FormatDecimal(ElapsedSeconds());
}

std::string SpiderGame::StatusText() const {
    if (!showScores) {
        return {};
    }
    // As the lines read, the time above the score.
    return timing ? TimeText() + ", " + ScoreText() : ScoreText();
}

// Column indexes start at 0 but are shown from 1. Piles of other kinds, such as the carrier, get
// their name from the base class.
std::string SpiderGame::PileName(const Pile& pile) const {
    if ((pile.id & kStockKind) != 0) {
        return "Stock";
    }
    if ((pile.id & kFoundationKind) != 0) {
        return "Finished suits";
    }
    if ((pile.id & kColumnKind) != 0) {
        return "Column " + FormatDecimal((pile.id & kIndexMask) + 1);
    }
    return Game::PileName(pile);
}

// Without a stored key the fields keep the values they have.
void SpiderGame::LoadSettings() {
    std::optional<RegKey> key = OpenRegistryKeyForReading(Name());
    if (!key) {
        return;
    }
    QueryFlag(*key, kCumulateScoresValue, cumulateScores);
    QueryFlag(*key, kTimingValue, timing);
    if (std::optional<std::uint32_t> stored = key->QueryDword(kSuitsValue)) {
        // Only 2 and 4 are taken as stored; anything else becomes 1, so suitCount is one of the
        // three counts the rest of the class expects.
        suitCount = *stored == 2 || *stored == 4 ? static_cast<std::int32_t>(*stored) : 1;
    }
    if (std::optional<std::uint32_t> stored = key->QueryDword(kShowScoresValue)) {
        showScores = *stored != 0;
    }
}

void SpiderGame::SaveSettings() {
    WriteRegistryDword(Name(), kCumulateScoresValue, cumulateScores ? 1 : 0);
    WriteRegistryDword(Name(), kTimingValue, timing ? 1 : 0);
    WriteRegistryDword(Name(), kSuitsValue, static_cast<std::uint32_t>(suitCount));
    WriteRegistryDword(Name(), kShowScoresValue, showScores ? 1 : 0);
}

// Remembers the old suit count when the dialog changes it, because the game on the table was
// played with that one. Going from 1 suit to 4 leaves pendingSuitCount at 1, and EndGame then
// records the game under 1. Zero means nothing changed.
bool SpiderGame::ShowOptions(Window* owner) {
    const int previous = suitCount;
    pendingSuitCount = 0;
    const bool changed = SpiderOptionsDialog::Run(*this, owner);
    Render();
    pendingSuitCount = suitCount == previous ? 0 : previous;
    return changed;
}

bool SpiderGame::ShowStatistics(Window* owner) {
    SpiderStatsDialog::Run(owner, *this);
    return false;
}

// The level is a suit count and is mapped to its index here: 4 reads sessionWins[2].
int SpiderGame::SessionWins(int level) const {
    return static_cast<int>(sessionWins[static_cast<std::size_t>(SuitLevel(level))]);
}

int SpiderGame::SessionLosses(int level) const {
    return static_cast<int>(sessionLosses[static_cast<std::size_t>(SuitLevel(level))]);
}

std::optional<int> SpiderGame::CurrentScore() const {
    return score;
}

// Resets the counters of one level for this session only; the registry is not touched.
void SpiderGame::ClearSession(int level) {
    const auto index = static_cast<std::size_t>(SuitLevel(level));
    sessionWins[index] = 0;
    sessionLosses[index] = 0;
}

// The registry holds the score as an unsigned number, and the cast brings negative scores back:
// 0xFFFFFFFF reads as -1. A missing value counts as 0.
int SpiderGame::LoadCarriedScore(int level) const {
    // Saturated so that the start score can be added to it.
    return std::min(
        static_cast<std::int32_t>(ReadRegistryDword(LevelKey(level), kScoresValue).value_or(0)),
        std::numeric_limits<std::int32_t>::max() - kStartScore);
}

void SpiderGame::SaveCarriedScore(int level) const {
    WriteRegistryDword(LevelKey(level), kScoresValue, static_cast<std::uint32_t>(score));
}

int SpiderGame::LoadBestScore(int level) const {
    return static_cast<std::int32_t>(
        ReadRegistryDword(LevelKey(level), kBestScoresValue).value_or(0));
}

// Stores the score only when it beats the best, so a tie changes nothing, and a score of 0 or less
// cannot set a first mark. With a best of 0, a score of 350 is saved but returns false; with a
// best of 300 it returns true. One update spans the comparison and the write.
bool SpiderGame::RecordBestScore() const {
    const RegistryUpdate update;
    const int best = LoadBestScore(suitCount);
    if (score <= best) {
        return false;
    }
    SaveBestScore(suitCount);
    // The first best score of a level only sets the mark; there was nothing to beat.
    return best > 0;
}

void SpiderGame::SaveBestScore(int level) const {
    WriteRegistryDword(LevelKey(level), kSpiderBestScoresWrittenValue,
                       static_cast<std::uint32_t>(score));
}

}  // namespace quinterra
