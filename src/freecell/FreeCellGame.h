#pragma once

#include "cards/Card.h"
#include "cards/ColumnPile.h"
#include "cards/Pile.h"
#include "game/Game.h"

#include <array>
#include <string>

namespace quinterra {

// FreeCell: four free cells, four foundations and eight columns, all 52 cards dealt face up.
// Every move is a drag; safe cards go home by themselves, one per pass.
class FreeCellGame : public Game {
public:
    explicit FreeCellGame(Window* owner);
    ~FreeCellGame() override = default;

    void AutoPlay() override;
    bool Layout() override;
    bool IsWon() const override;
    bool HasMoves() const override;
    int Deal(int number) override;
    // Keeps every column's top card in the window.
    void ActionFinished(Action& action) override;
    // Presses and double taps do nothing: all play is by dragging.
    void OnStylusDown(Pile& pile, int index) override;
    void OnDoubleTap(Pile& pile, int index) override;
    bool BeginDrag(Pile& pile, int index, int x, int y) override;
    void SetDropTarget(Pile* pile) override;
    void EndGame(bool noRecord) override;
    // FreeCell has no options.
    bool ShowOptions(Window* owner) override;
    bool ShowStatistics(Window* owner) override;
    std::string PileName(const Pile& pile) const override;
    virtual int SessionWins() const;
    virtual int SessionLosses() const;

protected:
    void ReadTable(TableReader& reader) override;

public:
    // How many cards a pick-up may lift now, from the empty free cells and columns.
    int MaxMovableCards() const;
    // Queues the flight of the first top card of that rank (of that suit, unless an ace) from
    // the free cells, then the columns, to the foundation; answers whether it found one.
    bool PlayToFoundation(int rank, int suit, Pile& foundation);
    // Whether card alone could be put on pile.
    bool FitsOnPile(const Pile& pile, const Card& card) const;
    bool FitsAnywhere(const Card& card) const;

    int sessionWins = 0;
    int sessionLosses = 0;
    std::array<Pile, 4> freeCells;
    std::array<Pile, 4> foundations;
    std::array<ColumnPile, 8> columns;
    // Holds the cards in flight, dragged or animated.
    ColumnPile carrier;
};

}  // namespace quinterra
