#pragma once

#include "actions/Action.h"
#include "cards/ColumnFit.h"
#include "game/TableFrame.h"
#include "platform/Geometry.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quinterra {

class DragAction;
class Pile;
class TableReader;
class TableWriter;

// The abstract game: its piles in drawing order, the queue of card movements stepped by the
// window's timer, the frame the table is rendered into (TableFrame), the deal number in the
// title, the game clock and the end-of-game check. A concrete game supplies the rules.
class Game {
public:
    explicit Game(Window* owner);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Renders the whole table into the back buffer; answers whether there is one.
    virtual bool Render();
    virtual void DrawOverlay(DrawingContext& dc);
    virtual void AutoPlay();
    // Registers and places the piles; called once per game object, right after creation.
    virtual bool Layout();
    virtual std::string Name() const;
    virtual bool IsIdle() const;
    virtual bool IsBusy() const;
    // Whether the window's animation timer must keep ticking: while cards move. A quiet table
    // needs no ticks at all; the clock on the status line has its own wake-up.
    bool NeedsTimer() const;
    virtual bool IsWon() const = 0;
    virtual bool HasMoves() const;
    virtual int Type() const;
    // Called with each action that has just finished, before it is removed; an override ends
    // with this one, which starts the clock after an opening deal.
    virtual void ActionFinished(Action& action);
    // A game's Deal empties its piles, shuffles, queues its deal action and ends with this one,
    // which records the number and stops the clock. The window calls NewDeal, never Deal.
    virtual int Deal(int number);
    virtual void OnStylusDown(Pile& pile, int index);
    virtual void OnDoubleTap(Pile& pile, int index);
    // Answers true only after queueing a DragAction that lifted the cards into the carrier.
    virtual bool BeginDrag(Pile& pile, int index, int x, int y);
    // Null is a refusal: the cards go back where they came from.
    virtual void SetDropTarget(Pile* pile);
    // The front drag follows the stylus; any other action keeps its own course.
    virtual void DragTo(int x, int y);
    virtual void EndGame(bool noRecord);
    virtual bool HandleDragStart(int x, int y);
    virtual void HandleDrop(int x, int y);
    virtual void HandleStylusDown(int x, int y);
    virtual void HandleStylusUp(int x, int y);
    virtual void HandleDoubleTap(int x, int y);
    virtual void OnTimerTick();
    virtual void Paint(DrawingContext& dc);
    virtual void CheckEnd();
    virtual void DrawPiles(DrawingContext& dc);
    // Answer true when the game must start a new deal.
    virtual bool ShowOptions(Window* owner);
    virtual bool ShowStatistics(Window* owner);
    virtual void LoadSettings();
    virtual void SaveSettings();
    // Answers true when it showed its own message for a won game.
    virtual bool AnnounceWin();
    // The score for the driver's state; none for a game that keeps no score.
    virtual std::optional<int> CurrentScore() const;
    // What a player calls the place where pile lies ("Column 3", "Free cell 1", "Stock"); piles
    // stacked on one place share its name. The table's description reads them.
    virtual std::string PileName(const Pile& pile) const;
    // The status line's text as it shows now; empty where the game shows none.
    virtual std::string StatusText() const;

    // Puts the table kept in the store (KeptTable) back on this game, laid out and not yet
    // dealt: every pile, the deal number, the clock as it stood. Answers false when none is kept,
    // or when the value is not a table this game can reach; problem then says why, the value
    // is set aside (setAsideAs: under which name; nothing when it was dropped, see
    // KeptTable::SetAside), and the game must be dropped for a fresh one.
    bool RestoreKeptTable(std::string& problem, std::optional<std::string>& setAsideAs);
    // The table as kept: the version, the type, the deal number, the clock, every pile that is
    // not floating, then the game's own part.
    std::vector<std::uint8_t> TableBytes() const;
    // Keeps the table once more as the program closes, with the clock's latest reading, when
    // no card is moving; otherwise the table of the latest finished action stays kept.
    void KeepTableAtClose();
    // Whether the latest write of the table failed (the window says so once).
    bool TableKeepFailed() const { return tableKeepFailed; }
    const std::string& TableKeepFailure() const { return tableKeepFailure; }

