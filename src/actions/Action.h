#pragma once

#include <cstdint>

namespace quinterra {

// A queued card movement, stepped once per timer tick while it is at the front of its game's
// queue. Only the front action moves cards, so the actions of one game never overlap.
class Action {
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void Step() = 0;
    virtual bool IsDone() const = 0;
    virtual std::uint32_t TypeId() const { return typeId; }
    virtual bool CountsAsMove() const { return countsAsMove; }

    // The games' ActionFinished hooks tell the kinds of move apart by this number.
    const std::uint32_t typeId;
    // Cleared by a game that refused a drop, so that the return of the cards is not scored.
    bool countsAsMove = true;
    // Set only on the opening deals: the game clock starts when they finish.
    bool startsClock = false;

protected:
    explicit Action(std::uint32_t id) : typeId(id) {}
};

}  // namespace quinterra
