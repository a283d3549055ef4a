#pragma once

#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "cards/WastePile.h"
#include "game/Game.h"
#include "klondike/KlondikeOptions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quinterra {

// Klondike: seven columns dealt as a triangle, a stock drawn one or three cards at a time onto
// the waste, four foundations built up by suit; scored under the standard or the Vegas system.
class KlondikeGame : public Game {
public:
    static constexpr int kColumnCount = 7;
    static constexpr int kFoundationCount = 4;

    explicit KlondikeGame(Window* owner);

    void DrawOverlay(DrawingContext& dc) override;
    void AutoPlay() override;
    bool Layout() override;
    bool IsWon() const override;
    void ActionFinished(Action& action) override;
    int Deal(int number) override;
    void OnStylusDown(Pile& pile, int index) override;
    void OnDoubleTap(Pile& pile, int index) override;
    bool BeginDrag(Pile& pile, int index, int x, int y) override;
    void SetDropTarget(Pile* pile) override;
    void EndGame(bool noRecord) override;
    void OnTimerTick() override;
    bool ShowOptions(Window* owner) override;
    bool ShowStatistics(Window* owner) override;
    void LoadSettings() override;
    void SaveSettings() override;
    bool AnnounceWin() override;
    std::optional<int> CurrentScore() const override;
    std::string PileName(const Pile& pile) const override;
    std::string StatusText() const override;

    // Sends the wanted card (of rank, and of suit unless it is an ace) to foundation from the
    // waste or a column top; answers whether it queued the move.
    bool PlayToFoundation(int rank, int suit, Pile& foundation);

    KlondikeOptions Options() const;

    std::array<Pile, kFoundationCount> foundations;
    ColumnPile stock;
    WastePile waste;
    std::array<ColumnPile, kColumnCount> columns;
    ColumnPile carrier;
    std::int32_t drawCount = kDrawThree;
    std::int32_t score = 0;
    std::int32_t startScore = 0;
    std::int32_t scoreSystem = kScoreVegas;
    bool cumulateScores = true;
    std::int32_t recycles = 0;
    std::int32_t lastTenSeconds = 0;

protected:
    bool ShowsTime() const override;
    Rect StatusLineRect(DrawingContext& dc) const override;
    // The standard time penalty.
    void ChargeForTime() override;
    // The options the game was dealt with, its score, turn-overs and the waste's fan.
    void WriteTable(TableWriter& writer) const override;
    void ReadTable(TableReader& reader) override;

private:
    // The box of the score text: as large as the widest text, against the right edge.
    Rect ScoreBox(DrawingContext& dc) const;
    // The box of the time text: the score's box moved to the left edge.
    Rect TimeBox(DrawingContext& dc) const;
    // The texts of the two boxes.
    std::string ScoreText() const;
    std::string TimeText() const;
    void StartScoring();
    void ApplyOptions(const KlondikeOptions& options);
    void DrawFromStock();
    void Recycle();
    bool AcceptsDrop(const Pile& target) const;
    bool IsRecyclePending() const;
    bool IsTurnPending(const Pile& pile) const;
    // The stored best gain of the current system, with the name it is stored under; nothing
    // under a system that keeps no best.
    std::optional<std::string_view> BestScoreValue() const;
    // Stores the gain of this game as the best of its system when it beats the stored one;
    // answers whether that is worth announcing.
    bool RecordBestScore() const;
};

}  // namespace quinterra
