#pragma once

#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "game/Game.h"
#include "spider/SpiderPileIds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quinterra {

// Spider: 104 cards in one, two or four suits on ten columns in two rows of five, five rows of
// ten waiting in the stock, and completed king-to-ace suits cleared onto eight foundations by
// themselves. A lower-row column that grows past the bottom of the window slides up over the
// upper row, and back down as it shrinks.
class SpiderGame : public Game {
public:
    static constexpr int kColumnsPerRow = 5;
    // The stock pile that holds the opening deal until it is dealt; 0..4 hold the rows.
    static constexpr int kOpeningStockPile = 5;
    static constexpr int kLevelCount = 3;

    static constexpr int kStartScore = 500;

    explicit SpiderGame(Window* owner);

    void DrawOverlay(DrawingContext& dc) override;
    void AutoPlay() override;
    bool Layout() override;
    bool IsWon() const override;
    void ActionFinished(Action& action) override;
    int Deal(int number) override;
    void OnStylusDown(Pile& pile, int index) override;
    // Spider plays nothing on a double tap.
    void OnDoubleTap(Pile& pile, int index) override;
    bool BeginDrag(Pile& pile, int index, int x, int y) override;
    void SetDropTarget(Pile* pile) override;
    void EndGame(bool noRecord) override;
    bool ShowOptions(Window* owner) override;
    bool ShowStatistics(Window* owner) override;
    void LoadSettings() override;
    void SaveSettings() override;
    bool AnnounceWin() override;
    // Games won and lost at the suit count level (1, 2 or 4) since this object was created.
    virtual int SessionWins(int level) const;
    virtual int SessionLosses(int level) const;
    std::optional<int> CurrentScore() const override;
    // The stock's rows are one place, and so are the finished suits.
    std::string PileName(const Pile& pile) const override;
    std::string StatusText() const override;

    // The option "Timing", kept by the framework's clock.
    bool Timing() const { return timing; }
    void SetTiming(bool on) { timing = on; }

    // The counters' index of a suit count: 1 gives 0, 2 gives 1, 4 gives 2 (anything else 0).
    static int SuitLevel(int suitCount);

    // Places the piles in the window's client area.
    void LayoutPiles();
    // Puts every column back on its home row.
    void ResetColumnPositions();
    // Keeps a column's top card in the window and off a stock that still holds cards: a
    // lower-row column slides up (as far as the upper row) and back down, and a column too long
    // for that tightens its fan. Other piles stay put.
    void FitColumn(Pile& column);
    // The index of the lowest card of the same-suit run at the top of the column.
    int FindRunStart(const Pile& column) const;

    void ClearSession(int level);
    // "Scores" and the best score of the level key of suit count level; 0 when missing. The
    // carried score is saturated where a game's start score could not be added to it.
    int LoadCarriedScore(int level) const;
    void SaveCarriedScore(int level) const;
    int LoadBestScore(int level) const;
    void SaveBestScore(int level) const;

    std::array<std::uint32_t, kLevelCount> sessionWins{};
    std::array<std::uint32_t, kLevelCount> sessionLosses{};
    std::array<ColumnPile, spider::kColumnCount> columns;
    std::array<ColumnPile, spider::kStockPileCount> stockPiles;
    std::array<ColumnPile, spider::kFoundationCount> foundations;
    // Holds the cards in flight, dragged or animated.
    ColumnPile carrier;
    // Where the 104 cards are built and shuffled; never drawn.
    Pile deck;
    std::int32_t suitCount = 1;
    bool cumulateScores = false;
    std::int32_t score = 0;
    // The suit count of the game in progress when the options changed it; 0 otherwise.
    std::int32_t pendingSuitCount = 0;
    std::int32_t bottomRowY = 0;
    std::int32_t topRowY = 5;
    bool showScores = true;

protected:
    bool ShowsTime() const override;
    Rect StatusLineRect(DrawingContext& dc) const override;
    // The suit count the game was dealt with and its score.
    void WriteTable(TableWriter& writer) const override;
    void ReadTable(TableReader& reader) override;

private:
    std::string LevelKey(int level) const;
    // The texts of the status line's two lines.
    std::string ScoreText() const;
    std::string TimeText() const;
    // Stores the score as the level's best when it beats the stored one; answers whether that
    // is worth announcing.
    bool RecordBestScore() const;
    // The bottom edge a column's cards must stay above.
    int ColumnBottomLimit(const Pile& column) const;
    void QueueTurn(Pile& pile);
    void QueueTurnTops();
    void DealRow();
};

}  // namespace quinterra