    // The tick count at which the seconds on the status line next change: a second after the
    // clock's latest reading. Nothing while the line shows no running time (the game shows no
    // time, no game is in progress, the deal has not come to rest), so that nothing wakes then.
    std::optional<std::uint32_t> NextShownSecondTick() const;
    // The window's wake-up for that moment: reads the clock without stepping any action, lets
    // the game charge the time, and when the seconds or the score on the status line are no
    // longer what it shows, draws the line again on its own and repaints only its rectangle.
    void OnClockTick();

    // The one way to start a deal: drops every queued action and empties the carrier first, so
    // nothing of the previous deal can move cards of the new one.
    int NewDeal(int number);

    void QueueAction(std::unique_ptr<Action> action);
    // The topmost pile under the point, never a floating one.
    Pile* PileAt(int x, int y) const;
    // The pile that cards carried in the rectangle land on when the stylus lets go: of the piles
    // under its corners that take drops, the one it overlaps most; null for none.
    Pile* DropTargetFor(const Rect& carried) const;
    void UpdateTitle();
    // Seconds from the end of the deal animation to the latest tick; 0 while the clock stands.
    int ElapsedSeconds() const;
    int LoadBestTime() const;
    void SaveBestTime(int seconds);

    const std::vector<Pile*>& Piles() const { return piles; }
    int DealNumber() const { return dealNumber; }
    // How many deals NewDeal started on this game object: a deal of the same number is new too.
    int DealsStarted() const { return dealsStarted; }
    bool InProgress() const { return inProgress; }
    bool ClockRunning() const { return startTick.has_value(); }
    const std::deque<std::unique_ptr<Action>>& ActionQueue() const { return actionQueue; }

protected:
    // Whether the status line shows the time of the clock.
    virtual bool ShowsTime() const;
    // The part of the table that DrawOverlay draws the status line into; empty without one.
    virtual Rect StatusLineRect(DrawingContext& dc) const;
    // What the game charges for the time played, after a reading of the clock.
    virtual void ChargeForTime();
    // The game's own part of the kept table, after the piles, and reading it back: the reader
    // holds the piles' cards already, and the game checks them against its rules, failing the
    // reader with the reason when the table is one its rules cannot reach.
    virtual void WriteTable(TableWriter& writer) const;
    virtual void ReadTable(TableReader& reader);
    // Empties the kept table; a game's EndGame calls it inside the update that records the end.
    void ForgetKeptTable() const;

    void AddPile(Pile* pile);
    // The drag at the front of the queue; null when another action, or none, is there.
    DragAction* FrontDrag() const;
    // Lifts the cards from index up of source into carrier and queues their drag under the stylus
    // at (x, y), the grab offset keeping them where they lay; false, queueing nothing, when
    // source has no card at index.
    bool QueueDrag(Pile& source, int index, Pile& carrier, int x, int y);
    // Lets the front drag's cards land on pile, or go back uncounted where they came from when
    // pile is null.
    void LandFrontDrag(Pile* pile);
    // Keeps the top card of each column, columns that never move, inside the window: one too
    // long for the game's own steps tightens its fan, and widens back as it shrinks.
    void FitColumnsInWindow(std::span<ColumnPile> columns, FanSteps own) const;
    // Stores the time of the game as the best time when it beats the stored one, or when none is
    // stored; answers whether that is worth announcing (a first best time had nothing to beat).
    bool RecordBestTime();
    // The status line's template text "Scores: $99999" measured at (0, 0).
    static Rect MeasureStatusLine(DrawingContext& dc);
    // Draws text into rect as the status line shows it: yellow on the green table, no background.
    static void DrawStatusText(DrawingContext& dc, std::string_view text, Rect& rect,
                               unsigned format);

    std::vector<Pile*> piles;
    std::deque<std::unique_ptr<Action>> actionQueue;
    Window* window;
    bool inProgress = false;
    int type = 0;
    bool autoPlay = true;
    // Empty while the clock stands, so that no tick count can be taken for "not running".
    std::optional<std::uint32_t> startTick;
    std::uint32_t lastTick = 0;
    bool timing = false;
    int dealNumber = -1;
    TableFrame tableFrame{*this};

private:
    // The frame draws the table through the game and reads its status line's place.
    friend class TableFrame;

    // Writes the table of a game in progress to the store.
    void KeepTable();

    bool tableKeepFailed = false;
    std::string tableKeepFailure;
    int dealsStarted = 0;
};

}  // namespace quinterra
